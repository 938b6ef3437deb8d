#pragma once

#include "support/ConfigHomeTestMain.h"

#include <QCoreApplication>

#define ZORVEX_CONFIG_HOME_TEST_MAIN(TestClass)                                                    \
    ZORVEX_CONFIG_HOME_MAIN(QCoreApplication, TestClass, (void)0)
