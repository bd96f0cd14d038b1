#pragma once

struct PlatformServices;

// The desktop's platform services: the file chooser, the preferences, the link opener and
// file access. The engine is started here too, on the thread that owns its root.
PlatformServices desktopServices();
