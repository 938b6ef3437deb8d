#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A test main that points the per-user settings store at a fresh temporary
// directory before Qt reads its paths, so the tests work on a real settings
// file and never on the user's own. Application is the application class the
// test runs on; Prepare runs before it is made.
#define ZORVEX_CONFIG_HOME_MAIN(Application, TestClass, Prepare)                                   \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        QTemporaryDir configHome;                                                                  \
        if (!configHome.isValid())                                                                 \
            return 1;                                                                              \
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));                          \
        Prepare;                                                                                   \
        Application app(argc, argv);                                                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// Where the program's settings store lives under that directory.
inline QString settingsDir()
{
    return QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/Belvane_Works");
}
inline QString settingsFile()
{
    return settingsDir() + QStringLiteral("/Zorvex.conf");
}
