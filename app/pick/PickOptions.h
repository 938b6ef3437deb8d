#pragma once

#include "model/SetupValue.h"
#include "model/Template.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The command line of zorvex-pick, parsed.
struct PickOptions
{
    enum Command
    {
        Help,
        Draw,
        Show
    };
    enum Format
    {
        Grid,
        Lot
    };

    Command command = Help;
    std::optional<Template::Id> templateId;
    // The value options in the order given; a later one of the same field wins.
    std::vector<std::pair<SetupValue, std::int32_t>> values;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> date;
    Format format = Grid;
    std::optional<std::string> output;
    std::string file; // show's FILE

    struct Result;
    // args: the arguments after the program's name.
    static Result parse(const std::vector<std::string>& args);
    static std::string usage();
};

struct PickOptions::Result
{
    PickOptions options;
    // One line naming the bad option or value; empty when parsing succeeded.
    std::string error;
};
