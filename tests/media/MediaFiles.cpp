#include "MediaFiles.h"

#include <QByteArray>
#include <QFile>
#include <cmath>
#include <numbers>

namespace {

void appendLe(QByteArray& data, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        data.append(char((value >> (8 * i)) & 0xff));
}

void appendBe(QByteArray& data, quint32 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        data.append(char((value >> (8 * i)) & 0xff));
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A format 0 MIDI file of one track at 96 ticks per quarter note.
QByteArray midiFile(const QByteArray& track)
{
    QByteArray data("MThd");
    appendBe(data, 6, 4);
    appendBe(data, 0, 2);
    appendBe(data, 1, 2);
    appendBe(data, 96, 2);
    data.append("MTrk");
    appendBe(data, track.size(), 4);
    data.append(track);
    return data;
}

} // namespace

namespace MediaFiles {

bool writeTone(const QString& path, int milliseconds)
{
    constexpr quint32 rate = 8000;
    const quint32 samples = rate * quint32(milliseconds) / 1000;
    QByteArray pcm;
    for (quint32 i = 0; i < samples; ++i) {
        const double phase = 2.0 * std::numbers::pi * 440.0 * i / rate;
        appendLe(pcm, quint32(quint16(qint16(8000 * std::sin(phase)))), 2);
    }
    QByteArray data("RIFF");
    appendLe(data, 36 + pcm.size(), 4);
    data.append("WAVEfmt ");
    appendLe(data, 16, 4);
    appendLe(data, 1, 2); // PCM
    appendLe(data, 1, 2); // mono
    appendLe(data, rate, 4);
    appendLe(data, rate * 2, 4);
    appendLe(data, 2, 2);
    appendLe(data, 16, 2);
    data.append("data");
    appendLe(data, pcm.size(), 4);
    data.append(pcm);
    return writeFile(path, data);
}

bool writeTune(const QString& path, int milliseconds)
{
    // 96 ticks per quarter note at 500,000 us per quarter: 192 ticks a second.
    const quint32 ticks = 192u * quint32(milliseconds) / 1000;
    QByteArray track;
    track.append("\x00\xff\x51\x03", 4);
    appendBe(track, 500000, 3);
    track.append("\x00\xc0\x00", 3); // piano
    track.append("\x00\x90\x3c\x64", 4);
    // Delta time as a variable-length quantity.
    if (ticks >= 128)
        track.append(char(0x80 | (ticks >> 7)));
    track.append(char(ticks & 0x7f));
    track.append("\x80\x3c\x40", 3);
    track.append("\x00\xff\x2f\x00", 4);

    return writeFile(path, midiFile(track));
}

bool writeLoopingTune(const QString& path)
{
    // Delta time 0, then 0xF1 (a MIDI time code quarter frame, which has no
    // place in a file).
    const QByteArray track("\x00\xf1\x00\x00", 4);
    return writeFile(path, midiFile(track));
}

bool writeScript(const QString& path, const QByteArray& body)
{
    return writeFile(path, "#!/bin/sh\n" + body + "\n") &&
           QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
}

bool writeCrashingHelper(const QString& path)
{
    return writeScript(path, "read request\n"
                             "echo '{\"id\":1,\"canPlay\":true,\"atEnd\":false,\"position\":0,"
                             "\"duration\":300,\"hasVideo\":false}'\n"
                             "read request\n"
                             "kill -SEGV $$");
}

bool writeText(const QString& path)
{
    return writeFile(path, "These are the numbers I would have picked.\n");
}

} // namespace MediaFiles
