// The refresh on the real widgets of the main window, offscreen.
#include "ui/Unit1.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

TForm1* g_form = nullptr;

// The largest grid: 60 games of 20 numbers, 21 x 61 cells.
void fullSetup(Entry& entry)
{
    entry.GamesPerEntry = Entry::MaxGames;
    entry.DrawsPerGame = Entry::MaxDraws;
    entry.NumberRange = 99;
    entry.IndependentDraws = 2;
    entry.SupplementaryNumbers = 0;
    entry.RefreshPending = true;
}

void BM_RefreshAfterDraw(benchmark::State& state)
{
    Entry& entry = g_form->entry();
    fullSetup(entry);
    entry.draw(1, "01/02/2026");
    const auto first = entry.Numbers;
    entry.draw(2, "02/02/2026");
    const auto second = entry.Numbers;
    g_form->MakeGrid();
    bool flip = false;
    for (auto _ : state) {
        // Two draws in turn, so every cell changes at each refresh.
        entry.Numbers = flip ? first : second;
        flip = !flip;
        g_form->MakeGrid();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_RefreshAfterDraw)->Unit(benchmark::kMicrosecond);

void BM_RefreshUnchanged(benchmark::State& state)
{
    Entry& entry = g_form->entry();
    fullSetup(entry);
    entry.draw(3, "03/02/2026");
    g_form->MakeGrid();
    QCoreApplication::processEvents();
    for (auto _ : state)
        g_form->MakeGrid();
}
BENCHMARK(BM_RefreshUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto form = std::make_unique<TForm1>();
    form->show();
    for (int i = 0; i < 1000 && !form->windowHandle()->isExposed(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    g_form = form.get();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
