#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// A desktop of the test's own: an X server on a free display (Xvfb picks it),
// the openbox window manager on it, and the X tools that press keys, find
// windows and take screenshots there. The destructor ends what start() began.
class Desktop
{
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Starts the server and the window manager and waits until both answer;
    // false with the reason in error() otherwise.
    bool start();
    QString error() const { return m_error; }

    QString display() const { return m_display; }
    // The environment of a program on this desktop, with a home of its own under
    // the desktop's folder.
    QProcessEnvironment environment(const QString& home) const;
    QString folder() const { return m_folder.path(); }

    // Runs one X tool against this display; its standard output, trimmed.
    QString run(const QString& tool, const QStringList& arguments, bool* ok = nullptr) const;

    // Real input through the XTEST extension, to the window that has the focus.
    void type(const QString& text) const;
    void key(const QString& keys) const; // "ctrl+s", "Tab", "alt+f n p"
    void moveMouse(int x, int y) const;
    // Presses the keys until done() holds, a few times at most: a window that
    // has just become active may not yet take keys while the program catches up
    // with its focus (as a person never notices). A key that the program keeps
    // losing still fails.
    bool pressUntil(const QString& keys, const std::function<bool()>& done) const;

    QString activeWindow() const; // its id, or the empty text
    QString activeWindowTitle() const;
    // Waits until the active window has this title; its id, or the empty text.
    QString waitForActiveWindow(const QString& title, int timeoutMs = 10000) const;
    // Waits until the active window's title is none of these; its title.
    QString waitForOtherActiveWindow(const QStringList& titles, int timeoutMs = 10000) const;
    // The window's frame-independent client rectangle on the screen.
    QRect geometry(const QString& window) const;

    // Waits until two pictures of the window in a row are the same: what the
    // program was drawing is drawn.
    bool waitForStillWindow(const QString& window, int timeoutMs = 10000) const;
    // True when the two PNGs hold the same pixels.
    bool samePixels(const QString& a, const QString& b) const;

    // Ends a process that the test started: asked first, killed if it stays.
    static void stop(QProcess& process);

    // A PNG of the whole screen, or of one window.
    bool screenshot(const QString& path, const QString& window = QString()) const;
    // When the running test has failed: a screenshot of the screen, kept in the
    // build's screenshots folder under the test's name; once per test.
    void keepScreenshotOfFailure();

private:
    bool startServer();
    bool startWindowManager();

    QTemporaryDir m_folder;
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
    QString m_error;
    QString m_failureShown; // the test whose failure is kept
};
