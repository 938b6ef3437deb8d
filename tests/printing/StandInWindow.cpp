#include "StandInWindow.h"

#include "ColourBlock.h"

#include <QLabel>
#include <QLineEdit>

StandInWindow::StandInWindow(QSize outerSize, int contentHeight)
{
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, contentColour());
    content->setPalette(palette);
    content->setMinimumHeight(contentHeight);

    auto* label = new QLabel("Games per Entry", content);
    label->move(8, 8);
    auto* field = new QLineEdit("45", content);
    field->setGeometry(176, 8, 33, 21);
    m_visible = new ColourBlock(Qt::red, content);
    m_visible->setGeometry(20, 40, 80, 40);
    m_hidden = new ColourBlock(Qt::blue, content);
    m_hidden->setGeometry(20, contentHeight - 60, 80, 40);

    setWidget(content);
    setWidgetResizable(true);
    resize(outerSize);
}
