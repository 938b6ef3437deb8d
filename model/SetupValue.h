#pragma once

#include <array>
#include <cstddef>

// The five setup values of an entry, in the order of the parameter fields
// Edit1 to Edit5 and of the setup line.
enum class SetupValue
{
    Games,        // Edit1, GamesPerEntry
    Draws,        // Edit2, DrawsPerGame
    Range,        // Edit3, NumberRange
    Independent,  // Edit4, IndependentDraws
    Supplementary // Edit5, SupplementaryNumbers
};

inline constexpr std::array<SetupValue, 5> SetupValues{SetupValue::Games, SetupValue::Draws,
                                                       SetupValue::Range, SetupValue::Independent,
                                                       SetupValue::Supplementary};

// The value's place in SetupValues, for tables kept per value.
constexpr std::size_t indexOf(SetupValue value)
{
    return static_cast<std::size_t>(value);
}
