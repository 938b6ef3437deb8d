#include "extras/media/MusicAccompaniment.h"

MusicAccompaniment::MusicAccompaniment(Entry& entry, MediaPlayer& player, QLabel& label,
                                       FileDialog& musicDialog)
    : m_entry(entry), m_player(player), m_label(label), m_musicDialog(musicDialog)
{
}
void MusicAccompaniment::chooseMusic() {}
void MusicAccompaniment::loadMusic() {}
