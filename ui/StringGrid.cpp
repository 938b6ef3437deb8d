#include "ui/StringGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {}

QString StringGrid::selectedText() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return {};
    const QTableWidgetSelectionRange& range = ranges.first();
    QStringList lines;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        QStringList cells;
        for (int col = range.leftColumn(); col <= range.rightColumn(); ++col) {
            const QTableWidgetItem* cell = item(row, col);
            cells << (cell ? cell->text() : QString());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        QGuiApplication::clipboard()->setText(selectedText());
        event->accept();
        return;
    }
    // Tab and Shift+Tab move from cell to cell; with Ctrl they leave the grid for
    // the next or previous control, as in Qt's other widgets that take Tab.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        const bool forward =
            event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        // QWidget's, not the view's: the view's own moves to the next cell.
        QWidget::focusNextPrevChild(forward);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
