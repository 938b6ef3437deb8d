#pragma once

#include "model/Entry.h"

// An entry of the largest shape, 60 games by 20 numbers, with an empty table.
inline Entry fullEntry(std::int32_t range, std::int32_t independent, const char* date)
{
    Entry e;
    e.GamesPerEntry = Entry::MaxGames;
    e.DrawsPerGame = Entry::MaxDraws;
    e.NumberRange = range;
    e.IndependentDraws = independent;
    e.DrawDate = date;
    return e;
}
