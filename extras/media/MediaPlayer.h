#pragma once

#include <QWidget>

#include <functional>

// A small media player with the buttons Play, Pause and Stop. Every press of a
// button first raises the click handler, which may clear doDefault to skip the
// button's own action. The media backend is made on the first open.
class MediaPlayer : public QWidget
{
    Q_OBJECT

public:
    enum Button { btPlay, btPause, btStop };
    using ClickHandler = std::function<void(Button button, bool& doDefault)>;

    explicit MediaPlayer(QWidget* parent = nullptr);
    ~MediaPlayer() override;

    void setFileName(const QString& fileName);
    QString fileName() const;

    // Closes any open medium, then opens FileName and waits until it is loaded.
    // Throws PlatformError with the media layer's text when it cannot be opened;
    // the player then holds no medium and all its buttons are disabled.
    void open();

    void setClickHandler(ClickHandler handler);
};
