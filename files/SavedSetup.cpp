#include "files/SavedSetup.h"

namespace SavedSetup {
void StoreSetup(const std::string&, const std::string&) {}
bool RestoreSetup(Entry&) { return false; }
} // namespace SavedSetup
