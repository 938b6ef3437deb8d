#include "extras/media/MediaPlayer.h"

#include "files/PlatformError.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVideoWidget>

namespace {

// Typefinding and preroll of a local file take well under a second; this only
// keeps a stuck pipeline from holding the window for ever.
constexpr int OpenTimeoutMs = 15000;

bool isLoaded(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia ||
           status == QMediaPlayer::BufferedMedia;
}

} // namespace

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent)
{
    resize(85, 30);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    struct Face
    {
        const char* name;
        const char* text;
    };
    const std::array<Face, 3> faces{{{"btPlay", "Play"}, {"btPause", "Pause"}, {"btStop", "Stop"}}};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(faces[i].name));
        button->setText(QString::fromLatin1(faces[i].text));
        button->setAccessibleName(button->text());
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(false);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->installEventFilter(this);
        const auto which = static_cast<Button>(i);
        connect(button, &QToolButton::clicked, this, [this, which] { press(which); });
        layout->addWidget(button);
        m_buttons[i] = button;
    }
    setButtons(false, false, false);
}

void MediaPlayer::showEvent(QShowEvent* event)
{
    if (!m_facesMade) {
        m_facesMade = true;
        const std::array<QStyle::StandardPixmap, 3> icons{
            QStyle::SP_MediaPlay, QStyle::SP_MediaPause, QStyle::SP_MediaStop};
        for (int i = 0; i < 3; ++i)
            m_buttons[i]->setIcon(style()->standardIcon(icons[i], nullptr, m_buttons[i]));
    }
    QWidget::showEvent(event);
}

MediaPlayer::~MediaPlayer()
{
    closeMedium();
}

void MediaPlayer::setFileName(const QString& fileName)
{
    m_fileName = fileName;
}

QString MediaPlayer::fileName() const
{
    return m_fileName;
}

void MediaPlayer::setClickHandler(ClickHandler handler)
{
    m_clickHandler = std::move(handler);
}

qint64 MediaPlayer::position() const
{
    return m_player ? m_player->position() : 0;
}

qint64 MediaPlayer::duration() const
{
    return m_player ? m_player->duration() : 0;
}

QAbstractButton* MediaPlayer::button(Button which) const
{
    return m_buttons[which];
}

void MediaPlayer::makeBackend()
{
    if (!m_audioOutput) {
        m_audioOutput = std::make_unique<QAudioOutput>();
        m_videoWindow = std::make_unique<QVideoWidget>();
        m_videoWindow->resize(480, 360);
    }
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_audioOutput.get());
    m_player->setVideoOutput(m_videoWindow.get());
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) { mediaStatusChanged(status); });
}

void MediaPlayer::closeMedium()
{
    m_mode = Mode::NoMedium;
    setButtons(false, false, false);
    if (!m_player)
        return;
    m_videoWindow->hide();
    // A medium that failed may still post errors from its pipeline; a fresh
    // player for every medium keeps them from landing on the next one.
    m_player->stop();
    m_player->setVideoOutput(nullptr);
    m_player->setAudioOutput(nullptr);
    m_player.reset();
}

void MediaPlayer::open()
{
    closeMedium();
    if (m_fileName.isEmpty())
        throw PlatformError("No file name was given to the media player");
    makeBackend();

    // The player keeps its last error across sources, so only what this open
    // reports counts.
    QString error;
    bool failed = false;
    bool timedOut = false;
    QEventLoop loop;
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, &loop,
            [&loop](QMediaPlayer::MediaStatus status) {
                if (isLoaded(status) || status == QMediaPlayer::InvalidMedia)
                    loop.quit();
            });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, &loop,
            [&](QMediaPlayer::Error, const QString& text) {
                if (!failed)
                    error = text;
                failed = true;
                loop.quit();
            });
    QTimer::singleShot(OpenTimeoutMs, &loop, [&] {
        timedOut = true;
        loop.quit();
    });

    m_opening = true;
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(m_fileName).absoluteFilePath()));
    const auto settled = [&] {
        const auto status = m_player->mediaStatus();
        return failed || isLoaded(status) || status == QMediaPlayer::InvalidMedia;
    };
    if (!settled())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_opening = false;

    if (!failed && isLoaded(m_player->mediaStatus())) {
        m_mode = Mode::Stopped;
        setButtons(m_player->isAvailable(), false, false);
        return;
    }

    if (error.isEmpty())
        error = timedOut ? QStringLiteral("Opening %1 took too long").arg(m_fileName)
                         : QStringLiteral("%1 cannot be played").arg(m_fileName);
    closeMedium();
    throw PlatformError(error.toStdString());
}

void MediaPlayer::press(Button which)
{
    if (!m_buttons[which]->isEnabled())
        return;
    bool doDefault = true;
    if (m_clickHandler)
        m_clickHandler(which, doDefault);
    if (doDefault)
        carryOut(which);
}

void MediaPlayer::carryOut(Button which)
{
    // Without a medium the media layer refuses every action; the buttons stay.
    if (m_mode == Mode::NoMedium)
        return;
    switch (which) {
    case btPlay:
        play();
        setButtons(false, true, true);
        break;
    case btPause:
        if (m_mode == Mode::Playing) {
            m_player->pause();
            m_mode = Mode::Paused;
        } else if (m_mode == Mode::Paused) {
            m_player->play();
            m_mode = Mode::Playing;
        } else {
            return;
        }
        setButtons(true, m_buttons[btPause]->isEnabled(), m_buttons[btStop]->isEnabled());
        break;
    case btStop:
        // Held where it is, so that Play goes on from here.
        m_player->pause();
        m_mode = Mode::Stopped;
        setButtons(true, false, false);
        break;
    }
}

void MediaPlayer::play()
{
    const qint64 length = m_player->duration();
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia ||
        (length > 0 && m_player->position() >= length))
        m_player->setPosition(0);
    m_player->play();
    m_mode = Mode::Playing;
    if (m_player->hasVideo()) {
        m_videoWindow->setWindowTitle(QFileInfo(m_fileName).fileName());
        m_videoWindow->show();
        m_videoWindow->raise();
    }
}

void MediaPlayer::mediaStatusChanged(int status)
{
    if (m_opening || m_mode == Mode::NoMedium)
        return;
    if (status == QMediaPlayer::EndOfMedia) {
        m_mode = Mode::Stopped;
        setButtons(true, false, false);
        emit mediumEnded();
    } else if (status == QMediaPlayer::InvalidMedia) {
        // The stream broke while playing: the medium stays, stopped.
        m_mode = Mode::Stopped;
        setButtons(true, false, false);
    }
}

void MediaPlayer::setButtons(bool play, bool pause, bool stop)
{
    m_buttons[btPlay]->setEnabled(play);
    m_buttons[btPause]->setEnabled(pause);
    m_buttons[btStop]->setEnabled(stop);
    // The player is one tab stop: its first enabled button.
    bool tabStopTaken = false;
    for (auto* button : m_buttons) {
        const bool tabStop = button->isEnabled() && !tabStopTaken;
        button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        tabStopTaken = tabStopTaken || tabStop;
    }
}

void MediaPlayer::moveFocus(QObject* from, int step)
{
    int i = 0;
    while (i < 3 && m_buttons[i] != from)
        ++i;
    for (i += step; i >= 0 && i < 3; i += step) {
        if (m_buttons[i]->isEnabled() && m_buttons[i]->isVisible()) {
            m_buttons[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool MediaPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            moveFocus(watched, key->key() == Qt::Key_Left ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
