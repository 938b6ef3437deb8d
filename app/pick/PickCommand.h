#pragma once

#include <QString>
#include <QStringList>
#include <string>

class QCommandLineParser;

// One command of zorvex-pick (the word after the program's name) with its
// options. PickCommandLine parses the command line with the options the
// command adds, hands it the result, and runs it.
class PickCommand
{
public:
    virtual ~PickCommand() = default;

    // The command's word.
    virtual QString name() const = 0;
    // Its lines of --help: the synopsis lines under "Usage:", then the
    // paragraph that describes it.
    virtual std::string synopsis() const = 0;
    virtual std::string description() const = 0;

    virtual void addOptions(QCommandLineParser& parser) = 0;
    // Takes the parsed options and the arguments after the command's word.
    // Returns the usage error (one lower-case sentence naming the option or
    // argument), or the empty text when all are good.
    virtual std::string take(const QCommandLineParser& parser, const QStringList& arguments) = 0;
    // Runs the command: the process's exit code, 0 done or 1 failed (with one
    // line on standard error).
    virtual int run() = 0;
};
