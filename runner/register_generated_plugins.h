#pragma once

class PlatformPlugins;

// Registers the six native plug-ins, in this order: device information, file
// chooser, standard directories, preferences, the PDF viewer's native side (the
// engine), link opener.
void RegisterGeneratedPlugins(PlatformPlugins &registry);
