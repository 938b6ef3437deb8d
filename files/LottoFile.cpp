#include "files/LottoFile.h"

namespace LottoFile {
std::string setupLine(const Entry&) { return {}; }
std::string lottoText(const Entry&) { return {}; }
int ReadLotto(Entry&, std::string_view) { return 0; }
int readSetupLine(Entry&, std::string_view, std::string&) { return 0; }
SaveResult writeFile(const std::string&, const Entry&) { return {}; }
std::optional<std::string> readFile(const std::string&) { return std::nullopt; }
} // namespace LottoFile
