#include "extras/media/engine/QtMediaEngine.h"

// Looked up by name when the module is loaded.
extern "C" Q_DECL_EXPORT MediaEngine* zorvex_create_media_engine()
{
    return new QtMediaEngine;
}
