#include "model/DrawClock.h"

#include <QDateTime>
#include <QLocale>

namespace DrawClock {

std::uint32_t timeOfDaySeed(int hour, int minute, int second, int millisecond)
{
    return static_cast<std::uint32_t>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
}

std::uint32_t timeOfDaySeed()
{
    const QTime t = QDateTime::currentDateTimeUtc().time();
    return timeOfDaySeed(t.hour(), t.minute(), t.second(), t.msec());
}

std::string todayShortDate()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

} // namespace DrawClock
