#pragma once

#include "model/Entry.h"

#include <string>

// The saved setup: the setup line of the last save and the chosen media file,
// in the per-user settings store of organisation "Belvane_Works", application
// "Zorvex" (values "Zorvex" and "ZVmusic").
namespace SavedSetup {

// Writes both values. Throws PlatformError naming the value when a write is refused.
void StoreSetup(const std::string& setupLine, const std::string& musicFileName);

// Reads the store when it holds exactly two values and "Zorvex" yields six
// fields: then sets the setup, DrawDate, MusicFileName and RefreshPending and
// returns true. Otherwise changes nothing and returns false. Throws
// PlatformError naming the value when a value is not text; the entry is then
// left unchanged.
bool RestoreSetup(Entry& entry);

} // namespace SavedSetup
