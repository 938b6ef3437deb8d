#include "extras/printing/PrinterSettings.h"

PrinterSettings PrinterSettings::of(const QPrinter& printer)
{
    PrinterSettings s;
    s.m_format = printer.outputFormat();
    s.m_printerName = printer.printerName();
    s.m_outputFileName = printer.outputFileName();
    s.m_layout = printer.pageLayout();
    s.m_paperSource = printer.paperSource();
    s.m_resolution = printer.resolution();
    s.m_copies = printer.copyCount();
    s.m_collate = printer.collateCopies();
    s.m_duplex = printer.duplex();
    s.m_colour = printer.colorMode();
    return s;
}

void PrinterSettings::applyTo(QPrinter& printer) const
{
    // The printer first: choosing it resets the settings it does not support.
    printer.setOutputFormat(m_format);
    if (m_format == QPrinter::NativeFormat)
        printer.setPrinterName(m_printerName);
    printer.setOutputFileName(m_outputFileName);
    printer.setPageLayout(m_layout);
    printer.setPaperSource(m_paperSource);
    printer.setResolution(m_resolution);
    printer.setCopyCount(m_copies);
    printer.setCollateCopies(m_collate);
    printer.setDuplex(m_duplex);
    printer.setColorMode(m_colour);
}
