#pragma once

#include <string>

// The two operations a command needs of a file dialog. The window gives it a
// real dialog; tests answer it without a person.
class FileDialog
{
public:
    virtual ~FileDialog() = default;

    // Shows the dialog modally; true when the user confirmed it.
    virtual bool execute() = 0;
    // The name it holds: the one last returned, or the one put in with setFileName.
    virtual std::string fileName() const = 0;
    virtual void setFileName(const std::string& name) = 0;
};
