#pragma once

#include "model/DrawGenerator.h"
#include "model/NumberSource.h"

// The draw generator's numbers: (output mod highest) + 1, with its modulo bias,
// so that every seed gives the numbers it always gave.
class LcgNumbers : public NumberSource
{
public:
    static constexpr int AttemptLimit = 100;

    explicit LcgNumbers(std::uint32_t seed) { m_generator.seed(seed); }

    std::int32_t number(std::int32_t highest) override
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_generator.next()) %
                                             static_cast<std::uint32_t>(highest) +
                                         1);
    }
    int attemptLimit() const override { return AttemptLimit; }

private:
    DrawGenerator m_generator;
};
