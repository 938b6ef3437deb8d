#pragma once

#include "extras/media/MediaEngine.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

// The media engine over Qt Multimedia, run in the zorvex-media helper process: a
// QMediaPlayer with a QAudioOutput, and a QVideoWidget in a top-level window of
// its own for videos.
class MultimediaEngine : public MediaEngine
{
public:
    MultimediaEngine();
    ~MultimediaEngine() override;

    QString open(const QString& path, int timeoutMs) override;
    void close() override;

    bool canPlay() override;
    bool atEnd() override;
    void play() override;
    void pause() override;
    void setPosition(qint64 position) override;
    qint64 position() override;
    qint64 duration() override;

    bool hasVideo() override;
    void showVideo(const QString& title) override;

    void setEventHandler(EventHandler handler) override;

private:
    void makePlayer();
    void mediaStatusChanged(int status);

    EventHandler m_eventHandler;
    bool m_opening = false;
    bool m_loaded = false;

    // Declared so that the player goes before its outputs.
    std::unique_ptr<QVideoWidget> m_videoWindow;
    std::unique_ptr<QAudioOutput> m_audioOutput;
    std::unique_ptr<QMediaPlayer> m_player;
};
