#include "ColourBlock.h"

#include <QPainter>

ColourBlock::ColourBlock(const QColor& colour, QWidget* parent)
    : QWidget(parent), m_colour(colour)
{
}

void ColourBlock::paintEvent(QPaintEvent*)
{
    ++m_paints;
    QPainter(this).fillRect(rect(), m_colour);
}
