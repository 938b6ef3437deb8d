#pragma once

#include <string>
#include <string_view>

// The text with every control character (C0, DEL and the C1 controls as UTF-8
// encodes them) written as a backslash and three octal digits, "\033" for ESC,
// as ls and git show them, so that no text from a file can drive the terminal.
std::string escaped(std::string_view text);
