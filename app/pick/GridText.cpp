#include "app/pick/GridText.h"

#include "app/pick/TerminalText.h"
#include "model/Entry.h"

std::string gridText(const Entry& entry)
{
    const auto [games, draws, mains] = entry.shape();
    std::string out;
    for (int row = 0; row <= games; ++row) {
        for (int col = 0; col <= draws; ++col) {
            if (col > 0)
                out += '\t';
            // The date cell holds what a file gave: it must not reach the terminal raw.
            out += escaped(entry.cellText(col, row));
        }
        out += '\n';
    }
    return out;
}
