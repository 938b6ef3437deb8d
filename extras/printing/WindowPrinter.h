#pragma once

class QWidget;

// Prints a picture of the main window's client area on the current printer at
// the size it has on the screen, and lets the user choose the printer.
// The printer is made on first use, not before.
class WindowPrinter
{
public:
    WindowPrinter();
    ~WindowPrinter();

    // One page, no dialog. Throws PlatformError when there is no printer, when
    // a print is already being handed over, or when making the page fails (the
    // page and the job are ended first).
    void print(QWidget& clientArea);

    // The printer-setup dialog, modal; confirming makes the choice current for the run.
    void printerSetup(QWidget* parent);
};
