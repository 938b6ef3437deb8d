#include "PaintCounter.h"

#include <QPainter>

PaintCounter::PaintCounter(const QColor& colour, QWidget* parent)
    : QWidget(parent), m_colour(colour)
{
}

void PaintCounter::paintEvent(QPaintEvent*)
{
    ++m_paints;
    QPainter(this).fillRect(rect(), m_colour);
}
