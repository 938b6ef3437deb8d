#pragma once

#include <QString>

// Small media files made in code for the player's tests.
namespace MediaFiles {

// A 16-bit mono PCM WAVE file with a sine tone of the given length.
bool writeTone(const QString& path, int milliseconds);

// A format 0 MIDI file with one note of the given length.
bool writeTune(const QString& path, int milliseconds);

// A MIDI file whose track starts with a status byte that GStreamer's MIDI
// parser cannot size: it tries the same byte again for ever.
bool writeLoopingTune(const QString& path);

// A file that exists but holds no medium.
bool writeText(const QString& path);

} // namespace MediaFiles
