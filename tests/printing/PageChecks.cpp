#include "PageChecks.h"

#include "PdfReport.h"
#include "extras/printing/PrintScale.h"

#include <QColor>

namespace PageChecks {

namespace {

bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
}

} // namespace

QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isWhite(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

bool near(QRgb pixel, const QColor& colour)
{
    const int tolerance = 40;
    return qAbs(qRed(pixel) - colour.red()) < tolerance &&
           qAbs(qGreen(pixel) - colour.green()) < tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) < tolerance;
}

QString placementProblem(const PdfReport& pdf, QSize pixels, int screenDpi)
{
    const QRect expected(kLeftDots, kTopDots,
                         int(PrintScale::printedLength(pixels.width(), kPrinterDpi, screenDpi)),
                         int(PrintScale::printedLength(pixels.height(), kPrinterDpi, screenDpi)));
    // Rendered at the printer's resolution, one pixel is one dot.
    const QImage page =
        pdf.renderTopLeft(kPrinterDpi, expected.size() + QSize(kLeftDots, kTopDots) * 2);
    if (page.isNull())
        return "pdftoppm does not render the page";
    const QRect ink = inkBounds(page);
    const bool fits =
        qAbs(ink.left() - expected.left()) <= 1 && qAbs(ink.top() - expected.top()) <= 1 &&
        qAbs(ink.width() - expected.width()) <= 1 && qAbs(ink.height() - expected.height()) <= 1;
    if (fits)
        return QString();
    return QString("picture at %1,%2 %3x%4, expected %5,%6 %7x%8")
        .arg(ink.left())
        .arg(ink.top())
        .arg(ink.width())
        .arg(ink.height())
        .arg(expected.left())
        .arg(expected.top())
        .arg(expected.width())
        .arg(expected.height());
}

} // namespace PageChecks
