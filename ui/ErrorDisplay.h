#pragma once

#include <QString>
#include <exception>
#include <functional>

// The standard error display: a message box titled with the application's
// title, an error icon, OK and the error's text.
class ErrorDisplay
{
public:
    // Takes the place of the message box, e.g. for tests that run without a person.
    using Recorder = std::function<void(const QString& title, const QString& text)>;

    static void show(const std::exception& error);
    static void show(const QString& text);

    // The error's text with a full stop added when its last character sorts after '.'.
    static QString messageText(const QString& text);

    static void setRecorder(Recorder recorder);
};
