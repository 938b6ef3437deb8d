#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

// The scrolled content of the main window. Its paint runs the paint handler
// (the window's refresh) and paints nothing else; one widget is kept along
// its bottom edge at full width with a height of its own.
class PaintSurface : public QWidget
{
    Q_OBJECT

public:
    explicit PaintSurface(QWidget* parent = nullptr);

    void setPaintHandler(std::function<void()> handler);
    void setBottomWidget(QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBottomWidget();

    std::function<void()> m_paintHandler;
    QPointer<QWidget> m_bottomWidget;
};
