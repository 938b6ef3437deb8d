#pragma once

#include <QColor>
#include <QWidget>

// A child control that fills itself with one colour and counts its paints.
class ColourBlock : public QWidget
{
public:
    ColourBlock(const QColor& colour, QWidget* parent);

    int paints() const { return m_paints; }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    int m_paints = 0;
};
