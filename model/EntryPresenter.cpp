#include "model/EntryPresenter.h"

#include "model/DecimalText.h"
#include "model/Entry.h"

void EntryPresenter::MakeGrid()
{
    if (m_entry.RefreshPending) {
        // The flag stays set during the writes, so their notifications are ignored.
        for (SetupValue field : SetupValues)
            m_view.setFieldText(field, decimalText(m_entry.setupValue(field)));
        m_entry.RefreshPending = false;
    }

    m_view.setTitle(m_entry.title());

    const auto [games, draws, mains] = m_entry.shape();
    m_view.setColCount(draws + 1);
    m_view.setRowCount(games + 1);
    // The date, the row labels, the column labels, then the numbers column by column.
    m_view.setCell(0, 0, m_entry.cellText(0, 0));
    for (int n = 1; n <= games; ++n)
        m_view.setCell(0, n, m_entry.cellText(0, n));
    for (int c = 1; c <= draws; ++c)
        m_view.setCell(c, 0, m_entry.cellText(c, 0));
    for (int c = 1; c <= draws; ++c)
        for (int n = 1; n <= games; ++n)
            m_view.setCell(c, n, m_entry.cellText(c, n));
}

void EntryPresenter::TidyUp()
{
    m_entry.clearNumbers();
    m_entry.RefreshPending = true;
    MakeGrid();
}

void EntryPresenter::EditAllCheck()
{
    if (m_entry.IndependentDraws > m_entry.DrawsPerGame - 1) {
        m_entry.setSetupValue(SetupValue::Independent, m_entry.DrawsPerGame - 1);
        // May run Edit4's change notification, and with it a nested check, before it returns.
        m_view.setFieldText(SetupValue::Independent, decimalText(m_entry.IndependentDraws));
    }
    m_entry.TemplateName.clear();
    clearTemplateMarks();
    TidyUp();
}

void EntryPresenter::fieldChanged(SetupValue field, std::string_view text)
{
    if (m_entry.RefreshPending)
        return; // an echo of the refresh's own write
    m_entry.setSetupValue(field, atolRule(text));
    if (field == SetupValue::Games)
        TidyUp();
    else
        EditAllCheck();
}

void EntryPresenter::closeCurrent()
{
    m_entry.LottoFileName.clear();
    m_entry.DrawDate.clear();
    TidyUp();
}

void EntryPresenter::applyTemplate(Template::Id id)
{
    m_entry.applyTemplate(id);
    m_view.setTemplateMarks(m_entry.PowerBallMark, m_entry.TattslottoMark);
    TidyUp();
}

void EntryPresenter::clearTemplateMarks()
{
    m_entry.PowerBallMark = false;
    m_entry.TattslottoMark = false;
    m_view.setTemplateMarks(false, false);
}

void EntryPresenter::spin(std::uint32_t seed, std::string_view date)
{
    if (m_entry.draw(seed, date))
        MakeGrid();
}
