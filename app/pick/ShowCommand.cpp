#include "app/pick/ShowCommand.h"

#include "app/pick/PickMessages.h"
#include "files/FileInput.h"
#include "files/LottoFile.h"
#include "model/Entry.h"

#include <unistd.h>

QString ShowCommand::name() const
{
    return QStringLiteral("show");
}

std::string ShowCommand::synopsis() const
{
    return "  zorvex-pick show FILE [--format grid|lot]\n";
}

std::string ShowCommand::description() const
{
    return "show  reads the lotto file FILE (- for standard input) and prints it.\n";
}

void ShowCommand::addOptions(QCommandLineParser& parser)
{
    m_output.addTo(parser);
}

std::string ShowCommand::take(const QCommandLineParser& parser, const QStringList& arguments)
{
    if (arguments.isEmpty())
        return "show needs a FILE";
    if (arguments.size() > 1)
        return "unexpected argument '" + PickMessages::bytes(arguments[1]) + "'";
    m_file = PickMessages::bytes(arguments.first());
    return m_output.take(parser);
}

int ShowCommand::run()
{
    const bool standardInput = m_file == "-";
    const std::string name = standardInput ? std::string("standard input") : m_file;
    const FileInput::Result read = standardInput
                                       ? FileInput::readDescriptor(STDIN_FILENO)
                                       : FileInput::read(m_file, FileInput::Accept::Streams);
    switch (read.status) {
    case FileInput::Result::Read:
        break;
    case FileInput::Result::ReadFailed:
        return PickMessages::failure("cannot read " + name + ": " + read.reason);
    case FileInput::Result::CannotOpen:
    case FileInput::Result::NotAFile:
        return PickMessages::failure("cannot open " + name + ": " + read.reason);
    }

    Entry entry;
    if (LottoFile::ReadLotto(entry, read.bytes) < 6)
        return PickMessages::failure(name + " is not a lotto file");
    return m_output.write(entry);
}
