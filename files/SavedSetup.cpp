#include "files/SavedSetup.h"

#include "files/LottoFile.h"
#include "model/PlatformError.h"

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

// The value's text; the empty text when it is missing. Throws when it holds another
// type, which in the settings file is a list, an @ByteArray(...), an @Variant(...)
// or an @Invalid() value.
std::string readText(const QSettings& store, const QString& name)
{
    if (!store.contains(name))
        return {};
    const QVariant value = store.value(name);
    if (value.typeId() != QMetaType::QString)
        throw PlatformError("The saved setup value \"" + name.toStdString() + "\" in " +
                            storeName(store) + " is not text");
    return value.toString().toStdString();
}

void writeText(QSettings& store, const QString& name, const std::string& text)
{
    store.setValue(name, QString::fromStdString(text));
    store.sync();
    if (store.status() != QSettings::NoError)
        throw PlatformError("Cannot store the saved setup value \"" + name.toStdString() +
                            "\" in " + storeName(store) + ": the write was refused");
}

} // namespace

namespace SavedSetup {

void StoreSetup(const std::string& setupLine, const std::string& musicFileName)
{
    UserStore store;
    writeText(store, SetupLineValue, setupLine);
    writeText(store, MusicValue, musicFileName);
}

bool RestoreSetup(Entry& entry)
{
    UserStore store;
    if (openStatus(store) != QSettings::NoError)
        return false;
    // Values at the top of the store only; groups are not values.
    if (store.childKeys().size() != 2)
        return false;

    // Read into a copy, so that nothing of a partial line or a failed read reaches the entry.
    Entry read = entry;
    std::string date;
    if (LottoFile::readSetupLine(read, readText(store, SetupLineValue), date) != 6)
        return false;
    const std::string music = readText(store, MusicValue);

    for (SetupValue field : SetupValues)
        entry.setSetupValue(field, read.setupValue(field));
    entry.DrawDate = date;
    entry.MusicFileName = music;
    entry.RefreshPending = true;
    return true;
}

} // namespace SavedSetup
