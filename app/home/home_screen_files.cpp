// The home screen's files from outside: command-line arguments and drops on the cards.
#include "app/core/app_strings.h"
#include "app/home/home_screen.h"
#include "app/home/outside_files.h"
#include "platform/pdfviewer/pdf_viewer_texts.h"
#include "platform/toolkit/message_overlay.h"

#include <QFileInfo>

namespace {

constexpr int ProblemMilliseconds = 6000;

} // namespace

void HomeScreen::openFiles(const QStringList &arguments)
{
    // Only the first two are compared (the command line said so on standard error). A file
    // that cannot be opened is named; the other one stays chosen on its card.
    const QStringList given = arguments.mid(0, 2);
    QStringList usable;
    QString problemText;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString path = OutsideFiles::pathOf(given.at(i));
        const tandrel::LoadProblem problem = OutsideFiles::problem(path);
        if (problem == tandrel::LoadProblem::None) {
            usable << path;
            if (i == 0)
                fillSlots({path});
            else
                fillSecondSlot(path);
        } else if (problemText.isEmpty()) {
            problemText = AppStrings::openArgumentFailed(
                given.at(i), PdfViewerTexts::current().loadProblem(problem));
        }
    }
    if (!problemText.isEmpty()) {
        // One message for the first file that cannot be opened; the home screen stays.
        MessageOverlay::show(this, problemText, QColor(MessageOverlay::Red), ProblemMilliseconds);
        return;
    }
    if (usable.size() == 2)
        startComparison();
    else if (usable.size() == 1)
        viewDocument(usable.first(), *state_.firstDocumentName, AppStrings::firstPdf());
}

void HomeScreen::fillSecondSlot(const QString &path)
{
    state_.secondDocument = path;
    state_.secondDocumentName = QFileInfo(path).fileName();
    refresh();
}

void HomeScreen::dropFiles(bool onFirstCard, const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // Two files fill both cards in their order; one fills the card it was dropped on.
    if (paths.size() >= 2) {
        // fillSlots refreshes the screen itself, so this branch returns without the message below.
        fillSlots(paths.mid(0, 2));
        return;
    }
    const QString name = QFileInfo(paths.first()).fileName();
    if (onFirstCard) {
        state_.firstDocument = paths.first();
        state_.firstDocumentName = name;
    } else {
        state_.secondDocument = paths.first();
        state_.secondDocumentName = name;
    }
    refresh();
    MessageOverlay::show(this,
                         onFirstCard ? AppStrings::firstPdfSelected(name)
                                     : AppStrings::secondPdfSelected(name),
                         QColor(MessageOverlay::Green), 2000);
}

// The empty check comes before first(), which needs an element. A single path replaces the first
// slot and keeps whatever the second held.
void HomeScreen::fillSlots(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    state_.firstDocument = paths.first();
    state_.firstDocumentName = QFileInfo(paths.first()).fileName();
    if (paths.size() > 1) {
        state_.secondDocument = paths.at(1);
        state_.secondDocumentName = QFileInfo(paths.at(1)).fileName();
    }
    refresh();
}
