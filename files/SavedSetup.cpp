#include "files/SavedSetup.h"

#include "files/LottoFile.h"

#include <QSettings>
#include <QString>
#include <QVariant>

namespace {

const QString SetupLineValue = QStringLiteral("Zorvex");
const QString MusicValue = QStringLiteral("ZVmusic");

// The user's own store, and nothing else: Qt would otherwise also read the
// organization-wide file and the system-wide ones under XDG_CONFIG_DIRS, whose
// values would count with the user's.
class UserStore : public QSettings
{
public:
    UserStore()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, "Belvane_Works", "Zorvex")
    {
        setFallbacksEnabled(false);
    }
};

// The store is opened for one operation and closed at its end.
QSettings::Status openStatus(QSettings& store)
{
    store.sync();
    return store.status();
}

std::string storeName(const QSettings& store)
{
    return store.fileName().toStdString();
}

// The value's text, the empty text when it is missing, into text; or the error
// when it holds another type, which in the settings file is a list, an
// @ByteArray(...), an @Variant(...) or an @Invalid() value.
std::string readText(const QSettings& store, const QString& name, std::string& text)
{
    text.clear();
    if (!store.contains(name))
        return {};
    const QVariant value = store.value(name);
    if (value.typeId() != QMetaType::QString)
        return "The saved setup value \"" + name.toStdString() + "\" in " + storeName(store) +
               " is not text";
    text = value.toString().toStdString();
    return {};
}

// The error, or the empty text when the value is stored.
std::string writeText(QSettings& store, const QString& name, const std::string& text)
{
    store.setValue(name, QString::fromStdString(text));
    store.sync();
    if (store.status() != QSettings::NoError)
        return "Cannot store the saved setup value \"" + name.toStdString() + "\" in " +
               storeName(store) + ": the write was refused";
    return {};
}

} // namespace

namespace SavedSetup {

std::string StoreSetup(const std::string& setupLine, const std::string& musicFileName)
{
    UserStore store;
    if (std::string error = writeText(store, SetupLineValue, setupLine); !error.empty())
        return error;
    return writeText(store, MusicValue, musicFileName);
}

RestoreResult RestoreSetup(Entry& entry)
{
    UserStore store;
    if (openStatus(store) != QSettings::NoError)
        return {};
    // Values at the top of the store only; groups are not values.
    if (store.childKeys().size() != 2)
        return {};

    // Read into a copy, so that nothing of a partial line or a failed read reaches the entry.
    Entry read = entry;
    std::string line;
    if (std::string error = readText(store, SetupLineValue, line); !error.empty())
        return {RestoreResult::Failed, error};
    std::string date;
    if (LottoFile::readSetupLine(read, line, date) != 6)
        return {};
    std::string music;
    if (std::string error = readText(store, MusicValue, music); !error.empty())
        return {RestoreResult::Failed, error};

    for (SetupValue field : SetupValues)
        entry.setSetupValue(field, read.setupValue(field));
    entry.DrawDate = date;
    entry.MusicFileName = music;
    entry.RefreshPending = true;
    return {RestoreResult::Restored, {}};
}

} // namespace SavedSetup
