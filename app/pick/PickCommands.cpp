#include "app/pick/PickCommands.h"

#include "app/pick/GridText.h"
#include "files/LottoFile.h"
#include "files/SavedSetup.h"
#include "model/DecimalText.h"
#include "model/DrawClock.h"
#include "model/PlatformError.h"

#include <QFile>
#include <QSaveFile>
#include <ostream>

namespace PickCommands {
namespace {

std::string rendered(Entry& entry, PickOptions::Format format)
{
    return format == PickOptions::Lot ? LottoFile::lottoText(entry) : gridText(entry);
}

// Writes through a temporary file beside the target; the target is replaced
// only when every byte is written.
LottoFile::SaveResult writeAtomically(const std::string& path, const std::string& bytes)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return {false, "cannot write " + path + ": " + file.errorString().toStdString()};
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        return {false, "cannot write " + path + ": " + reason};
    }
    if (!file.commit())
        return {false, "cannot write " + path + ": " + file.errorString().toStdString()};
    return {true, {}};
}

int writeOut(Entry& entry, const PickOptions& options, std::ostream& out, std::ostream& err)
{
    if (!options.output) {
        out << rendered(entry, options.format);
        out.flush();
        return out ? 0 : 1;
    }
    const LottoFile::SaveResult result = options.format == PickOptions::Lot
                                             ? LottoFile::writeFile(*options.output, entry)
                                             : writeAtomically(*options.output, gridText(entry));
    if (!result.ok) {
        err << "zorvex-pick: " << result.error << '\n';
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
    QFile file(QString::fromStdString(options.file));
    if (!file.open(QIODevice::ReadOnly)) {
        err << "zorvex-pick: cannot open " << options.file << ": "
            << file.errorString().toStdString() << '\n';
        return 1;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        err << "zorvex-pick: cannot read " << options.file << ": "
            << file.errorString().toStdString() << '\n';
        return 1;
    }
    file.close();

    Entry entry;
    if (LottoFile::ReadLotto(entry, std::string_view(bytes.constData(), bytes.size())) < 6) {
        err << "zorvex-pick: " << options.file << " is not a lotto file\n";
        return 1;
    }
    return writeOut(entry, options, out, err);
}

} // namespace PickCommands
