#pragma once

#include <optional>
#include <string>

class Entry;
class QCommandLineParser;
struct OutputFormat;

// The options that say how a command prints an entry: --format, and for the
// commands that offer it --output. The output goes to standard output, or to
// the file through the one writer (a FIFO or device is written into).
class OutputOptions
{
public:
    enum class File
    {
        Offered,
        NotOffered
    };
    explicit OutputOptions(File file);

    void addTo(QCommandLineParser& parser) const;
    // The usage error of a bad value, or the empty text.
    std::string take(const QCommandLineParser& parser);

    // Renders and writes the entry: the exit code, 0 or 1 after a message.
    int write(const Entry& entry) const;

    // The lines of --help about these options.
    static std::string help();

private:
    File m_file;
    const OutputFormat* m_format;
    std::optional<std::string> m_output; // nothing, or "-": standard output
};
