#pragma once

#include <cstdint>

// Where a draw takes its numbers from.
class NumberSource
{
public:
    virtual ~NumberSource() = default;

    // A number from 1 to highest; highest is at least 1.
    virtual std::int32_t number(std::int32_t highest) = 0;

    // How many numbers a main number may take before a repeat is kept as it
    // is; 0 when the draw retries until it finds a number not yet drawn.
    virtual int attemptLimit() const = 0;
};
