// A bare Qt window of the same shape: the menu, five fields and a 21 x 61 grid
// filled at the first paint, which also writes the title.
#include "FirstTitleProbe.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTableWidget>

namespace {

class Content : public QWidget
{
public:
    explicit Content(QMainWindow* window) : m_window(window)
    {
        setMinimumSize(569, 672);
        for (int i = 0; i < 5; ++i) {
            m_fields[i] = new QLineEdit(QStringLiteral("1"), this);
            m_fields[i]->setGeometry(176 + (i % 2) * 240, 8 + (i / 2) * 24, 33, 21);
        }
        m_grid = new QTableWidget(1, 1, this);
        m_grid->horizontalHeader()->hide();
        m_grid->verticalHeader()->hide();
        m_grid->setGeometry(0, 80, 576, 592);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_filled)
            return;
        m_filled = true;
        m_grid->setColumnCount(21);
        m_grid->setRowCount(61);
        for (int r = 0; r < 61; ++r)
            for (int c = 0; c < 21; ++c)
                m_grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("_________")));
        m_window->setWindowTitle(QStringLiteral("Bare     []    window"));
    }

private:
    QMainWindow* m_window;
    QLineEdit* m_fields[5]{};
    QTableWidget* m_grid = nullptr;
    bool m_filled = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Music/Video"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    QMenu* templates = file->addMenu(QStringLiteral("&New Template"));
    templates->addAction(QStringLiteral("&Tattslotto"))->setCheckable(true);
    templates->addAction(QStringLiteral("&PowerBall"))->setCheckable(true);
    file->addAction(QStringLiteral("&Open Lotto"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    file->addAction(QStringLiteral("&Close Current"));
    file->addAction(QStringLiteral("&Save Lotto/Setup"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    file->addAction(QStringLiteral("Save above &As..."))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    file->addSeparator();
    file->addAction(QStringLiteral("&Print"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    file->addAction(QStringLiteral("Printer Setu&p"));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"));
    window.menuBar()->addAction(QStringLiteral("Spi&n"));
    window.menuBar()->addAction(QStringLiteral("&Help"));

    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setWidget(new Content(&window));
    window.setCentralWidget(scroller);
    window.move(196, 106);
    window.resize(592, 424);

    FirstTitleProbe probe(&window);
    window.show();
    application.exec();
    return 0;
}
