#include "extras/media/MediaEngineLoader.h"

#include "extras/media/MediaEngine.h"
#include "model/PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

MediaEngineLoader::MediaEngineLoader() : m_searchPath(defaultSearchPath()) {}

void MediaEngineLoader::setSearchPath(const QStringList& directories)
{
    m_searchPath = directories;
}

QString MediaEngineLoader::moduleFileName()
{
    return QStringLiteral(ZORVEX_MEDIA_ENGINE_FILE);
}

QStringList MediaEngineLoader::defaultSearchPath()
{
    const QString installed = QStringLiteral(ZORVEX_MEDIA_ENGINE_INSTALL_DIR);
    QStringList path;
    if (QDir::isAbsolutePath(installed))
        path << installed;
    else if (QCoreApplication::instance())
        path << QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../" + installed);
    path << QStringLiteral(ZORVEX_MEDIA_ENGINE_BUILD_DIR);
    return path;
}

std::unique_ptr<MediaEngine> MediaEngineLoader::makeEngine() const
{
    QStringList failures;
    for (const QString& directory : m_searchPath) {
        const QString file = QDir(directory).filePath(moduleFileName());
        // QLibrary would try other names too and report the last of them.
        if (!QFileInfo::exists(file)) {
            failures << QStringLiteral("%1 is not there").arg(file);
            continue;
        }
        QLibrary module(file);
        if (!module.load()) {
            failures << module.errorString();
            continue;
        }
        const auto factory =
            reinterpret_cast<MediaEngineFactory>(module.resolve(MediaEngineFactoryName));
        if (!factory) {
            failures << QStringLiteral("%1 has no %2")
                            .arg(module.fileName(), QLatin1String(MediaEngineFactoryName));
            module.unload();
            continue;
        }
        if (MediaEngine* engine = factory())
            return std::unique_ptr<MediaEngine>(engine);
        failures << QStringLiteral("%1 made no engine").arg(module.fileName());
    }
    if (failures.isEmpty())
        failures << QStringLiteral("no directory to look in");
    const QString text = QStringLiteral("The media engine %1 cannot be loaded: %2")
                             .arg(moduleFileName(), failures.join(QStringLiteral("; ")));
    throw PlatformError(text.toStdString());
}
