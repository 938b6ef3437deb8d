#pragma once

#include "app/pick/PickOptions.h"

#include <iosfwd>
#include <string>
#include <vector>

// The commands of zorvex-pick. Each returns the process's exit code: 0 done,
// 1 a failure of the command (file, settings, nothing drawn), 2 a usage error.
namespace PickCommands {

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int draw(const PickOptions& options, std::ostream& out, std::ostream& err);
int show(const PickOptions& options, std::ostream& out, std::ostream& err);

} // namespace PickCommands
