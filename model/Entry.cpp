#include "model/Entry.h"

#include "model/DecimalText.h"
#include "model/DrawGenerator.h"

#include <algorithm>

void Entry::setSetupValue(SetupValue field, std::int32_t value)
{
    switch (field) {
    case SetupValue::Games:
        GamesPerEntry = std::clamp(value, 0, MaxGames);
        break;
    case SetupValue::Draws:
        DrawsPerGame = std::clamp(value, 0, MaxDraws);
        break;
    case SetupValue::Range:
        NumberRange = value;
        break;
    case SetupValue::Independent:
        IndependentDraws = std::max(value, 0);
        break;
    case SetupValue::Supplementary:
        SupplementaryNumbers = value;
        break;
    }
}

std::int32_t Entry::setupValue(SetupValue field) const
{
    switch (field) {
    case SetupValue::Games:
        return GamesPerEntry;
    case SetupValue::Draws:
        return DrawsPerGame;
    case SetupValue::Range:
        return NumberRange;
    case SetupValue::Independent:
        return IndependentDraws;
    case SetupValue::Supplementary:
        return SupplementaryNumbers;
    }
    return 0;
}

Entry::Shape Entry::shape() const
{
    const int draws = std::clamp(DrawsPerGame, 0, MaxDraws);
    return {std::clamp(GamesPerEntry, 0, MaxGames), draws,
            std::clamp(DrawsPerGame - std::max(IndependentDraws, 0), 0, draws)};
}

std::string Entry::title() const
{
    return "Zorvex     [" + TemplateName + "]    Random Number Selector for Unimaginative Players";
}

std::string Entry::cellText(int col, int row) const
{
    if (col == 0)
        return row == 0 ? DrawDate : "Game " + decimalText(row);
    if (row == 0) {
        const int mains = shape().mains;
        return col <= mains ? "Draw " + decimalText(col) : "Indep " + decimalText(col - mains);
    }
    const std::int32_t x = number(col, row);
    return x != 0 ? decimalText(x) : std::string(EmptySlotText);
}

void Entry::clearNumbers()
{
    for (auto& slot : Numbers)
        slot.fill(0);
}

void Entry::applyTemplate(Template::Id id)
{
    const Template& t = Template::get(id);
    setSetupValue(SetupValue::Draws, t.DrawsPerGame);
    setSetupValue(SetupValue::Independent, t.IndependentDraws);
    setSetupValue(SetupValue::Range, t.NumberRange);
    setSetupValue(SetupValue::Supplementary, t.SupplementaryNumbers);
    TemplateName = t.TemplateName;
    PowerBallMark = id == Template::PowerBall;
    TattslottoMark = id == Template::Tattslotto;
}

void Entry::applyStartValues()
{
    GamesPerEntry = 1;
    DrawsPerGame = 1;
    NumberRange = 1;
    IndependentDraws = 1;
    SupplementaryNumbers = 0;
    RefreshPending = true;
}

bool Entry::draw(std::uint32_t seed, std::string_view date)
{
    if (NumberRange < 1)
        return false;

    const auto [games, draws, mains] = shape();
    const auto range = static_cast<unsigned>(NumberRange);

    DrawGenerator generator;
    generator.seed(seed);
    auto nextNumber = [&] {
        return static_cast<std::int32_t>(static_cast<unsigned>(generator.next()) % range + 1);
    };

    for (int g = 0; g < games; ++g) {
        // The game's 20 slots side by side while it is drawn.
        std::array<std::int32_t, MaxDraws> game;
        for (int k = 0; k < MaxDraws; ++k)
            game[k] = Numbers[k][g];

        // Main numbers: no repeats (up to MaxAttempts tries), kept in ascending order.
        for (int j = 0; j < mains; ++j) {
            std::int32_t v = 0;
            int place = 0;
            for (int attempt = 1;; ++attempt) {
                v = nextNumber();
                // Slots 1..j are in non-decreasing order, so the values below v
                // are a prefix: its length is the place just after the last of them.
                bool repeat = false;
                place = 0;
                for (int k = 0; k < j; ++k) {
                    repeat |= game[k] == v;
                    place += game[k] < v;
                }
                if (!repeat || attempt >= MaxAttempts)
                    break;
            }
            // The whole rest of the game's slots moves up one; the last one drops out.
            for (int k = MaxDraws - 1; k > place; --k)
                game[k] = game[k - 1];
            game[place] = v;
        }
        // Independent numbers: each from the full range, in the order drawn.
        for (int s = mains; s < draws; ++s)
            game[s] = nextNumber();

        for (int k = 0; k < MaxDraws; ++k)
            Numbers[k][g] = game[k];
    }

    DrawDate = drawDateText(date);
    return true;
}

std::string Entry::drawDateText(std::string_view date)
{
    std::string text;
    text.reserve(date.size());
    for (char c : date) {
        if (isAsciiSpace(c))
            text += "\xC2\xA0";
        else
            text += c;
    }
    return text;
}
