#include "DesktopFixture.h"

#include <QTest>

bool DesktopFixture::start()
{
    m_desktop = std::make_unique<Desktop>();
    if (!m_desktop->start()) {
        QTest::qFail(qPrintable(m_desktop->error()), __FILE__, __LINE__);
        return false;
    }
    return true;
}

void DesktopFixture::finish()
{
    if (m_desktop)
        m_desktop->keepScreenshotOfFailure();
    m_desktop.reset();
}
