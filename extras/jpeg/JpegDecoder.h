#pragma once

#include <QByteArray>
#include <QImage>

// Turns JPEG data into an RGB image with libjpeg. Data that libjpeg cannot
// decode in full (not a JPEG, corrupt, truncated, too large) throws
// PlatformError with libjpeg's reason; nothing is written to stderr.
class JpegDecoder
{
public:
    static QImage decode(const QByteArray& jpeg);
};
