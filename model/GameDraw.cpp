#include "model/GameDraw.h"

#include <algorithm>

namespace GameDraw {

void mainAndIndependent(std::array<std::int32_t, Slots>& game, int mains, int draws,
                        std::int32_t range, NumberSource& source)
{
    const int limit = source.attemptLimit();
    for (int j = 0; j < mains; ++j) {
        std::int32_t v = 0;
        int place = 0;
        for (int attempt = 1;; ++attempt) {
            v = source.number(range);
            // Slots 0..j-1 are in non-decreasing order, so the values below v
            // are a prefix: its length is the place just after the last of them.
            bool repeat = false;
            place = 0;
            for (int k = 0; k < j; ++k) {
                repeat |= game[k] == v;
                place += game[k] < v;
            }
            if (!repeat)
                break;
            // Without a limit, a repeat is kept only once the range is used up.
            if (limit > 0 ? attempt >= limit : j >= range)
                break;
        }
        // The whole rest of the game's slots moves up one; the last one drops out.
        for (int k = Slots - 1; k > place; --k)
            game[k] = game[k - 1];
        game[place] = v;
    }
    for (int s = std::max(mains, 0); s < draws; ++s)
        game[s] = source.number(range);
}

std::vector<std::int32_t> barrel(int count, std::int32_t highest, NumberSource& source)
{
    std::vector<std::int32_t> inBarrel(static_cast<std::size_t>(std::max(highest, 0)));
    for (std::int32_t n = 0; n < highest; ++n)
        inBarrel[n] = n + 1;
    std::vector<std::int32_t> drawn;
    for (int i = 0; i < count && !inBarrel.empty(); ++i) {
        const auto pick = source.number(static_cast<std::int32_t>(inBarrel.size())) - 1;
        drawn.push_back(inBarrel[pick]);
        inBarrel.erase(inBarrel.begin() + pick);
    }
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

} // namespace GameDraw
