#include "app/pick/OptionValue.h"

#include "app/pick/PickMessages.h"
#include "model/DecimalText.h"

#include <QCommandLineParser>

namespace OptionValue {

std::optional<long long> integer(const std::string& text, long long min, long long max)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            return std::nullopt;
        v = v * 10 + (text[i] - '0');
        if (v > max - min) // far enough out to stop before overflow
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v < min || v > max)
        return std::nullopt;
    return v;
}

std::string last(const QCommandLineParser& parser, const QString& option)
{
    return PickMessages::bytes(parser.values(option).last());
}

std::string bad(const std::string& option, const std::string& value, const std::string& wanted)
{
    return "bad value '" + value + "' for " + option + " (" + wanted + ")";
}

} // namespace OptionValue
