#include "extras/printing/PrintScale.h"

namespace PrintScale {

std::int64_t printedLength(std::int64_t pixels, std::int64_t deviceDpi, std::int64_t screenDpi)
{
    // floor(p / s + 1/2) without leaving whole numbers: (2p + s) / 2s.
    const std::int64_t product = pixels * deviceDpi;
    return (2 * product + screenDpi) / (2 * screenDpi);
}

} // namespace PrintScale
