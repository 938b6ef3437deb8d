#include "ui/PaintSurface.h"

PaintSurface::PaintSurface(QWidget* parent) : QWidget(parent) {}

void PaintSurface::setPaintHandler(std::function<void()> handler)
{
    m_paintHandler = std::move(handler);
}

void PaintSurface::setBottomWidget(QWidget* widget)
{
    m_bottomWidget = widget;
    placeBottomWidget();
}

void PaintSurface::paintEvent(QPaintEvent*)
{
    if (m_paintHandler)
        m_paintHandler();
}

void PaintSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBottomWidget();
}

void PaintSurface::placeBottomWidget()
{
    if (!m_bottomWidget)
        return;
    const int h = m_bottomWidget->height();
    m_bottomWidget->setGeometry(0, height() - h, width(), h);
}
