#pragma once

#include "Desktop.h"

#include <memory>

// A fresh desktop for each test function: made in init(), ended in cleanup().
class DesktopFixture
{
public:
    // For init(): fails the test when the desktop does not start.
    bool start();
    // For cleanup(): keeps a screenshot of a failed test (unless the program's end
    // took one), then ends the desktop.
    void finish();

    Desktop& desktop() { return *m_desktop; }

private:
    std::unique_ptr<Desktop> m_desktop;
};
