/*
 * Builds pages from services looked up afresh at each call, so a page gets what the registry holds
 * at that moment. The lookups use find(), which gives nullptr for a type neither registered nor
 * bound; only the demonstration state uses get(), which throws instead. Pages are made with new,
 * and no pointer to them is kept here.
 */
#include "app/shell/shell_pages.h"

#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/document_viewer_screen.h"
#include "app/demo/annotation_state.h"
#include "app/demo/annotation_test_screen.h"
#include "app/shell/service_registry.h"
#include "platform/services/file_access.h"
#include "platform/services/file_chooser.h"
#include "platform/services/platform_services.h"

ShellPages::ShellPages(ServiceRegistry &registry) : registry_(registry) {}

SettingsScope ShellPages::settings() const
{
    // Can build the settings objects on their first lookup, although this method is const.
    return {registry_.find<LocaleSettings>(), registry_.find<ThemeSettings>()};
}

HomeScreen::Services ShellPages::homeServices() const
{
    return {settings(), registry_.find<PreferencesStore>(), registry_.find<FileChooser>(),
            registry_.find<FileAccess>()};
}

CompareServices ShellPages::compareServices() const
{
    // writeNow is passed as a function, so it is there even when no FileAccess was bound.
    return {settings(), registry_.find<PreferencesStore>(), registry_.find<LinkOpener>(),
            registry_.find<FileChooser>(), &FileAccess::writeNow};
}

HomeScreen *ShellPages::home()
{
    return new HomeScreen(homeServices(), this);
}

ComparisonWorkspace *ShellPages::comparison(const QString &firstFile, const QString &secondFile,
                                            const QString &firstName, const QString &secondName)
{
    return new ComparisonWorkspace(firstFile, secondFile, firstName, secondName, compareServices());
}

QWidget *ShellPages::documentViewer(const QString &file, const QString &fileName,
                                    const QString &title)
{
    return new DocumentViewerScreen(file, fileName, title, compareServices());
}

QWidget *ShellPages::demonstration()
{
    return new AnnotationTestScreen(registry_.get<AnnotationState>(), settings());
}
