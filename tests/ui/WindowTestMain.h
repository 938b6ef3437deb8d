#pragma once

#include "support/ConfigHomeTestMain.h"
#include "ui/ZorvexApplication.h"

// On the program's own application object; offscreen whatever the environment
// says.
#define ZORVEX_WINDOW_TEST_MAIN(TestClass)                                                         \
    ZORVEX_CONFIG_HOME_MAIN(ZorvexApplication, TestClass, qputenv("QT_QPA_PLATFORM", "offscreen"))
