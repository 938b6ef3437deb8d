#pragma once

#include "ui/ZorvexApplication.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A test main on the program's own application object (so errors that a command
// lets out reach the error display), with the per-user settings store in a fresh
// temporary directory, set before Qt reads its paths.
#define ZORVEX_WINDOW_TEST_MAIN(TestClass)                                                         \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        QTemporaryDir configHome;                                                                  \
        if (!configHome.isValid())                                                                 \
            return 1;                                                                              \
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));                          \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        ZorvexApplication app(argc, argv);                                                         \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
