#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>

// The choices Printer Setup can make on a printer, kept so that a cancelled
// dialog can be undone: Qt's print dialog applies some of them while it is open.
class PrinterSettings
{
public:
    static PrinterSettings of(const QPrinter& printer);

    // Makes the printer the one recorded, with the recorded settings.
    void applyTo(QPrinter& printer) const;

private:
    QPrinter::OutputFormat m_format = QPrinter::NativeFormat;
    QString m_printerName;
    QString m_outputFileName;
    QPageLayout m_layout;
    QPrinter::PaperSource m_paperSource = QPrinter::Auto;
    int m_resolution = 0;
    int m_copies = 1;
    bool m_collate = false;
    QPrinter::DuplexMode m_duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode m_colour = QPrinter::Color;
};
