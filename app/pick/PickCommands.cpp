#include "app/pick/PickCommands.h"

#include "app/pick/GridText.h"
#include "files/FileInput.h"
#include "files/FileOutput.h"
#include "files/LottoFile.h"
#include "files/SavedSetup.h"
#include "model/DecimalText.h"
#include "model/DrawClock.h"
#include "model/PlatformError.h"

#include <ostream>

namespace PickCommands {
namespace {

std::string rendered(Entry& entry, PickOptions::Format format)
{
    return format == PickOptions::Lot ? LottoFile::lottoText(entry) : gridText(entry);
}

int writeOut(Entry& entry, const PickOptions& options, std::ostream& out, std::ostream& err)
{
    if (!options.output) {
        out << rendered(entry, options.format);
        out.flush();
        return out ? 0 : 1;
    }
    const FileOutput::Result written = FileOutput::write(
        *options.output, rendered(entry, options.format), FileOutput::Target::AnyNode);
    if (!written.ok) {
        err << "zorvex-pick: cannot write " << *options.output << ": " << written.reason << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const PickOptions::Result parsed = PickOptions::parse(args);
    if (!parsed.error.empty()) {
        err << parsed.error << '\n';
        return 2;
    }
    switch (parsed.options.command) {
    case PickOptions::Help:
        out << PickOptions::usage();
        return 0;
    case PickOptions::Draw:
        return draw(parsed.options, out, err);
    case PickOptions::Show:
        return show(parsed.options, out, err);
    }
    return 2;
}

int draw(const PickOptions& options, std::ostream& out, std::ostream& err)
{
    Entry entry;
    try {
        if (!SavedSetup::RestoreSetup(entry))
            entry.applyStartValues();
    } catch (const PlatformError& e) {
        err << "zorvex-pick: " << e.what() << '\n';
        return 1;
    }

    if (options.templateId)
        entry.applyTemplate(*options.templateId);
    for (const auto& [field, value] : options.values)
        entry.setSetupValue(field, value);

    const std::uint32_t seed = options.seed ? *options.seed : DrawClock::timeOfDaySeed();
    const std::string date = options.date ? *options.date : DrawClock::todayShortDate();
    if (!entry.draw(seed, date)) {
        err << "zorvex-pick: nothing drawn: the range of numbers is "
            << decimalText(entry.NumberRange) << ", below 1\n";
        return 1;
    }
    return writeOut(entry, options, out, err);
}

int show(const PickOptions& options, std::ostream& out, std::ostream& err)
{
    const FileInput::Result read = FileInput::read(options.file, FileInput::Accept::Streams);
    if (read.status != FileInput::Result::Read) {
        err << "zorvex-pick: cannot "
            << (read.status == FileInput::Result::ReadFailed ? "read " : "open ") << options.file
            << ": " << read.reason << '\n';
        return 1;
    }

    Entry entry;
    if (LottoFile::ReadLotto(entry, read.bytes) < 6) {
        err << "zorvex-pick: " << options.file << " is not a lotto file\n";
        return 1;
    }
    return writeOut(entry, options, out, err);
}

} // namespace PickCommands
