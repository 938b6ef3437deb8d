#include "files/LottoTokenizer.h"

#include "model/DecimalText.h"

#include <algorithm>

void LottoTokenizer::skipSpace()
{
    while (m_pos < m_bytes.size() && isAsciiSpace(m_bytes[m_pos]))
        ++m_pos;
}

bool LottoTokenizer::readInt(std::int32_t& value)
{
    std::size_t i = m_pos;
    while (i < m_bytes.size() && isAsciiSpace(m_bytes[i]))
        ++i;
    bool negative = false;
    if (i < m_bytes.size() && (m_bytes[i] == '+' || m_bytes[i] == '-')) {
        negative = m_bytes[i] == '-';
        ++i;
    }
    if (i >= m_bytes.size() || !isAsciiDigit(m_bytes[i]))
        return false;
    std::uint32_t v = 0;
    for (; i < m_bytes.size() && isAsciiDigit(m_bytes[i]); ++i)
        v = v * 10u + static_cast<std::uint32_t>(m_bytes[i] - '0');
    if (negative)
        v = 0u - v;
    value = static_cast<std::int32_t>(v);
    m_pos = i;
    return true;
}

bool LottoTokenizer::readWord(std::string& word, std::size_t maxKept)
{
    skipSpace();
    const std::size_t start = m_pos;
    while (m_pos < m_bytes.size() && !isAsciiSpace(m_bytes[m_pos]))
        ++m_pos;
    if (m_pos == start)
        return false;
    word.assign(m_bytes.substr(start, std::min(m_pos - start, maxKept)));
    return true;
}
