#include "extras/media/MediaPlayer.h"

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent) {}
MediaPlayer::~MediaPlayer() = default;
void MediaPlayer::setFileName(const QString&) {}
QString MediaPlayer::fileName() const { return {}; }
void MediaPlayer::open() {}
void MediaPlayer::setClickHandler(ClickHandler) {}
