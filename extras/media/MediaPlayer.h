#pragma once

#include "extras/media/MediaEngine.h"
#include "extras/media/MediaEngineLoader.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QToolButton;

// A small media player with the buttons Play, Pause and Stop. Every press of a
// button first raises the click handler, which may clear doDefault to skip the
// button's own action. The media engine is loaded on the first open.
class MediaPlayer : public QWidget
{
    Q_OBJECT

public:
    enum Button
    {
        btPlay,
        btPause,
        btStop
    };
    using ClickHandler = std::function<void(Button button, bool& doDefault)>;

    // What the player holds and does with it.
    enum class Mode
    {
        NoMedium,
        Stopped,
        Playing,
        Paused
    };

    explicit MediaPlayer(QWidget* parent = nullptr);
    ~MediaPlayer() override;

    void setFileName(const QString& fileName);
    QString fileName() const;

    // Closes any open medium, then opens FileName and waits until it is loaded.
    // Throws PlatformError with the media layer's text when it cannot be opened;
    // the player then holds no medium and all its buttons are disabled.
    void open();

    void setClickHandler(ClickHandler handler);

    // Where open() looks for the media engine module when it first needs it.
    void setEngineSearchPath(const QStringList& directories);

    Mode mode() const { return m_mode; }
    // Position and length of the medium in milliseconds; 0 without one.
    qint64 position() const;
    qint64 duration() const;
    QAbstractButton* button(Button which) const;

signals:
    // The medium has played to its end; the buttons are already set.
    void mediumEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The button faces come from the icon theme, which is slow to search: only
    // once the player is first shown, not while the window is built.
    void showEvent(QShowEvent* event) override;

private:
    void makeEngine();
    void closeMedium();
    void press(Button which);
    void carryOut(Button which);
    void play();
    void setButtons(bool play, bool pause, bool stop);
    void moveFocus(QObject* from, int step);
    void engineEvent(MediaEngine::Event event);

    QString m_fileName;
    ClickHandler m_clickHandler;
    std::array<QToolButton*, 3> m_buttons{};
    bool m_facesMade = false;
    bool m_focusHeld = false; // a button had the focus when all were disabled
    Mode m_mode = Mode::NoMedium;
    MediaEngineLoader m_engineLoader;
    std::unique_ptr<MediaEngine> m_engine;
};
