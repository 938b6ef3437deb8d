#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// What poppler's tools find in a PDF file: pages, embedded images, and the
// first page rendered.
class PdfReport
{
public:
    struct Image
    {
        int page = 0;
        QString type; // "image", "smask", ...
        QSize size;
        int xPpi = 0; // pixels per inch as placed on the page
        int yPpi = 0;
    };

    // Empty when the tools are missing (see toolsMissing()).
    explicit PdfReport(const QString& fileName);

    static QString toolsMissing();

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    int pages() const { return m_pages; }
    const QList<Image>& images() const { return m_images; }

    // The first embedded image of page 1 as pixels.
    QImage firstImage() const;

    // A part of page 1 rendered at dpi, starting at the page's top-left corner.
    QImage renderTopLeft(int dpi, QSize pixels) const;

private:
    QString run(const QString& program, const QStringList& arguments) const;

    QString m_fileName;
    bool m_valid = false;
    QString m_error;
    int m_pages = 0;
    QList<Image> m_images;
};
