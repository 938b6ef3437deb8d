#pragma once

#include "model/Entry.h"

#include <string>

// The saved setup: the setup line of the last save and the chosen media file,
// in the per-user settings store of organisation "Belvane_Works", application
// "Zorvex" (values "Zorvex" and "ZVmusic").
namespace SavedSetup {

// Writes both values. Returns the error naming the value when a write is
// refused, the empty text when both are stored.
[[nodiscard]] std::string StoreSetup(const std::string& setupLine,
                                     const std::string& musicFileName);

struct RestoreResult
{
    enum Status
    {
        NotStored, // no saved setup, or not a whole one: the start values apply
        Restored,
        Failed, // a value is not text: the error names it
    };
    Status status = NotStored;
    std::string error;
};

// Reads the store when it holds exactly two values and "Zorvex" yields six
// fields: then sets the setup, DrawDate, MusicFileName and RefreshPending and
// returns Restored. Otherwise changes nothing and returns NotStored, or Failed
// with the error naming the value when a value is not text.
[[nodiscard]] RestoreResult RestoreSetup(Entry& entry);

} // namespace SavedSetup
