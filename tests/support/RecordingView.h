#pragma once

#include "model/EntryPresenter.h"
#include "model/FormView.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A FormView for tests. It holds what the refresh writes (field texts, title,
// grid size and cells, template marks) and behaves like the window's one-line
// fields: a write of another text raises that field's change notification on
// the presenter before it returns; a write of the held text raises nothing.
//
// Without a presenter it only records (no notifications are raised).
class RecordingView : public FormView
{
public:
    static constexpr std::size_t FieldCount = SetupValues.size();

    void attach(EntryPresenter* presenter) { m_presenter = presenter; }

    // Field texts as the window's form holds them before the first refresh.
    void setInitialFieldTexts(const std::array<std::string, FieldCount>& texts)
    {
        m_fields = texts;
    }

    // --- FormView
    void setFieldText(SetupValue field, const std::string& text) override
    {
        ++m_fieldWrites[indexOf(field)];
        change(field, text);
    }
    void setTitle(const std::string& title) override
    {
        m_title = title;
        ++m_titleWrites;
    }
    void setColCount(int count) override
    {
        m_cols = std::max(count, 1);
        dropCellsOutside();
    }
    void setRowCount(int count) override
    {
        m_rows = std::max(count, 1);
        dropCellsOutside();
    }
    void setCell(int col, int row, const std::string& text) override
    {
        m_cells[{col, row}] = text;
        m_cellWrites.push_back({col, row});
    }
    void setTemplateMarks(bool powerBall, bool tattslotto) override
    {
        m_powerBallMark = powerBall;
        m_tattslottoMark = tattslotto;
    }

    // --- The user
    // Replaces the field's whole text as typing, pasting or an up-down step does.
    void type(SetupValue field, const std::string& text) { change(field, text); }

    // --- What was recorded
    const std::string& fieldText(SetupValue field) const { return m_fields[indexOf(field)]; }
    const std::string& title() const { return m_title; }
    int colCount() const { return m_cols; }
    int rowCount() const { return m_rows; }
    bool hasCell(int col, int row) const { return m_cells.count({col, row}) != 0; }
    std::string cell(int col, int row) const
    {
        const auto it = m_cells.find({col, row});
        return it == m_cells.end() ? std::string() : it->second;
    }
    bool powerBallMark() const { return m_powerBallMark; }
    bool tattslottoMark() const { return m_tattslottoMark; }

    // Notifications raised, per field, since the last resetCounts.
    int notifications(SetupValue field) const { return m_notifications[indexOf(field)]; }
    int totalNotifications() const
    {
        int n = 0;
        for (int c : m_notifications)
            n += c;
        return n;
    }
    int fieldWrites(SetupValue field) const { return m_fieldWrites[indexOf(field)]; }
    // Every refresh writes the title once, so this counts the refreshes.
    int titleWrites() const { return m_titleWrites; }
    // The cells written since the last resetCounts, in the order written.
    const std::vector<std::pair<int, int>>& cellWrites() const { return m_cellWrites; }

    void resetCounts()
    {
        m_notifications.fill(0);
        m_fieldWrites.fill(0);
        m_titleWrites = 0;
        m_cellWrites.clear();
    }

    // The grid as rows of cell texts, within the current size.
    std::vector<std::vector<std::string>> rows() const
    {
        std::vector<std::vector<std::string>> out(m_rows, std::vector<std::string>(m_cols));
        for (int r = 0; r < m_rows; ++r)
            for (int c = 0; c < m_cols; ++c)
                out[r][c] = cell(c, r);
        return out;
    }

private:
    void change(SetupValue field, const std::string& text)
    {
        std::string& shown = m_fields[indexOf(field)];
        if (shown == text)
            return;
        shown = text;
        ++m_notifications[indexOf(field)];
        if (m_presenter) {
            const std::string held = text; // nested writes may replace the field's text
            m_presenter->fieldChanged(field, held);
        }
    }

    void dropCellsOutside()
    {
        std::erase_if(m_cells, [&](const auto& kv) {
            return kv.first.first >= m_cols || kv.first.second >= m_rows;
        });
    }

    EntryPresenter* m_presenter = nullptr;
    std::array<std::string, FieldCount> m_fields{};
    std::array<int, FieldCount> m_notifications{};
    std::array<int, FieldCount> m_fieldWrites{};
    std::string m_title;
    int m_titleWrites = 0;
    int m_cols = 1;
    int m_rows = 1;
    std::map<std::pair<int, int>, std::string> m_cells;
    std::vector<std::pair<int, int>> m_cellWrites;
    bool m_powerBallMark = false;
    bool m_tattslottoMark = false;
};

// An entry shown on a recording form through its presenter. With notify set
// the form's change notifications reach the presenter, as the window's do.
struct RecordedForm
{
    explicit RecordedForm(Entry& entry, bool notify = true) : presenter(entry, view)
    {
        if (notify)
            view.attach(&presenter);
    }
    RecordedForm(const RecordedForm&) = delete;
    RecordedForm& operator=(const RecordedForm&) = delete;

    RecordingView view;
    EntryPresenter presenter;
};
