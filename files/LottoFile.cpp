#include "files/LottoFile.h"

#include "files/LottoTokenizer.h"
#include "model/DecimalText.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <algorithm>

namespace {

constexpr std::size_t MaxDateLength = 99;
// The setup line's stand-in for an empty date, so the line always has six fields.
constexpr std::string_view EmptyDateToken = "-";

// The header "%d %d %d %d %d %s\n": each value is stored as soon as it is read.
int readHeader(Entry& entry, LottoTokenizer& in, std::string& date)
{
    int count = 0;
    for (SetupValue field : SetupValues) {
        std::int32_t value = 0;
        if (!in.readInt(value))
            return count;
        entry.setSetupValue(field, value);
        ++count;
    }
    std::string token;
    if (!in.readWord(token, MaxDateLength))
        return count;
    in.skipSpace();
    date = token == EmptyDateToken ? std::string() : token;
    return count + 1;
}

QString qPath(const std::string& path)
{
    return QString::fromStdString(path);
}

std::string saveError(const std::string& path, const QString& reason)
{
    return "Cannot save the lotto file " + path + ": " + reason.toStdString();
}

} // namespace

namespace LottoFile {

std::string setupLine(const Entry& entry)
{
    std::string line;
    for (SetupValue field : SetupValues) {
        line += decimalText(entry.setupValue(field));
        line += ' ';
    }
    // The date never holds white space of its own; if it did, it would split the token.
    line +=
        entry.DrawDate.empty() ? std::string(EmptyDateToken) : Entry::drawDateText(entry.DrawDate);
    return line;
}

std::string lottoText(const Entry& entry)
{
    std::string text = setupLine(entry);
    text += "\r\n";
    const auto [games, draws, mains] = entry.shape();
    text.reserve(text.size() + std::size_t(games) * (std::size_t(draws) * 12 + 2));
    for (int g = 1; g <= games; ++g) {
        for (int s = 1; s <= draws; ++s) {
            text += decimalText(entry.number(s, g));
            text += ' ';
        }
        text += "\r\n";
    }
    return text;
}

int ReadLotto(Entry& entry, std::string_view bytes)
{
    LottoTokenizer in(bytes);
    std::string date;
    const int fields = readHeader(entry, in, date);
    if (fields == 6) {
        entry.DrawDate = date;
        entry.TemplateName.clear();
        entry.RefreshPending = true;
    }

    const auto [games, draws, mains] = entry.shape();
    for (int g = 1; g <= games; ++g) {
        for (int s = 1; s <= draws; ++s) {
            std::int32_t value = 0;
            if (!in.readInt(value))
                return fields; // every later read would fail at the same place
            in.skipSpace();
            entry.number(s, g) = value;
        }
    }
    return fields;
}

int readSetupLine(Entry& entry, std::string_view bytes, std::string& date)
{
    LottoTokenizer in(bytes);
    return readHeader(entry, in, date);
}

SaveResult writeFile(const std::string& path, const Entry& entry)
{
    // Unbuffered, so that a short write shows at once with the system's reason
    // (a buffered short write is lost to commit()).
    QSaveFile file(qPath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, saveError(path, file.errorString())};
    const std::string text = lottoText(entry);
    for (std::size_t done = 0; done < text.size();) {
        const qint64 n = file.write(text.data() + done, qint64(text.size() - done));
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return {false, saveError(path, reason)};
        }
        done += std::size_t(n);
    }
    if (!file.commit())
        return {false, saveError(path, file.errorString())};
    return {true, {}};
}

std::optional<std::string> readFile(const std::string& path)
{
    QFile file(qPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A lotto file is a few kilobytes; a video or a device chosen by mistake is not
    // read without end.
    return file.read(MaxFileBytes).toStdString();
}

} // namespace LottoFile
