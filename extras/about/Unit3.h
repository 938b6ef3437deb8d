#pragma once

#include <QDialog>

// The About box: a picture with four lines of text and a "Good Luck!" button.
// Its timer runs from creation for the whole run and closes the box at each tick.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    void Timer1Timer();
};
