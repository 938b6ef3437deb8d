#pragma once

#include <cstdint>

// The size a picture takes on a device so that it keeps the size in inches it
// has on the screen.
namespace PrintScale {

// pixels × deviceDpi ÷ screenDpi with a 64-bit product, rounded to the nearest
// whole dot, a half rounding up. pixels and deviceDpi must not be negative and
// screenDpi must be positive.
std::int64_t printedLength(std::int64_t pixels, std::int64_t deviceDpi, std::int64_t screenDpi);

} // namespace PrintScale
