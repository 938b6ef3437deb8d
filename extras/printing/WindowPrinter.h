#pragma once

#include <memory>

class QPainter;
class QPrinter;
class QWidget;

// Prints a picture of the main window's client area on the current printer at
// the size it has on the screen, and lets the user choose the printer.
// The printer is made on first use, not before.
class WindowPrinter
{
public:
    WindowPrinter();
    ~WindowPrinter();

    WindowPrinter(const WindowPrinter&) = delete;
    WindowPrinter& operator=(const WindowPrinter&) = delete;

    // One page, no dialog. Throws PlatformError when there is no printer, when
    // a print is already being handed over, or when making the page fails (the
    // page and the job are ended first). While the page is handed to the
    // printing system the event loop keeps delivering events.
    void print(QWidget& clientArea);

    // The printer-setup dialog, modal; confirming makes the choice current for the run.
    // Throws PlatformError while a print is being handed over.
    void printerSetup(QWidget* parent);

    // The current printer, or null before the first Print or Printer Setup.
    QPrinter* currentPrinter() const;

    // True while print() runs, from the start of the job to its hand-over.
    bool isPrinting() const;

private:
    QPrinter& printerForJob();
    void makePrinter();
    static void useDeviceResolution(QPrinter& printer);
    static void drawWindow(QPainter& painter, QWidget& clientArea);
    static bool handOver(QPainter& painter);

    std::unique_ptr<QPrinter> m_printer;
    bool m_printing = false;
};
