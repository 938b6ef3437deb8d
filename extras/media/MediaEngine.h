#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// What the media player needs of the media layer. The window's side is
// HelperMediaEngine, which drives the engine over Qt Multimedia in the
// zorvex-media helper process.
class MediaEngine
{
public:
    enum class Event
    {
        // The medium has played to its end.
        Ended,
        // The stream broke while playing.
        Broken,
        // The engine itself broke down (it stopped answering or ended): the
        // medium is gone, and the text says why.
        Failed
    };
    using EventHandler = std::function<void(Event event, const QString& text)>;

    virtual ~MediaEngine() = default;

    // Closes any open medium, then opens the file and waits at most timeoutMs
    // until it is loaded. Returns an empty text when it is, otherwise the media
    // layer's description of the failure; the engine then holds no medium.
    virtual QString open(const QString& path, int timeoutMs) = 0;
    // Stops and lets go of the medium; its video window goes away.
    virtual void close() = 0;

    // Whether the medium can be played on this machine.
    virtual bool canPlay() = 0;
    // Whether the position stands at the end of the medium.
    virtual bool atEnd() = 0;
    virtual void play() = 0;
    // Holds the medium where it is; play() goes on from there.
    virtual void pause() = 0;
    // Position and length in milliseconds; 0 without a medium.
    virtual void setPosition(qint64 position) = 0;
    virtual qint64 position() = 0;
    virtual qint64 duration() = 0;

    virtual bool hasVideo() = 0;
    // Shows the video in a window of its own with the given title.
    virtual void showVideo(const QString& title) = 0;

    // Called on the GUI thread; never during open().
    virtual void setEventHandler(EventHandler handler) = 0;
};
