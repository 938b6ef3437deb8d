#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class PdfReport;

// What the test queues' PPD promises: 600 dpi, A4 with its printable area
// 18 pt from the left and 36 pt from the top edge.
namespace PageChecks {

constexpr int kPrinterDpi = 600;
constexpr int kLeftDots = 18 * kPrinterDpi / 72;
constexpr int kTopDots = 36 * kPrinterDpi / 72;

// The bounding box of everything not white.
QRect inkBounds(const QImage& image);

// Whether a pixel is within a JPEG's error of a colour.
bool near(QRgb pixel, const QColor& colour);

// Empty when page 1 shows the picture of `pixels` at the top-left corner of
// the printable area, at screen size for a screen of screenDpi; else what is wrong.
// The picture's outer rows and columns must not be white.
QString placementProblem(const PdfReport& pdf, QSize pixels, int screenDpi);

} // namespace PageChecks
