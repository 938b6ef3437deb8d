#include "extras/printing/WindowPrinter.h"

WindowPrinter::WindowPrinter() = default;
WindowPrinter::~WindowPrinter() = default;
void WindowPrinter::print(QWidget&) {}
void WindowPrinter::printerSetup(QWidget*) {}
