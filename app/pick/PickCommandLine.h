#pragma once

#include "app/pick/PickCommand.h"

#include <memory>
#include <vector>

// The command line of zorvex-pick: the command's word first, then its options
// and arguments in any order; "--" ends the options. --help and --version
// stand anywhere. Exit codes: 0 done, 1 the command failed, 2 a usage error,
// each failure with one line on standard error.
class PickCommandLine
{
public:
    PickCommandLine();

    // A further command; --help lists it after the others.
    void add(std::unique_ptr<PickCommand> command);

    // args: the arguments after the program's name, one character per byte.
    int run(const QStringList& args);

    std::string usage() const;

private:
    PickCommand* find(const QString& word) const;
    // "draw or show", "draw, show or check".
    std::string commandWords() const;
    std::string parseError(const QCommandLineParser& parser, const QStringList& args,
                           const PickCommand* command) const;

    std::vector<std::unique_ptr<PickCommand>> m_commands;
};
