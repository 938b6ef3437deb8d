#include "app/pick/OutputOptions.h"

#include "app/pick/GridText.h"
#include "app/pick/OptionValue.h"
#include "app/pick/PickMessages.h"
#include "files/FileOutput.h"
#include "files/LottoFile.h"

#include <QCommandLineParser>

// A format of --format: its name and how it renders an entry.
struct OutputFormat
{
    const char* name;
    std::string (*render)(const Entry& entry);
};

namespace {

const QString FormatOption = QStringLiteral("format");
const QString OutputOption = QStringLiteral("output");

// The default first.
const OutputFormat Formats[] = {
    {"grid", gridText},
    {"lot", LottoFile::lottoText},
};

const OutputFormat* findFormat(const std::string& name)
{
    for (const OutputFormat& f : Formats)
        if (name == f.name)
            return &f;
    return nullptr;
}

} // namespace

OutputOptions::OutputOptions(File file) : m_file(file), m_format(&Formats[0]) {}

void OutputOptions::addTo(QCommandLineParser& parser) const
{
    parser.addOption({FormatOption, QString(), QStringLiteral("grid|lot")});
    if (m_file == File::Offered)
        parser.addOption({OutputOption, QString(), QStringLiteral("FILE")});
}

std::string OutputOptions::take(const QCommandLineParser& parser)
{
    if (parser.isSet(FormatOption)) {
        const std::string name = PickMessages::bytes(parser.values(FormatOption).last());
        m_format = findFormat(name);
        if (!m_format)
            return OptionValue::bad("--format", name, "grid or lot");
    }
    if (m_file == File::Offered && parser.isSet(OutputOption)) {
        m_output = PickMessages::bytes(parser.values(OutputOption).last());
        if (m_output->empty())
            return OptionValue::bad("--output", *m_output, "a file name");
    }
    return {};
}

int OutputOptions::write(const Entry& entry) const
{
    const std::string text = m_format->render(entry);
    if (!m_output || *m_output == "-")
        return PickMessages::writeOut(text);
    const FileOutput::Result written =
        FileOutput::write(*m_output, text, FileOutput::Target::AnyNode);
    if (!written.ok)
        return PickMessages::failure("cannot write " + *m_output + ": " + written.reason);
    return 0;
}

std::string OutputOptions::help()
{
    return "--format grid  the grid, one line per row, cells separated by a tab (default)\n"
           "--format lot   the entry as a lotto file\n"
           "--output FILE  write to FILE (replaced only once complete) instead of printing;\n"
           "               - is standard output, a FIFO or a device is written into\n";
}
