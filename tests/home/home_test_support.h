/*
 * Sets up the process-wide ServiceRegistry for a test, with scripted answers in place of a file
 * dialog. The fixture lets AppStartup register its services over the in-memory preferences, and
 * only then binds the chooser and file access. It keeps shared pointers to the store and the
 * chooser, so a test can queue answers or look at saved values while the code under test uses the
 * same objects. Since the registry is a singleton and the destructor clears it, two fixtures must
 * not be alive at once.
 */
#pragma once

#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/settings/locale_settings.h"
#include "app/settings/theme_settings.h"
#include "app/shell/app_root.h"
#include "app/shell/app_startup.h"
#include "app/shell/service_registry.h"
#include "platform/services/file_access.h"
#include "platform/services/file_chooser.h"
#include "platform/services/memory_preferences_store.h"

#include <QList>
#include <QTimer>
#include <memory>

// A file chooser that answers with what the test queued, after the call returned
// (as the desktop's dialog does); an empty queue answers "cancelled".
class ScriptedFileChooser : public FileChooser
{
public:
    QList<Result> answers;
    int calls = 0;
    QStringList lastExtensions;

    void pick(const QString &path, const QString &name)
    {
        answers.append(Result{{PickedFile{path, name}}, {}});
    }
    void cancel() { answers.append(Result{}); }
    void fail(const QString &error) { answers.append(Result{{}, error}); }

    void pickFile(QWidget *, const QStringList &extensions, Done done) override
    {
        ++calls;
        lastExtensions = extensions;
        // Taken now and captured by value, so answers queued before the timer fires don't alter
        // this one. Delivery needs a running event loop.
        const Result answer = answers.isEmpty() ? Result{} : answers.takeFirst();
        QTimer::singleShot(0, [done, answer] { done(answer); });
    }
};

// A fresh registry over in-memory preferences, the scripted chooser, the local file access and
// English texts.
struct ServicesFixture
{
    std::shared_ptr<MemoryPreferencesStore> prefs = std::make_shared<MemoryPreferencesStore>();
    std::shared_ptr<ScriptedFileChooser> chooser = std::make_shared<ScriptedFileChooser>();

    explicit ServicesFixture(const QVariantMap &stored = {})
    {
        // Filled before registration, so a service that reads its preferences while being set up
        // finds these values.
        for (auto it = stored.begin(); it != stored.end(); ++it)
            prefs->values.insert(it.key(), it.value());
        ServiceRegistry::instance().clear();
        AppStartup::registerServices(ServiceRegistry::instance(), prefs);
        ServiceRegistry::instance().bind<FileChooser>(chooser);
        ServiceRegistry::instance().bind<FileAccess>(std::make_shared<FileAccess>());
        AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    }
    ~ServicesFixture() { ServiceRegistry::instance().clear(); }

    static std::shared_ptr<LocaleSettings> locale()
    {
        return ServiceRegistry::instance().get<LocaleSettings>();
    }
    static std::shared_ptr<ThemeSettings> theme()
    {
        return ServiceRegistry::instance().get<ThemeSettings>();
    }
};
