#pragma once

#include <QStringList>
#include <memory>

class MediaEngine;

// Finds the media engine module, loads it and makes an engine from it.
class MediaEngineLoader
{
public:
    // Searches next to the installed program first, then in the build tree.
    MediaEngineLoader();

    void setSearchPath(const QStringList& directories);
    QStringList searchPath() const { return m_searchPath; }

    // Loads the module from the first directory of the search path that holds
    // one that loads. Throws PlatformError naming the module and why it could
    // not be loaded. The module stays loaded for the rest of the run.
    std::unique_ptr<MediaEngine> makeEngine() const;

    static QStringList defaultSearchPath();
    static QString moduleFileName();

private:
    QStringList m_searchPath;
};
