#pragma once

#include <cstdint>

// The draw's linear congruential generator: state * 22695477 + 1 modulo 2^32,
// output bits 16 to 30 of the new state (0 to 32767).
class DrawGenerator
{
public:
    void seed(std::uint32_t value) { m_state = value; }
    int next()
    {
        m_state = m_state * 22695477u + 1u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t m_state = 0;
};
