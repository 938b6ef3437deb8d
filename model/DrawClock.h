#pragma once

#include <cstdint>
#include <string>

// The two things a draw takes from the clock and the user's locale.
namespace DrawClock {

// ((hour * 60 + minute) * 60 + second) * 1000 + millisecond of the current UTC time.
std::uint32_t timeOfDaySeed();
std::uint32_t timeOfDaySeed(int hour, int minute, int second, int millisecond);

// Today's local date in the user's short date format (UTF-8).
std::string todayShortDate();

} // namespace DrawClock
