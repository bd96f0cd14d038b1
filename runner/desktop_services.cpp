/*
 * Starts the PDF engine, then fills the set of services the application uses, each held through a
 * shared pointer, and returns it to the caller by value.
 */
#include "runner/desktop_services.h"

#include "platform/pdf/pdf_document.h"
#include "platform/services/file_chooser.h"
#include "platform/services/platform_services.h"

PlatformServices desktopServices()
{
    tandrel::pdf::initEngine();
    PlatformServices services;
    services.fileChooser = std::make_shared<DialogFileChooser>();
    services.preferences = std::make_shared<PreferencesProvider>();
    services.linkOpener = std::make_shared<LinkOpener>();
    services.fileAccess = std::make_shared<FileAccess>();
    return services;
}
