#include "extras/about/Unit3.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {}
TAboutBox::~TAboutBox() = default;
void TAboutBox::Timer1Timer() { close(); }
