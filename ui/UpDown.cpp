#include "ui/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace {

QToolButton* makeButton(QWidget* parent, Qt::ArrowType arrow, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(80);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), m_up(makeButton(this, Qt::UpArrow, "UpButton")),
      m_down(makeButton(this, Qt::DownArrow, "DownButton"))
{
    setFocusPolicy(Qt::NoFocus);
    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::setAssociate(QLineEdit* field)
{
    if (m_field)
        m_field->removeEventFilter(this);
    m_field = field;
    m_filtered = field;
    if (m_field)
        m_field->installEventFilter(this);
}

void UpDown::step(int delta)
{
    if (!m_field)
        return;
    bool isNumber = false;
    const int value = m_field->text().trimmed().toInt(&isNumber);
    int next;
    if (!isNumber || value < m_minimum)
        next = m_minimum;
    else if (value > m_maximum)
        next = m_maximum;
    else
        next = std::clamp(value + delta, m_minimum, m_maximum);
    // An ordinary change of the field's text: its change notification runs as for typing.
    m_field->setText(QString::number(next));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    // Compared as a QObject: a field being destroyed still sends events here,
    // and by then it is no longer a QLineEdit.
    if (watched == m_filtered && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up) {
                stepUp();
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                stepDown();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int upHeight = (height() + 1) / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
}
