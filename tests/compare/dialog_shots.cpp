/*
 * Renders the comparison's dialogs to PNG images, in English and German and in the light and dark
 * theme. The services are registered once; each pass then loads the strings and applies palette
 * and style sheet before it builds the dialogs. Each dialog is shown, given a moment, grabbed and
 * saved into the folder named by the first argument. Four dialog states in four combinations make
 * sixteen images.
 */
#include "app/compare/clear_annotations_dialog.h"
#include "app/compare/comment_dialog.h"
#include "app/compare/unsaved_changes_dialog.h"
#include "app/core/app_localizations.h"
#include "app/core/app_startup.h"
#include "app/core/app_strings.h"
#include "app/core/service_registry.h"
#include "app/settings/theme_settings.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/material_style.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppStartup::registerServices(ServiceRegistry::instance(), std::make_shared<MemoryPreferencesStore>());
    const QString out = argv[1];
    for (const char *lang : {"en", "de"}) {
        AppStrings::init(AppLocalizations::load(QString::fromLatin1(lang)));
        for (bool dark : {false, true}) {
            auto settings = ServiceRegistry::instance().get<ThemeSettings>();
            const MaterialTheme theme = dark ? settings->darkTheme() : settings->lightTheme();
            QApplication::setPalette(theme.palette());
            qApp->setStyleSheet(theme.styleSheet());
            // Keeps the passes from overwriting each other: German and dark give "-de-dark.png",
            // so the first image becomes "comment-de-dark.png".
            const QString suffix = QStringLiteral("-%1-%2.png").arg(lang, dark ? "dark" : "light");
            CommentDialog comment(QStringLiteral("Quarterly report with a rather long file name.pdf"), 3);
            comment.textField()->setPlainText(QStringLiteral("Check this figure"));
            comment.colorButton(2)->click();
            comment.show();
            // Runs the event loop, so pending layout and paint events are handled before the grab.
            QTest::qWait(50);
            comment.grab().save(out + "/comment" + suffix);
            CommentDialog empty(QStringLiteral("a.pdf"), 1);
            empty.show();
            QTest::qWait(50);
            empty.grab().save(out + "/comment-empty" + suffix);
            ClearAnnotationsDialog clear(QStringLiteral("first.pdf"), QStringLiteral("second.pdf"));
            clear.show();
            QTest::qWait(50);
            clear.grab().save(out + "/clear" + suffix);
            UnsavedChangesDialog unsaved;
            unsaved.show();
            QTest::qWait(50);
            unsaved.grab().save(out + "/unsaved" + suffix);
        }
    }
    return 0;
}
