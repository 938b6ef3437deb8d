#include "app/pick/GridText.h"

#include <algorithm>

void GridText::setColCount(int count)
{
    m_cols = std::max(count, 1);
    resize();
}

void GridText::setRowCount(int count)
{
    m_rows = std::max(count, 1);
    resize();
}

void GridText::resize()
{
    m_cells.resize(m_rows);
    for (auto& row : m_cells)
        row.resize(m_cols);
}

void GridText::setCell(int col, int row, const std::string& text)
{
    if (col >= 0 && col < m_cols && row >= 0 && row < m_rows)
        m_cells[row][col] = text;
}

std::string GridText::text() const
{
    std::string out;
    for (const auto& row : m_cells) {
        for (int c = 0; c < m_cols; ++c) {
            if (c > 0)
                out += '\t';
            out += row[c];
        }
        out += '\n';
    }
    return out;
}
