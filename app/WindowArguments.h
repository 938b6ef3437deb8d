#pragma once

#include <optional>

// The window program takes no arguments of its own (Qt's, such as -platform,
// pass on to Qt). Alone, --version and --help are answered with one line on
// standard output before any display is needed.
namespace WindowArguments {

// The exit code when the arguments asked for the version or help, else nothing.
std::optional<int> answer(int argc, char** argv);

} // namespace WindowArguments
