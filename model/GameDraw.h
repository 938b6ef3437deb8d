#pragma once

#include "model/NumberSource.h"

#include <array>
#include <cstdint>
#include <vector>

// The draw of one game's numbers, shared by the entry's draw and the presets.
namespace GameDraw {

constexpr int Slots = 20;

// Main numbers into slots 0..mains-1 as from one barrel: a repeat is drawn
// again (up to the source's attempt limit), the numbers are kept in ascending
// order and each one inserted moves the rest of the 20 slots up by one. Then
// the independent numbers into slots mains..draws-1, each from 1..range on its
// own. mains <= draws <= Slots and range >= 1.
void mainAndIndependent(std::array<std::int32_t, Slots>& game, int mains, int draws,
                        std::int32_t range, NumberSource& source);

// count different numbers from 1..highest taken out of a barrel of their own,
// in ascending order: each draw picks one of the numbers still in the barrel,
// so no number repeats. count <= highest.
std::vector<std::int32_t> barrel(int count, std::int32_t highest, NumberSource& source);

} // namespace GameDraw
