// tandrel-bench shots A.pdf B.pdf OUTDIR [--width PX] [--height PX]: pictures of the real
// comparison workspace (offscreen) with the differences switched on, once every changed area
// is known, at the first changed area (F3), in the light and the dark theme:
// OUTDIR/areas-light.png and OUTDIR/areas-dark.png, and the same place in the overlay view
// (overlay-light.png, overlay-dark.png).
#include "app/shell/app_services.h"
#include "bench_commands.h"

#include "app/compare/differences/overlay_view.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/settings/theme_settings.h"
#include "app/shell/app_startup.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/material_style.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace tandrel::bench {

namespace {

// Runs the event loop until `done` holds or `limitMs` passed; returns whether it held.
template <class Predicate> bool spinUntil(Predicate done, int limitMs)
{
    // Both limits are checked only between batches of events, so one slow handler can carry the
    // wait past limitMs. A predicate that already holds returns without processing events.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met by the last batch still counts even when the time ran
    // out during it.
    return done();
}

} // namespace

// Runs the whole sequence once per theme: load, compare, go to the first changed area, grab,
// switch to the overlay, grab again. Returns 2 for wrong usage, 1 when the documents do not load,
// otherwise 0.
static int runShots(const QStringList &args)
{
    QStringList positional;
    int width = 1400, height = 900;
    for (int i = 0; i < args.size(); ++i) {
        // An option in last place has no value and counts as positional: "A.pdf B.pdf out --width"
        // gives four positionals and ends in the usage text.
        if (args[i] == QLatin1String("--width") && i + 1 < args.size())
            width = args[++i].toInt();
        else if (args[i] == QLatin1String("--height") && i + 1 < args.size())
            height = args[++i].toInt();
        else
            positional.append(args[i]);
    }
    if (positional.size() != 3) {
        std::fprintf(stderr, "usage: tandrel-bench shots A.pdf B.pdf OUTDIR [--width PX] "
                             "[--height PX]\n");
        return 2;
    }
    // Creates missing parent folders too; saving a picture would not create them.
    QDir().mkpath(positional[2]);
    const AppServices services(std::make_shared<MemoryPreferencesStore>());
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));

    // Each theme gets a workspace of its own, so the documents are loaded and compared again in
    // the second pass.
    for (const bool dark : {false, true}) {
        const auto theme = services.settings().theme();
        const MaterialTheme look = dark ? theme->darkTheme() : theme->lightTheme();
        // Palette and style sheet apply to the whole application and are set before the workspace
        // is built, so its widgets start out in this theme.
        QApplication::setPalette(look.palette());
        qApp->setStyleSheet(look.styleSheet());

        ComparisonWorkspace workspace(positional[0], positional[1],
                                      QFileInfo(positional[0]).fileName(),
                                      QFileInfo(positional[1]).fileName(), services.compare());
        workspace.resize(width, height);
        workspace.show();
        WorkspaceDifferences *differences = workspace.differences();
        // Keeps the flash brief enough to be over within the fixed wait before the picture.
        differences->setFlashInterval(1);
        if (!spinUntil(
                [&] {
                    return workspace.firstController()->isLoaded() &&
                           workspace.secondController()->isLoaded();
                },
                30000)) {
            printResult(QStringLiteral("shots: the documents did not load"));
            return 1;
        }
        differences->setEnabled(true);
        // A result can be there while areas are still being compared, so both conditions are
        // needed. After ten minutes the run goes on with what has been found by then.
        spinUntil([&] { return differences->result() && !differences->state().comparingAreas; },
                  600000);
        // Stops at the first changed area in list order; without one, the view stays where it is.
        for (int i = 0; i < differences->count(); ++i) {
            if (differences->differences()[i].kind == diff::DifferenceKind::ChangedArea) {
                differences->goTo(i);
                break;
            }
        }
        // The flash ends and the pages are drawn.
        spinUntil([] { return false; }, 2000);
        const QString path = QDir(positional[2])
                                 .filePath(dark ? QStringLiteral("areas-dark.png")
                                                : QStringLiteral("areas-light.png"));
        const bool saved = workspace.grab().save(path);
        std::fprintf(stderr, "%s: %d differences%s\n", qPrintable(path), differences->count(),
                     saved ? "" : " (not saved)");

        // The same place in the overlay view.
        OverlayView *overlay = workspace.overlayView();
        // The overlay is switched on through its own button, and its picture arrives later, hence
        // the wait for a non-null one.
        overlay->toggleButton()->click();
        spinUntil([&] { return !overlay->picture().isNull(); }, 30000);
        // Half a second more of events, so that updates following the picture's arrival are
        // handled before the grab.
        spinUntil([] { return false; }, 500);
        const QString overlayPath = QDir(positional[2])
                                        .filePath(dark ? QStringLiteral("overlay-dark.png")
                                                       : QStringLiteral("overlay-light.png"));
        workspace.grab().save(overlayPath);
    }
    printResult(QStringLiteral("shots: written to %1").arg(positional[2]));
    return 0;
}

static const Registration registration("shots", &runShots);

} // namespace tandrel::bench
