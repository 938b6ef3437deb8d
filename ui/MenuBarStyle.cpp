#include "ui/MenuBarStyle.h"

#include <QAction>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QWidget>

MenuBarStyle::MenuBarStyle() = default;

QFont MenuBarStyle::itemFont(const QStyleOption* option, const QWidget* widget)
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || !widget)
        return widget ? widget->font() : QFont();
    for (const QAction* action : widget->actions()) {
        if (action->text() == item->text)
            return action->font().resolve(widget->font());
    }
    return widget->font();
}

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const
{
    if (element != CE_MenuBarItem) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setFont(itemFont(option, widget));
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();
}

QSize MenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuBarItem && item && widget) {
        // The bar measured the text in its own font.
        const int own = widget->fontMetrics().horizontalAdvance(item->text);
        const int drawn = QFontMetrics(itemFont(option, widget)).horizontalAdvance(item->text);
        result.rwidth() += std::max(drawn - own, 0);
    }
    return result;
}
