#pragma once

#include <QSettings>
#include <QStringList>
#include <QVariant>

// The program's saved setup store, for tests that run under a temporary
// XDG_CONFIG_HOME (see ConfigHomeTestMain.h).
inline QSettings savedSetupStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Belvane_Works", "Zorvex");
}

inline void clearSavedSetup()
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Belvane_Works", "Zorvex");
    store.clear();
    store.sync();
}

inline void writeSavedSetup(const QVariant& setup, const QVariant& music)
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Belvane_Works", "Zorvex");
    store.clear();
    store.setValue("Zorvex", setup);
    store.setValue("ZVmusic", music);
    store.sync();
}

inline QStringList savedSetupKeys()
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Belvane_Works", "Zorvex");
    store.sync();
    return store.allKeys();
}
