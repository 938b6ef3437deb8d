#pragma once

#include "model/NumberSource.h"

class QRandomGenerator;

// Numbers from the operating system's generator, every number of a range
// equally likely.
class SystemNumbers : public NumberSource
{
public:
    SystemNumbers();
    explicit SystemNumbers(QRandomGenerator& generator) : m_generator(generator) {}

    std::int32_t number(std::int32_t highest) override;
    int attemptLimit() const override { return 0; }

    // A value from 0 to bound - 1 without modulo bias: the 32-bit outputs below
    // 2^32 mod bound are drawn again, so every remainder has as many
    // outputs behind it. QRandomGenerator::bounded scales without rejecting and
    // keeps a bias of up to bound / 2^32.
    static std::uint32_t below(QRandomGenerator& generator, std::uint32_t bound);

private:
    QRandomGenerator& m_generator;
};
