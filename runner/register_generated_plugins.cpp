/*
 * Builds the native plug-ins and hands them to the registry, which the lookup names tie to their
 * objects.
 */
#include "runner/register_generated_plugins.h"

#include "platform/pdf/pdf_document.h"
#include "platform/services/file_chooser.h"
#include "platform/services/platform_plugins.h"
#include "platform/services/platform_services.h"

void RegisterGeneratedPlugins(PlatformPlugins &registry)
{
    registry.add(PluginNames::DeviceInformation, std::make_shared<DeviceInformation>());
    // The explicit type registers the dialog-based chooser as a plain FileChooser pointer.
    registry.add<FileChooser>(PluginNames::FileChooser, std::make_shared<DialogFileChooser>());
    registry.add(PluginNames::StandardDirectories, std::make_shared<StandardDirectories>());
    registry.add(PluginNames::Preferences, std::make_shared<PreferencesProvider>());
    // The viewer takes the engine's start-up as a callback and is initialised before the registry
    // gets it.
    auto pdfViewer = std::make_shared<PdfViewerNative>([] { tandrel::pdf::initEngine(); });
    pdfViewer->initialise();
    registry.add(PluginNames::PdfViewer, pdfViewer);
    registry.add(PluginNames::LinkOpener, std::make_shared<LinkOpener>());
}
