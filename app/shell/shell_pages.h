#pragma once

#include "app/compare/workspace/compare_services.h"
#include "app/home/home_pages.h"
#include "app/home/home_screen.h"

class ServiceRegistry;

// The pages of the application, each built with the services it needs from the registry: the
// home screen, and what it opens (the comparison, the document viewer, the demonstration
// screen). The one place besides start-up that reads the registry.
class ShellPages : public HomePages
{
public:
    explicit ShellPages(ServiceRegistry &registry);

    HomeScreen *home();
    ComparisonWorkspace *comparison(const QString &firstFile, const QString &secondFile,
                                    const QString &firstName, const QString &secondName) override;
    QWidget *documentViewer(const QString &file, const QString &fileName,
                            const QString &title) override;
    QWidget *demonstration() override;

    SettingsScope settings() const;
    HomeScreen::Services homeServices() const;
    CompareServices compareServices() const;

private:
    ServiceRegistry &registry_;
};
