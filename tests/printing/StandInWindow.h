#pragma once

#include <QScrollArea>

class ColourBlock;

// Stands in for the main window: a scrolled client area whose content is
// taller than the view, with a few controls in view (a red block among them)
// and a blue block that lies below the visible part.
class StandInWindow : public QScrollArea
{
public:
    explicit StandInWindow(QSize outerSize = QSize(320, 240), int contentHeight = 640);

    QWidget& clientArea() const { return *viewport(); }
    ColourBlock& visibleBlock() const { return *m_visible; }
    ColourBlock& hiddenBlock() const { return *m_hidden; }

    // The content's own colour, which fills the client area wherever no control is.
    static QColor contentColour() { return QColor(255, 255, 204); }

private:
    ColourBlock* m_visible = nullptr;
    ColourBlock* m_hidden = nullptr;
};
