#pragma once

#include "model/Preset.h"
#include "model/Ticket.h"
#include "model/TicketCheck.h"

#include <string>
#include <string_view>
#include <vector>

// A ticket as the companion's grid: one line per row, cells separated by a
// tab; row 0 holds the date and the column labels, row n "Game n" and its
// numbers, nine underscores for an empty slot.
namespace TicketGrid {

// What a cell's text becomes in the grid; by default the text itself. A
// terminal's grid passes one that escapes control characters.
using CellText = std::string (*)(std::string_view text);

std::string draw(const Ticket& ticket, CellText cellText = nullptr);

// The grid with the matches of each game in three more columns (Main, Bonus,
// Supplementary) and, for a preset with divisions, a Division column and a
// last line with the number of games that won each division.
std::string check(const Ticket& ticket, const std::vector<TicketCheck::GameMatches>& matches,
                  const Preset* preset, CellText cellText = nullptr);

} // namespace TicketGrid
