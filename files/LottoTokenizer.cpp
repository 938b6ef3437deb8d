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
    // A failed read leaves the position where it was.
    const std::size_t end = scanInteger(m_bytes, m_pos, value);
    if (end == m_pos)
        return false;
    m_pos = end;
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
