#pragma once

#include "app/shell/app_services.h"
#include "platform/services/memory_preferences_store.h"

// The services the shell hands the comparison pages, over in-memory preferences: made once for
// the suite, as start-up makes them once for the run.
inline const AppServices &suiteServices()
{
    static const AppServices services(std::make_shared<MemoryPreferencesStore>());
    return services;
}
