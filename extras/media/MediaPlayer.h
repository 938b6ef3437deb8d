#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QAudioOutput;
class QMediaPlayer;
class QToolButton;
class QVideoWidget;

// A small media player with the buttons Play, Pause and Stop. Every press of a
// button first raises the click handler, which may clear doDefault to skip the
// button's own action. The media backend is made on the first open.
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
    void makeBackend();
    void closeMedium();
    void press(Button which);
    void carryOut(Button which);
    void play();
    void setButtons(bool play, bool pause, bool stop);
    void moveFocus(QObject* from, int step);
    void mediaStatusChanged(int status);

    QString m_fileName;
    ClickHandler m_clickHandler;
    std::array<QToolButton*, 3> m_buttons{};
    bool m_facesMade = false;
    Mode m_mode = Mode::NoMedium;
    bool m_opening = false;

    // Declared so that the player goes before its outputs.
    std::unique_ptr<QVideoWidget> m_videoWindow;
    std::unique_ptr<QAudioOutput> m_audioOutput;
    std::unique_ptr<QMediaPlayer> m_player;
};
