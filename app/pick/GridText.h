#pragma once

#include "model/GridView.h"

#include <string>
#include <vector>

// A GridView that keeps the grid's cells as text: one line per row, the cells
// separated by one tab, each line ending in a line feed. It has no fields, so
// field writes raise nothing.
class GridText : public GridView
{
public:
    void setFieldText(Field, const std::string&) override {}
    void setTitle(const std::string&) override {}
    void setColCount(int count) override;
    void setRowCount(int count) override;
    void setCell(int col, int row, const std::string& text) override;
    void setTemplateMarks(bool, bool) override {}

    std::string text() const;

private:
    void resize();

    int m_cols = 1;
    int m_rows = 1;
    std::vector<std::vector<std::string>> m_cells{1, std::vector<std::string>(1)};
};
