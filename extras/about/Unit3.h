#pragma once

#include <QDialog>
#include <memory>

class QTimer;

namespace Ui {
class TAboutBox;
}

// The About box: a picture with four lines of text and a "Good Luck!" button.
// Its timer runs from creation for the whole run and closes the box at each tick.
// The picture is decoded when the box is first shown.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    void Timer1Timer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void loadPicture();
    void sizeLabels();

    std::unique_ptr<Ui::TAboutBox> ui;
    QTimer* Timer1;
};
