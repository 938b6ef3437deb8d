#include "model/SystemNumbers.h"

#include <QRandomGenerator>

SystemNumbers::SystemNumbers() : m_generator(*QRandomGenerator::system()) {}

std::int32_t SystemNumbers::number(std::int32_t highest)
{
    return static_cast<std::int32_t>(below(m_generator, static_cast<std::uint32_t>(highest))) + 1;
}

std::uint32_t SystemNumbers::below(QRandomGenerator& generator, std::uint32_t bound)
{
    // (2^32 - bound) mod bound == 2^32 mod bound, in 32-bit arithmetic.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t x = generator.generate();
        if (x >= threshold)
            return x % bound;
    }
}
