/*
 * Creates the registry on the first call and returns that same object afterwards.
 */
#include "platform/services/platform_plugins.h"

PlatformPlugins &PlatformPlugins::instance()
{
    static PlatformPlugins plugins;
    return plugins;
}
