#include "FullEntry.h"
#include "model/Entry.h"
#include "model/EntryPresenter.h"
#include "model/FormView.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// A view that only keeps the texts it is given, as the real grid would.
class TextOnlyView : public FormView
{
public:
    void setFieldText(SetupValue field, const std::string& text) override
    {
        m_fields[indexOf(field)] = text;
    }
    void setTitle(const std::string& title) override { m_title = title; }
    void setColCount(int count) override { m_cols = count; }
    void setRowCount(int count) override { m_rows = count; }
    void setCell(int col, int row, const std::string& text) override
    {
        if (col >= 0 && col <= Entry::MaxDraws && row >= 0 && row <= Entry::MaxGames)
            m_cells[row][col] = text;
    }
    void setTemplateMarks(bool, bool) override {}

    const std::string& cell(int col, int row) const { return m_cells[row][col]; }

private:
    std::array<std::string, SetupValues.size()> m_fields;
    std::string m_title;
    int m_cols = 1;
    int m_rows = 1;
    std::array<std::array<std::string, Entry::MaxDraws + 1>, Entry::MaxGames + 1> m_cells;
};

// 60 games of 19 main numbers and one independent number.
void BM_FullDraw(benchmark::State& state)
{
    Entry e = fullEntry(45, 1, "20/12/26");
    std::uint32_t seed = 45296789;
    for (auto _ : state) {
        e.draw(seed++, "20/12/26");
        benchmark::DoNotOptimize(e.Numbers);
    }
}
BENCHMARK(BM_FullDraw)->Unit(benchmark::kMicrosecond);

// The five fields, the title and all 21 x 61 cells.
void BM_FullRefresh(benchmark::State& state)
{
    Entry e = fullEntry(45, 1, "20/12/26");
    e.draw(45296789, "20/12/26");
    TextOnlyView view;
    EntryPresenter presenter(e, view);
    for (auto _ : state) {
        e.RefreshPending = true;
        presenter.MakeGrid();
        benchmark::DoNotOptimize(view.cell(Entry::MaxDraws, Entry::MaxGames).data());
    }
}
BENCHMARK(BM_FullRefresh)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
