#include "app/pick/PickOptions.h"

#include "model/DecimalText.h"

#include <limits>

namespace {

// Optional sign, then decimal digits only; false when the value does not fit.
bool parseInteger(const std::string& text, long long min, long long max, long long& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            return false;
        v = v * 10 + (text[i] - '0');
        if (v > max - min) // far enough out to stop before overflow
            return false;
    }
    if (negative)
        v = -v;
    if (v < min || v > max)
        return false;
    value = v;
    return true;
}

struct ValueOption
{
    const char* name;
    SetupValue field;
};

constexpr ValueOption valueOptions[] = {
    {"--games", SetupValue::Games},
    {"--draws", SetupValue::Draws},
    {"--range", SetupValue::Range},
    {"--independent", SetupValue::Independent},
    {"--supplementary", SetupValue::Supplementary},
};

std::string badValue(const std::string& option, const std::string& value, const char* wanted)
{
    return "zorvex-pick: bad value '" + value + "' for " + option + " (" + wanted + ")";
}

} // namespace

std::string PickOptions::usage()
{
    return "Usage:\n"
           "  zorvex-pick draw [--template powerball|tattslotto] [--games N] [--draws N]\n"
           "                   [--range N] [--independent N] [--supplementary N]\n"
           "                   [--seed N] [--date TEXT] [--format grid|lot] [--output FILE]\n"
           "  zorvex-pick show FILE [--format grid|lot]\n"
           "  zorvex-pick --help\n"
           "\n"
           "draw  draws every game of an entry. It starts from the setup of the last save\n"
           "      (read only) or from the start values; --template applies a template, the\n"
           "      value options then set games per entry (0-60), draws per game (0-20),\n"
           "      the range of numbers, independent draws (0 or more) and supplementary\n"
           "      numbers as given.\n"
           "      --seed N     the generator's seed, 0 to 4294967295 (default: the UTC time\n"
           "                   of day in milliseconds)\n"
           "      --date TEXT  the date of the draw (default: today's short date)\n"
           "show  reads the lotto file FILE and prints it.\n"
           "\n"
           "--format grid  the grid, one line per row, cells separated by a tab (default)\n"
           "--format lot   the entry as a lotto file\n"
           "--output FILE  write to FILE (replaced only once complete) instead of printing\n";
}

PickOptions::Result PickOptions::parse(const std::vector<std::string>& args)
{
    Result r;
    PickOptions& o = r.options;

    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            o.command = Help;
            return r;
        }
    }
    if (args.empty()) {
        r.error = "zorvex-pick: no command given (draw or show; see --help)";
        return r;
    }
    if (args[0] == "draw") {
        o.command = Draw;
    } else if (args[0] == "show") {
        o.command = Show;
    } else {
        r.error = "zorvex-pick: unknown command '" + args[0] + "' (draw or show; see --help)";
        return r;
    }

    bool haveFile = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (name.rfind("--", 0) == 0) {
            const auto eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        } else if (o.command == Show && !haveFile) {
            o.file = name;
            haveFile = true;
            continue;
        } else {
            r.error = "zorvex-pick: unexpected argument '" + name + "'";
            return r;
        }

        const bool drawOnly = name != "--format";
        bool known = name == "--format" || name == "--template" || name == "--seed" ||
                     name == "--date" || name == "--output";
        for (const ValueOption& v : valueOptions)
            known = known || name == v.name;
        if (!known || (drawOnly && o.command != Draw)) {
            r.error = "zorvex-pick: unknown option '" + name + "' for " + args[0];
            return r;
        }

        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            r.error = "zorvex-pick: " + name + " needs a value";
            return r;
        }

        if (name == "--format") {
            if (value == "grid")
                o.format = Grid;
            else if (value == "lot")
                o.format = Lot;
            else {
                r.error = badValue(name, value, "grid or lot");
                return r;
            }
        } else if (name == "--template") {
            if (value == "powerball")
                o.templateId = Template::PowerBall;
            else if (value == "tattslotto")
                o.templateId = Template::Tattslotto;
            else {
                r.error = badValue(name, value, "powerball or tattslotto");
                return r;
            }
        } else if (name == "--seed") {
            long long seed = 0;
            if (!parseInteger(value, 0, std::numeric_limits<std::uint32_t>::max(), seed)) {
                r.error = badValue(name, value, "an integer from 0 to 4294967295");
                return r;
            }
            o.seed = static_cast<std::uint32_t>(seed);
        } else if (name == "--date") {
            o.date = value;
        } else if (name == "--output") {
            if (value.empty()) {
                r.error = badValue(name, value, "a file name");
                return r;
            }
            o.output = value;
        } else {
            for (const ValueOption& v : valueOptions) {
                if (name != v.name)
                    continue;
                long long n = 0;
                if (!parseInteger(value, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max(), n)) {
                    r.error = badValue(name, value, "a 32-bit integer");
                    return r;
                }
                o.values.emplace_back(v.field, static_cast<std::int32_t>(n));
            }
        }
    }

    if (o.command == Show && !haveFile)
        r.error = "zorvex-pick: show needs a FILE";
    return r;
}
