#pragma once

#include <string>

class Entry;

// The grid the window shows of the entry, as text: one line per row, the cells
// separated by one tab, each line ending in a line feed, control characters
// in a cell escaped.
std::string gridText(const Entry& entry);
