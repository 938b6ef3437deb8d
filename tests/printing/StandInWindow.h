#pragma once

#include <QScrollArea>

class PaintCounter;

// Stands in for the main window: a scrolled client area whose content is
// taller than the view, with a few controls in view (a red block among them)
// and a blue block that lies below the visible part.
class StandInWindow : public QScrollArea
{
public:
    explicit StandInWindow(QSize outerSize = QSize(320, 240), int contentHeight = 640);

    QWidget& clientArea() const { return *viewport(); }
    PaintCounter& visibleBlock() const { return *m_visible; }
    PaintCounter& hiddenBlock() const { return *m_hidden; }

    // The content's own colour, which fills the client area wherever no control is.
    static QColor contentColour() { return QColor(255, 255, 204); }

private:
    PaintCounter* m_visible = nullptr;
    PaintCounter* m_hidden = nullptr;
};
