#pragma once

#include <QProxyStyle>

// Draws each item of a menu bar in the font of its action, so the bar's default
// command stands out in bold.
class MenuBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    MenuBarStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

private:
    // The font of the bar's action with this text; the bar's own font when none has one.
    static QFont itemFont(const QStyleOption* option, const QWidget* widget);
};
