#include "PdfReport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

QString PdfReport::toolsMissing()
{
    for (const char* tool : {"pdfinfo", "pdfimages", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return QString("%1 is not installed (poppler-utils)").arg(tool);
    }
    return QString();
}

QString PdfReport::run(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

PdfReport::PdfReport(const QString& fileName) : m_fileName(fileName)
{
    const QString info = run("pdfinfo", {fileName});
    const QRegularExpressionMatch pages =
        QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(info);
    if (!pages.hasMatch()) {
        m_error = "pdfinfo does not read " + fileName;
        return;
    }
    m_pages = pages.captured(1).toInt();

    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QString list = run("pdfimages", {"-list", fileName});
    const QStringList lines = list.split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(' ');
        if (f.size() < 14)
            continue;
        m_images.append(
            {f[0].toInt(), f[2], QSize(f[3].toInt(), f[4].toInt()), f[12].toInt(), f[13].toInt()});
    }
    m_valid = true;
}

QImage PdfReport::firstImage() const
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath("img");
    run("pdfimages", {"-png", "-f", "1", "-l", "1", m_fileName, prefix});
    const QStringList files = QDir(dir.path()).entryList({"img-*.png"}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QImage() : QImage(dir.filePath(files.first()));
}

QImage PdfReport::renderTopLeft(int dpi, QSize pixels) const
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath("page");
    run("pdftoppm", {"-png", "-singlefile", "-f", "1", "-l", "1", "-r", QString::number(dpi), "-x",
                     "0", "-y", "0", "-W", QString::number(pixels.width()), "-H",
                     QString::number(pixels.height()), m_fileName, prefix});
    return QImage(prefix + ".png");
}
