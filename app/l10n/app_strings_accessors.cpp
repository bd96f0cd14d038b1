// The accessors of AppStrings, written by app/l10n/generate_catalogue.py.
// Values go in with one multi-argument arg() call, so an inserted text that itself
// contains "%1" is never substituted a second time.

#include "app/core/app_strings.h"

// Accessors without a parameter return the looked-up text untouched. No arg() call runs on it, so
// a "%1" written into such a text would be displayed as it stands.
QString AppStrings::appTitle()
{
    return lookup(TextId::appTitle);
}

QString AppStrings::quitMenuItem()
{
    return lookup(TextId::quitMenuItem);
}

// With one value, arg() fills each occurrence of the lowest-numbered placeholder. If a translation
// has no placeholder, Qt prints a warning and the text comes back without the reason.
QString AppStrings::preferencesNotOpened(const QString &reason)
{
    return lookup(TextId::preferencesNotOpened).arg(reason);
}

QString AppStrings::cliDescription()
{
    return lookup(TextId::cliDescription);
}

QString AppStrings::cliFilesName()
{
    return lookup(TextId::cliFilesName);
}

QString AppStrings::cliFilesDescription()
{
    return lookup(TextId::cliFilesDescription);
}

QString AppStrings::cliHelpOption()
{
    return lookup(TextId::cliHelpOption);
}

QString AppStrings::cliVersionOption()
{
    return lookup(TextId::cliVersionOption);
}

// The problem is inserted as given, with no trimming or translation here. An empty value leaves a
// gap where the placeholder was.
QString AppStrings::cliError(const QString &problem)
{
    return lookup(TextId::cliError).arg(problem);
}

// The count is turned into text before arg() sees it, so it appears as plain digits without
// grouping: 1200 stays "1200", and writing "%L1" in the text would not change that.
QString AppStrings::cliOnlyTwoCompared(int count)
{
    return lookup(TextId::cliOnlyTwoCompared).arg(QString::number(count));
}

QString AppStrings::cliCommandsHeading()
{
    return lookup(TextId::cliCommandsHeading);
}

QString AppStrings::cliCompareCommand()
{
    return lookup(TextId::cliCompareCommand);
}

QString AppStrings::cliCompareDescription()
{
    return lookup(TextId::cliCompareDescription);
}

QString AppStrings::cliCompareFirstFile()
{
    return lookup(TextId::cliCompareFirstFile);
}

QString AppStrings::cliCompareSecondFile()
{
    return lookup(TextId::cliCompareSecondFile);
}

QString AppStrings::cliJsonOption()
{
    return lookup(TextId::cliJsonOption);
}

QString AppStrings::cliWordsOption()
{
    return lookup(TextId::cliWordsOption);
}

QString AppStrings::cliAreasOption()
{
    return lookup(TextId::cliAreasOption);
}

QString AppStrings::cliNoOcrOption()
{
    return lookup(TextId::cliNoOcrOption);
}

QString AppStrings::cliReviewedCopiesOption()
{
    return lookup(TextId::cliReviewedCopiesOption);
}

QString AppStrings::cliFolderValue()
{
    return lookup(TextId::cliFolderValue);
}

QString AppStrings::cliOverwriteOption()
{
    return lookup(TextId::cliOverwriteOption);
}

QString AppStrings::cliQuietOption()
{
    return lookup(TextId::cliQuietOption);
}

QString AppStrings::cliCompareTwoFiles()
{
    return lookup(TextId::cliCompareTwoFiles);
}

// Differs from cliError in its text alone; both take one finished description of the problem.
QString AppStrings::cliCompareOptionError(const QString &problem)
{
    return lookup(TextId::cliCompareOptionError).arg(problem);
}

// Both values go in during one pass. With a text of "%1: %2", the file "a%2.pdf" and the reason
// "empty", the result is "a%2.pdf: empty"; two chained calls would give "aempty.pdf: empty".
QString AppStrings::cliFileProblem(const QString &file, const QString &reason)
{
    return lookup(TextId::cliFileProblem).arg(file, reason);
}

QString AppStrings::cliCopyWouldReplaceInput()
{
    return lookup(TextId::cliCopyWouldReplaceInput);
}

QString AppStrings::cliCopyExists()
{
    return lookup(TextId::cliCopyExists);
}

QString AppStrings::cliCopiesShareName()
{
    return lookup(TextId::cliCopiesShareName);
}

QString AppStrings::cliFolderMissing()
{
    return lookup(TextId::cliFolderMissing);
}

// QString::number() is needed here: arg(read, total) with two ints would choose the overload whose
// second parameter is a field width, padding the first number instead of inserting the second.
QString AppStrings::cliWordsProgress(int read, int total)
{
    return lookup(TextId::cliWordsProgress).arg(QString::number(read), QString::number(total));
}

// Both numbers are printed as they are and no share is computed, so a total of 0 needs no special
// case.
QString AppStrings::cliAreasProgress(int done, int total)
{
    return lookup(TextId::cliAreasProgress).arg(QString::number(done), QString::number(total));
}

// Values follow the placeholder numbers, not their positions, so a translation may name the second
// copy first by writing %2 ahead of %1.
QString AppStrings::cliCopiesWritten(const QString &first, const QString &second)
{
    return lookup(TextId::cliCopiesWritten).arg(first, second);
}

// The page numbers take %1 and %2, the old text %3 and the new text %4. The two texts are both
// QString, so the compiler does not notice if a caller swaps them.
QString AppStrings::cliChangedLine(int firstPage, int secondPage, const QString &old,
                                   const QString &now)
{
    return lookup(TextId::cliChangedLine)
        .arg(QString::number(firstPage), QString::number(secondPage), old, now);
}

// A deletion has no new text, so there are three values and the last is the old wording. Both page
// numbers are still required.
QString AppStrings::cliDeletedLine(int firstPage, int secondPage, const QString &old)
{
    return lookup(TextId::cliDeletedLine)
        .arg(QString::number(firstPage), QString::number(secondPage), old);
}

// Same shape as cliDeletedLine, but the third value is the new wording; a text copied between the
// two needs its meaning changed, not its placeholders.
QString AppStrings::cliInsertedLine(int firstPage, int secondPage, const QString &now)
{
    return lookup(TextId::cliInsertedLine)
        .arg(QString::number(firstPage), QString::number(secondPage), now);
}

// The areas arrive as finished text, so their notation is the caller's choice. arg() hands out
// values by rank: a text using just %1, %2 and %4 would show the first area at %4 and drop the
// second with a warning.
QString AppStrings::cliAreaLine(int firstPage, int secondPage, const QString &firstArea,
                                const QString &secondArea)
{
    return lookup(TextId::cliAreaLine)
        .arg(QString::number(firstPage), QString::number(secondPage), firstArea, secondArea);
}

// The affected words come before the description of what changed in their format, as %3 and %4.
QString AppStrings::cliFormatLine(int firstPage, int secondPage, const QString &words,
                                  const QString &what)
{
    return lookup(TextId::cliFormatLine)
        .arg(QString::number(firstPage), QString::number(secondPage), words, what);
}

// Six ints in a row are easy to mix up. cliSummary(10, 4, 3, 1, 2, 0) puts 10 at %1 for the total,
// then 4 changed, 3 inserted, 1 deleted, 2 areas and 0 formats. The total is not checked against
// the other numbers.
QString AppStrings::cliSummary(int total, int changed, int inserted, int deleted, int areas,
                               int formats)
{
    return lookup(TextId::cliSummary)
        .arg(QString::number(total), QString::number(changed), QString::number(inserted),
             QString::number(deleted), QString::number(areas), QString::number(formats));
}

QString AppStrings::languageEnglish()
{
    return lookup(TextId::languageEnglish);
}

QString AppStrings::languageTurkish()
{
    return lookup(TextId::languageTurkish);
}

QString AppStrings::languageGerman()
{
    return lookup(TextId::languageGerman);
}

// This and the light and dark tooltips are three whole sentences rather than one with a mode name
// inserted; the caller picks the one that fits the current mode.
QString AppStrings::appearanceTooltipSystem()
{
    return lookup(TextId::appearanceTooltipSystem);
}

QString AppStrings::appearanceTooltipLight()
{
    return lookup(TextId::appearanceTooltipLight);
}

QString AppStrings::appearanceTooltipDark()
{
    return lookup(TextId::appearanceTooltipDark);
}

QString AppStrings::appearanceDialogTitle()
{
    return lookup(TextId::appearanceDialogTitle);
}

QString AppStrings::themeModeHeading()
{
    return lookup(TextId::themeModeHeading);
}

QString AppStrings::themeModeSystemTooltip()
{
    return lookup(TextId::themeModeSystemTooltip);
}

QString AppStrings::themeModeLightTooltip()
{
    return lookup(TextId::themeModeLightTooltip);
}

QString AppStrings::themeModeDarkTooltip()
{
    return lookup(TextId::themeModeDarkTooltip);
}

QString AppStrings::visualThemeHeading()
{
    return lookup(TextId::visualThemeHeading);
}

QString AppStrings::visualThemeBlue()
{
    return lookup(TextId::visualThemeBlue);
}

QString AppStrings::visualThemeOcean()
{
    return lookup(TextId::visualThemeOcean);
}

QString AppStrings::visualThemePastel()
{
    return lookup(TextId::visualThemePastel);
}

QString AppStrings::visualThemeForest()
{
    return lookup(TextId::visualThemeForest);
}

QString AppStrings::visualThemeSunset()
{
    return lookup(TextId::visualThemeSunset);
}

QString AppStrings::close()
{
    return lookup(TextId::close);
}

QString AppStrings::clearSelectionTooltip()
{
    return lookup(TextId::clearSelectionTooltip);
}

QString AppStrings::homeHeading()
{
    return lookup(TextId::homeHeading);
}

QString AppStrings::homeSubheading()
{
    return lookup(TextId::homeSubheading);
}

QString AppStrings::firstPdf()
{
    return lookup(TextId::firstPdf);
}

QString AppStrings::secondPdf()
{
    return lookup(TextId::secondPdf);
}

QString AppStrings::tapToSelectPdf()
{
    return lookup(TextId::tapToSelectPdf);
}

QString AppStrings::compareButton()
{
    return lookup(TextId::compareButton);
}

QString AppStrings::viewFirstButton()
{
    return lookup(TextId::viewFirstButton);
}

QString AppStrings::viewSecondButton()
{
    return lookup(TextId::viewSecondButton);
}

QString AppStrings::howItWorksHeading()
{
    return lookup(TextId::howItWorksHeading);
}

QString AppStrings::howItWorksStep1()
{
    return lookup(TextId::howItWorksStep1);
}

QString AppStrings::howItWorksStep2()
{
    return lookup(TextId::howItWorksStep2);
}

QString AppStrings::howItWorksStep3()
{
    return lookup(TextId::howItWorksStep3);
}

QString AppStrings::demoCardTitle()
{
    return lookup(TextId::demoCardTitle);
}

QString AppStrings::demoCardSubtitle()
{
    return lookup(TextId::demoCardSubtitle);
}

// The side is part of the text and the name is the sole value, so a caller has to choose between
// this and secondPdfSelected by the slot that was filled.
QString AppStrings::firstPdfSelected(const QString &name)
{
    return lookup(TextId::firstPdfSelected).arg(name);
}

QString AppStrings::secondPdfSelected(const QString &name)
{
    return lookup(TextId::secondPdfSelected).arg(name);
}

// The error is inserted in whatever language it arrives, so a message from the system can stand
// inside a translated sentence.
QString AppStrings::errorSelectingPdf(const QString &error)
{
    return lookup(TextId::errorSelectingPdf).arg(error);
}

QString AppStrings::selectBothPdfs()
{
    return lookup(TextId::selectBothPdfs);
}

// setEntries asks for this on each call instead of once in the constructor, so the heading takes
// its text anew with each refresh.
QString AppStrings::recentComparisonsHeading()
{
    return lookup(TextId::recentComparisonsHeading);
}

// Set on the button by setEntries together with the heading; until then the button is blank.
QString AppStrings::clearHistory()
{
    return lookup(TextId::clearHistory);
}

// Used twice for one entry: as the row's title and, through confirmRemoval, as the name of the
// comparison inside the removal question. A change of wording has to read well in both places.
QString AppStrings::recentComparisonTitle(const QString &name1, const QString &name2)
{
    return lookup(TextId::recentComparisonTitle).arg(name1, name2);
}

// The date is already text, taken from the entry by makeRow, and is not formatted here. makeRow
// may append " · " and the folders, so the text works best without a closing full stop.
QString AppStrings::lastOpened(const QString &date)
{
    return lookup(TextId::lastOpened).arg(date);
}

// Takes no path; namedFileNoLongerExists is the variant that says which file is meant.
QString AppStrings::fileNoLongerExists()
{
    return lookup(TextId::fileNoLongerExists);
}

// makeRow passes the full stored path and uses the result as the row's accessible description,
// while the visible mark shows the bare file name.
QString AppStrings::namedFileNoLongerExists(const QString &path)
{
    return lookup(TextId::namedFileNoLongerExists).arg(path);
}

// makeRow adds ": " and the file name itself, so a colon or a placeholder in this text would show
// up in the mark.
QString AppStrings::recentFileMissing()
{
    return lookup(TextId::recentFileMissing);
}

// One text serves the row button's tooltip and accessible name, and is passed twice more to the
// removal dialog. It therefore has to make sense as a button label on its own.
QString AppStrings::removeRecentEntry()
{
    return lookup(TextId::removeRecentEntry);
}

QString AppStrings::comparisonTitle()
{
    return lookup(TextId::comparisonTitle);
}

// On and off have separate texts, for scrolling and for zooming alike. The accessors know nothing
// of the current state, so the caller must pick the matching one.
QString AppStrings::syncScrollOnTooltip()
{
    return lookup(TextId::syncScrollOnTooltip);
}

QString AppStrings::syncScrollOffTooltip()
{
    return lookup(TextId::syncScrollOffTooltip);
}

QString AppStrings::syncZoomOnTooltip()
{
    return lookup(TextId::syncZoomOnTooltip);
}

QString AppStrings::syncZoomOffTooltip()
{
    return lookup(TextId::syncZoomOffTooltip);
}

QString AppStrings::zoomInTooltip()
{
    return lookup(TextId::zoomInTooltip);
}

QString AppStrings::zoomOutTooltip()
{
    return lookup(TextId::zoomOutTooltip);
}

QString AppStrings::fitToScreenTooltip()
{
    return lookup(TextId::fitToScreenTooltip);
}

QString AppStrings::saveAnnotations()
{
    return lookup(TextId::saveAnnotations);
}

QString AppStrings::clearAnnotations()
{
    return lookup(TextId::clearAnnotations);
}

QString AppStrings::undoEdit()
{
    return lookup(TextId::undoEdit);
}

QString AppStrings::redoEdit()
{
    return lookup(TextId::redoEdit);
}

QString AppStrings::annotationColorSelection()
{
    return lookup(TextId::annotationColorSelection);
}

QString AppStrings::savedAnnotations()
{
    return lookup(TextId::savedAnnotations);
}

// Numbers are shown as passed and nothing adds 1, so a caller holding a zero-based index has to
// convert it first: pageCounter(0, 5) would show 0 and 5.
QString AppStrings::pageCounter(int current, int count)
{
    return lookup(TextId::pageCounter).arg(QString::number(current), QString::number(count));
}

QString AppStrings::previousPageTooltip()
{
    return lookup(TextId::previousPageTooltip);
}

QString AppStrings::nextPageTooltip()
{
    return lookup(TextId::nextPageTooltip);
}

// Two page numbers share one page count, at %3. Where the documents differ in length, the caller
// decides which count to pass.
QString AppStrings::comparisonPageIndicator(int firstPage, int secondPage, int pageCount)
{
    return lookup(TextId::comparisonPageIndicator)
        .arg(QString::number(firstPage), QString::number(secondPage), QString::number(pageCount));
}

QString AppStrings::editAnnotation()
{
    return lookup(TextId::editAnnotation);
}

QString AppStrings::save()
{
    return lookup(TextId::save);
}

QString AppStrings::saveAnnotation()
{
    return lookup(TextId::saveAnnotation);
}

QString AppStrings::panelsEqualized()
{
    return lookup(TextId::panelsEqualized);
}

// A message counterpart to syncScrollOnTooltip. The two have separate text ids, so rewording one
// leaves the other alone.
QString AppStrings::syncScrollOnMessage()
{
    return lookup(TextId::syncScrollOnMessage);
}

QString AppStrings::syncScrollOffMessage()
{
    return lookup(TextId::syncScrollOffMessage);
}

QString AppStrings::syncZoomOnMessage()
{
    return lookup(TextId::syncZoomOnMessage);
}

QString AppStrings::syncZoomOffMessage()
{
    return lookup(TextId::syncZoomOffMessage);
}

QString AppStrings::firstPageTooltip()
{
    return lookup(TextId::firstPageTooltip);
}

QString AppStrings::lastPageTooltip()
{
    return lookup(TextId::lastPageTooltip);
}

// The same two values as pageCounter under another id; the page on display is %1 and the number of
// pages %2.
QString AppStrings::viewerPageIndicator(int page, int pageCount)
{
    return lookup(TextId::viewerPageIndicator)
        .arg(QString::number(page), QString::number(pageCount));
}

QString AppStrings::jumpDialogTitle()
{
    return lookup(TextId::jumpDialogTitle);
}

// The page count is the sole value, so it takes %1 here although it is %2 in viewerPageIndicator.
QString AppStrings::jumpDialogFieldLabel(int pageCount)
{
    return lookup(TextId::jumpDialogFieldLabel).arg(QString::number(pageCount));
}

QString AppStrings::jumpButton()
{
    return lookup(TextId::jumpButton);
}

QString AppStrings::errorLoadingPdf(const QString &error)
{
    return lookup(TextId::errorLoadingPdf).arg(error);
}

// Passed to the removal dialog by confirmRemoval, among others a word without any context, so it
// should stay general.
QString AppStrings::cancel()
{
    return lookup(TextId::cancel);
}

QString AppStrings::deleteButton()
{
    return lookup(TextId::deleteButton);
}

// The document name comes first and the page second, the reverse of testCardSubtitle, where the
// page leads.
QString AppStrings::saveAnnotationSource(const QString &document, int page)
{
    return lookup(TextId::saveAnnotationSource).arg(document, QString::number(page));
}

QString AppStrings::typeLabel()
{
    return lookup(TextId::typeLabel);
}

QString AppStrings::markupHighlight()
{
    return lookup(TextId::markupHighlight);
}

QString AppStrings::markupUnderline()
{
    return lookup(TextId::markupUnderline);
}

QString AppStrings::markupStrikethrough()
{
    return lookup(TextId::markupStrikethrough);
}

// The kind is dropped into a translated sentence, so it has to be a word in the same language
// already, not an internal identifier.
QString AppStrings::markupSaved(const QString &kind)
{
    return lookup(TextId::markupSaved).arg(kind);
}

QString AppStrings::selectPdfLabel()
{
    return lookup(TextId::selectPdfLabel);
}

QString AppStrings::colorTargetBoth()
{
    return lookup(TextId::colorTargetBoth);
}

QString AppStrings::annotationTypeLabel()
{
    return lookup(TextId::annotationTypeLabel);
}

QString AppStrings::currentColorLabel()
{
    return lookup(TextId::currentColorLabel);
}

QString AppStrings::selectColorLabel()
{
    return lookup(TextId::selectColorLabel);
}

QString AppStrings::addComment()
{
    return lookup(TextId::addComment);
}

// Prints whatever number it is given: there is no range check, and a page of 0 appears as "0".
QString AppStrings::pageLabel(int page)
{
    return lookup(TextId::pageLabel).arg(QString::number(page));
}

QString AppStrings::commentTextLabel()
{
    return lookup(TextId::commentTextLabel);
}

QString AppStrings::commentTextHint()
{
    return lookup(TextId::commentTextHint);
}

QString AppStrings::commentColorLabel()
{
    return lookup(TextId::commentColorLabel);
}

QString AppStrings::commentInfo()
{
    return lookup(TextId::commentInfo);
}

QString AppStrings::commentSaveButton()
{
    return lookup(TextId::commentSaveButton);
}

QString AppStrings::commentAuthor()
{
    return lookup(TextId::commentAuthor);
}

QString AppStrings::commentSubject()
{
    return lookup(TextId::commentSubject);
}

QString AppStrings::errorAddingComment(const QString &error)
{
    return lookup(TextId::errorAddingComment).arg(error);
}

// Exists for numbers that are out of range, so negative values have to survive: -1 is inserted as
// "-1".
QString AppStrings::invalidPageNumber(int page)
{
    return lookup(TextId::invalidPageNumber).arg(QString::number(page));
}

QString AppStrings::unknownError()
{
    return lookup(TextId::unknownError);
}

// A count of 0 uses the same text as any other; an empty list gets no special header here.
QString AppStrings::annotationsHeader(int count)
{
    return lookup(TextId::annotationsHeader).arg(QString::number(count));
}

QString AppStrings::refreshTooltip()
{
    return lookup(TextId::refreshTooltip);
}

QString AppStrings::annotationPanelEmpty()
{
    return lookup(TextId::annotationPanelEmpty);
}

QString AppStrings::annotationPanelEmptyHint()
{
    return lookup(TextId::annotationPanelEmptyHint);
}

QString AppStrings::navigatedToPage(int page)
{
    return lookup(TextId::navigatedToPage).arg(QString::number(page));
}

QString AppStrings::deleteAnnotationTitle()
{
    return lookup(TextId::deleteAnnotationTitle);
}

// The kind stands inside a question, so a translation has to fit any word the callers may insert,
// whatever its gender or case.
QString AppStrings::deleteAnnotationQuestion(const QString &kind)
{
    return lookup(TextId::deleteAnnotationQuestion).arg(kind);
}

QString AppStrings::annotationDeleted()
{
    return lookup(TextId::annotationDeleted);
}

QString AppStrings::editColorLabel()
{
    return lookup(TextId::editColorLabel);
}

QString AppStrings::editAnnotationNote()
{
    return lookup(TextId::editAnnotationNote);
}

QString AppStrings::annotationEdited()
{
    return lookup(TextId::annotationEdited);
}

QString AppStrings::annotationGoneError()
{
    return lookup(TextId::annotationGoneError);
}

QString AppStrings::savingAnnotations()
{
    return lookup(TextId::savingAnnotations);
}

QString AppStrings::annotationsSaved()
{
    return lookup(TextId::annotationsSaved);
}

// Its value is the reason for the failure, inserted last-minute by arg(); the looked-up text
// itself is left unchanged, as arg() returns a new string.
QString AppStrings::saveAnnotationsError(const QString &error)
{
    return lookup(TextId::saveAnnotationsError).arg(error);
}

// There is one wording for all counts, so the text has to read acceptably with 1 as well as with
// 5.
QString AppStrings::editsNotCarriedOver(int count)
{
    return lookup(TextId::editsNotCarriedOver).arg(QString::number(count));
}

QString AppStrings::markupNotAddedError()
{
    return lookup(TextId::markupNotAddedError);
}

QString AppStrings::markupNotRecolouredError()
{
    return lookup(TextId::markupNotRecolouredError);
}

QString AppStrings::markupTextNotChangedError()
{
    return lookup(TextId::markupTextNotChangedError);
}

QString AppStrings::markupNotDeletedError()
{
    return lookup(TextId::markupNotDeletedError);
}

// Reports edits that could not be replayed, while editsNotCarriedOver has its own id; the two take
// the same single count and are easily confused by a caller.
QString AppStrings::editsNotReplayedError(int count)
{
    return lookup(TextId::editsNotReplayedError).arg(QString::number(count));
}

QString AppStrings::documentNotSaved()
{
    return lookup(TextId::documentNotSaved);
}

QString AppStrings::clearAnnotationsQuestion()
{
    return lookup(TextId::clearAnnotationsQuestion);
}

// The file name becomes part of a button label and is not shortened here, so a long name makes a
// long button unless the caller elides it.
QString AppStrings::clearFirstPdfButton(const QString &name)
{
    return lookup(TextId::clearFirstPdfButton).arg(name);
}

QString AppStrings::clearSecondPdfButton(const QString &name)
{
    return lookup(TextId::clearSecondPdfButton).arg(name);
}

QString AppStrings::clearBothButton()
{
    return lookup(TextId::clearBothButton);
}

// The accessor fixes the side, so the number must be the count for the first document alone.
QString AppStrings::clearedFromFirstPdf(int count)
{
    return lookup(TextId::clearedFromFirstPdf).arg(QString::number(count));
}

QString AppStrings::clearedFromSecondPdf(int count)
{
    return lookup(TextId::clearedFromSecondPdf).arg(QString::number(count));
}

// Receives a single number for both documents, so any adding up of the two sides happens before
// the call.
QString AppStrings::clearedFromBothPdfs(int count)
{
    return lookup(TextId::clearedFromBothPdfs).arg(QString::number(count));
}

QString AppStrings::unsavedChangesTitle()
{
    return lookup(TextId::unsavedChangesTitle);
}

QString AppStrings::unsavedChangesQuestion()
{
    return lookup(TextId::unsavedChangesQuestion);
}

QString AppStrings::discardButton()
{
    return lookup(TextId::discardButton);
}

QString AppStrings::commentTooSmallPage()
{
    return lookup(TextId::commentTooSmallPage);
}

QString AppStrings::testScreenTitle()
{
    return lookup(TextId::testScreenTitle);
}

QString AppStrings::reloadTooltip()
{
    return lookup(TextId::reloadTooltip);
}

QString AppStrings::loadingAnnotations()
{
    return lookup(TextId::loadingAnnotations);
}

QString AppStrings::testErrorText(const QString &message)
{
    return lookup(TextId::testErrorText).arg(message);
}

QString AppStrings::retryButton()
{
    return lookup(TextId::retryButton);
}

QString AppStrings::testListEmpty()
{
    return lookup(TextId::testListEmpty);
}

QString AppStrings::testListName()
{
    return lookup(TextId::testListName);
}

QString AppStrings::testListEmptyHint()
{
    return lookup(TextId::testListEmptyHint);
}

QString AppStrings::addTestAnnotation()
{
    return lookup(TextId::addTestAnnotation);
}

QString AppStrings::addAnnotationButton()
{
    return lookup(TextId::addAnnotationButton);
}

QString AppStrings::statisticsTotal()
{
    return lookup(TextId::statisticsTotal);
}

QString AppStrings::statisticsHighlights()
{
    return lookup(TextId::statisticsHighlights);
}

QString AppStrings::statisticsComments()
{
    return lookup(TextId::statisticsComments);
}

// The page is %1 and the kind %2. They differ in type, so swapping them in a call does not
// compile.
QString AppStrings::testCardSubtitle(int page, const QString &kind)
{
    return lookup(TextId::testCardSubtitle).arg(QString::number(page), kind);
}

QString AppStrings::annotationTextLabel()
{
    return lookup(TextId::annotationTextLabel);
}

QString AppStrings::annotationTextHint()
{
    return lookup(TextId::annotationTextHint);
}

QString AppStrings::addButton()
{
    return lookup(TextId::addButton);
}

QString AppStrings::enterSomeText()
{
    return lookup(TextId::enterSomeText);
}

QString AppStrings::testAnnotationAdded(const QString &kind)
{
    return lookup(TextId::testAnnotationAdded).arg(kind);
}

// The message explains the failure, whereas testAnnotationAdded inserts a kind in the same
// position; both parameters are QString, so mixing them up compiles.
QString AppStrings::testAnnotationAddFailed(const QString &message)
{
    return lookup(TextId::testAnnotationAddFailed).arg(message);
}

QString AppStrings::testAnnotationDeleted()
{
    return lookup(TextId::testAnnotationDeleted);
}

QString AppStrings::viewerCopy()
{
    return lookup(TextId::viewerCopy);
}

QString AppStrings::viewerHighlight()
{
    return lookup(TextId::viewerHighlight);
}

QString AppStrings::viewerUnderline()
{
    return lookup(TextId::viewerUnderline);
}

QString AppStrings::viewerStrikethrough()
{
    return lookup(TextId::viewerStrikethrough);
}

QString AppStrings::viewerLoading()
{
    return lookup(TextId::viewerLoading);
}

QString AppStrings::loadProblemFileMissing()
{
    return lookup(TextId::loadProblemFileMissing);
}

QString AppStrings::loadProblemFileIsFolder()
{
    return lookup(TextId::loadProblemFileIsFolder);
}

QString AppStrings::loadProblemFileUnreadable()
{
    return lookup(TextId::loadProblemFileUnreadable);
}

QString AppStrings::loadProblemFileEmpty()
{
    return lookup(TextId::loadProblemFileEmpty);
}

QString AppStrings::loadProblemNotPdf()
{
    return lookup(TextId::loadProblemNotPdf);
}

QString AppStrings::loadProblemDamaged()
{
    return lookup(TextId::loadProblemDamaged);
}

QString AppStrings::loadProblemPasswordProtected()
{
    return lookup(TextId::loadProblemPasswordProtected);
}

QString AppStrings::loadProblemNoPages()
{
    return lookup(TextId::loadProblemNoPages);
}

QString AppStrings::loadProblemCannotOpen()
{
    return lookup(TextId::loadProblemCannotOpen);
}

QString AppStrings::writeProblemNoDocument()
{
    return lookup(TextId::writeProblemNoDocument);
}

QString AppStrings::writeProblemNoSuchPage()
{
    return lookup(TextId::writeProblemNoSuchPage);
}

QString AppStrings::writeProblemFileNotWritten()
{
    return lookup(TextId::writeProblemFileNotWritten);
}

QString AppStrings::writeProblemSaveLostPages()
{
    return lookup(TextId::writeProblemSaveLostPages);
}

QString AppStrings::writeProblemSaveLostMarkups()
{
    return lookup(TextId::writeProblemSaveLostMarkups);
}

QString AppStrings::writeProblemCommentNotAdded()
{
    return lookup(TextId::writeProblemCommentNotAdded);
}

QString AppStrings::writeProblemDocumentClosed()
{
    return lookup(TextId::writeProblemDocumentClosed);
}

// Both values are free text, the file name first and the reason second. In a translation the order
// can change as long as the numbers stay with their meaning.
QString AppStrings::writeProblemChangedFileUnreadable(const QString &name, const QString &reason)
{
    return lookup(TextId::writeProblemChangedFileUnreadable).arg(name, reason);
}

QString AppStrings::viewerLinkTitle()
{
    return lookup(TextId::viewerLinkTitle);
}

QString AppStrings::viewerLinkOpenHint()
{
    return lookup(TextId::viewerLinkOpenHint);
}

QString AppStrings::viewerLinkNotOpened()
{
    return lookup(TextId::viewerLinkNotOpened);
}

QString AppStrings::outlineTitle()
{
    return lookup(TextId::outlineTitle);
}

QString AppStrings::showOutlineTooltip()
{
    return lookup(TextId::showOutlineTooltip);
}

QString AppStrings::hideOutlineTooltip()
{
    return lookup(TextId::hideOutlineTooltip);
}

// The percent sign belongs to the text, not to the value. In "%1%" the last sign is followed by no
// digit, so arg() leaves it alone and 150 gives "150%".
QString AppStrings::zoomPercent(int percent)
{
    return lookup(TextId::zoomPercent).arg(QString::number(percent));
}

QString AppStrings::zoomLevelTooltip()
{
    return lookup(TextId::zoomLevelTooltip);
}

QString AppStrings::findPlaceholder()
{
    return lookup(TextId::findPlaceholder);
}

QString AppStrings::findMatchCase()
{
    return lookup(TextId::findMatchCase);
}

QString AppStrings::findMatchCaseButton()
{
    return lookup(TextId::findMatchCaseButton);
}

QString AppStrings::findPrevious()
{
    return lookup(TextId::findPrevious);
}

QString AppStrings::findNext()
{
    return lookup(TextId::findNext);
}

QString AppStrings::findClose()
{
    return lookup(TextId::findClose);
}

// The position comes before the total, so findCount(3, 12) puts 3 at %1 and 12 at %2. The position
// is printed as given, including 0.
QString AppStrings::findCount(int current, int total)
{
    return lookup(TextId::findCount).arg(QString::number(current), QString::number(total));
}

QString AppStrings::findNoResults()
{
    return lookup(TextId::findNoResults);
}

// The count is a finished piece of text, such as findCount returns, and is inserted whole. The
// percentage is the second value, unlike in findSearching.
QString AppStrings::findProgress(const QString &count, int percent)
{
    return lookup(TextId::findProgress).arg(count, QString::number(percent));
}

// For a search without a count to show; the percentage is the sole value and takes the lowest
// placeholder.
QString AppStrings::findSearching(int percent)
{
    return lookup(TextId::findSearching).arg(QString::number(percent));
}

// Keeps the count text in the message, so matches found before the failure can still be reported.
QString AppStrings::findFailed(const QString &count)
{
    return lookup(TextId::findFailed).arg(count);
}

// Puts the name of a panel in front of a ready count text. The nesting is harmless to the
// placeholders, because the inserted texts are not scanned again.
QString AppStrings::findPanelCount(const QString &panel, const QString &count)
{
    return lookup(TextId::findPanelCount).arg(panel, count);
}

QString AppStrings::passwordTitle()
{
    return lookup(TextId::passwordTitle);
}

// The parameter is the name to display; a caller that holds a full path has to cut it down first,
// since nothing is stripped here.
QString AppStrings::passwordPrompt(const QString &fileName)
{
    return lookup(TextId::passwordPrompt).arg(fileName);
}

QString AppStrings::passwordLabel()
{
    return lookup(TextId::passwordLabel);
}

QString AppStrings::passwordWrong()
{
    return lookup(TextId::passwordWrong);
}

QString AppStrings::passwordOpen()
{
    return lookup(TextId::passwordOpen);
}

// Takes the path as the user will see it, with the reason second. No conversion of separators
// happens at this point.
QString AppStrings::openArgumentFailed(const QString &path, const QString &reason)
{
    return lookup(TextId::openArgumentFailed).arg(path, reason);
}

QString AppStrings::markDifferencesAction()
{
    return lookup(TextId::markDifferencesAction);
}

QString AppStrings::saveReviewedCopiesAction()
{
    return lookup(TextId::saveReviewedCopiesAction);
}

QString AppStrings::differenceMarkupColorsAction()
{
    return lookup(TextId::differenceMarkupColorsAction);
}

QString AppStrings::differenceMarkupColorsTitle()
{
    return lookup(TextId::differenceMarkupColorsTitle);
}

QString AppStrings::deletedWordsColor()
{
    return lookup(TextId::deletedWordsColor);
}

QString AppStrings::changedWordsColor()
{
    return lookup(TextId::changedWordsColor);
}

QString AppStrings::insertedWordsColor()
{
    return lookup(TextId::insertedWordsColor);
}

// The words are inserted at full length with their line breaks, so any limit on the size of the
// markup's text has to be applied by the caller.
QString AppStrings::deletedMarkupContents(const QString &words)
{
    return lookup(TextId::deletedMarkupContents).arg(words);
}

// The now and was texts form a pair for one change. Each takes a single set of words, so the
// caller must send the new wording here and the old one to wasMarkupContents.
QString AppStrings::nowMarkupContents(const QString &words)
{
    return lookup(TextId::nowMarkupContents).arg(words);
}

QString AppStrings::wasMarkupContents(const QString &words)
{
    return lookup(TextId::wasMarkupContents).arg(words);
}

QString AppStrings::insertedMarkupContents(const QString &words)
{
    return lookup(TextId::insertedMarkupContents).arg(words);
}

// For a single page. A run of pages goes to pagesRemovedNote, and the caller makes that choice;
// neither accessor looks at the numbers.
QString AppStrings::pageRemovedNote(int page)
{
    return lookup(TextId::pageRemovedNote).arg(QString::number(page));
}

// Both ends are inserted as given, so pages 4 to 6 are passed as (4, 6). Equal ends would read as
// a range from a page to itself, which pageRemovedNote words better.
QString AppStrings::pagesRemovedNote(int from, int to)
{
    return lookup(TextId::pagesRemovedNote).arg(QString::number(from), QString::number(to));
}

QString AppStrings::pageInsertedNote(int page)
{
    return lookup(TextId::pageInsertedNote).arg(QString::number(page));
}

// The insertion counterpart of pagesRemovedNote, with the same order of first page and last page.
QString AppStrings::pagesInsertedNote(int from, int to)
{
    return lookup(TextId::pagesInsertedNote).arg(QString::number(from), QString::number(to));
}

QString AppStrings::deletedTextSubject()
{
    return lookup(TextId::deletedTextSubject);
}

QString AppStrings::changedTextSubject()
{
    return lookup(TextId::changedTextSubject);
}

QString AppStrings::insertedTextSubject()
{
    return lookup(TextId::insertedTextSubject);
}

QString AppStrings::removedPagesSubject()
{
    return lookup(TextId::removedPagesSubject);
}

QString AppStrings::insertedPagesSubject()
{
    return lookup(TextId::insertedPagesSubject);
}

// The overall count comes first, then the share of each document: (7, 3, 4) gives 7 at %1, 3 at %2
// and 4 at %3. The sum is the caller's business and is not checked.
QString AppStrings::differenceMarkupsAdded(int count, int first, int second)
{
    return lookup(TextId::differenceMarkupsAdded)
        .arg(QString::number(count), QString::number(first), QString::number(second));
}

// The title carries the total and manyMarkupsText the split between the two documents, so the
// three numbers have to come from the same count.
QString AppStrings::manyMarkupsTitle(int count)
{
    return lookup(TextId::manyMarkupsTitle).arg(QString::number(count));
}

// Takes no total: the first value belongs to the first document and the second to the second, as
// in the last two values of differenceMarkupsAdded.
QString AppStrings::manyMarkupsText(int first, int second)
{
    return lookup(TextId::manyMarkupsText).arg(QString::number(first), QString::number(second));
}

QString AppStrings::addMarkupsButton()
{
    return lookup(TextId::addMarkupsButton);
}

QString AppStrings::noDifferencesToMark()
{
    return lookup(TextId::noDifferencesToMark);
}

QString AppStrings::differencesMarkedAlready()
{
    return lookup(TextId::differencesMarkedAlready);
}

QString AppStrings::comparingBeforeMarking()
{
    return lookup(TextId::comparingBeforeMarking);
}

QString AppStrings::reviewedCopiesFolderTitle()
{
    return lookup(TextId::reviewedCopiesFolderTitle);
}

// Three strings of one type: the two copies, then their folder. A call in another order compiles
// and merely reads wrongly.
QString AppStrings::reviewedCopiesSaved(const QString &first, const QString &second,
                                        const QString &folder)
{
    return lookup(TextId::reviewedCopiesSaved).arg(first, second, folder);
}

QString AppStrings::reviewedCopiesFailed(const QString &reason)
{
    return lookup(TextId::reviewedCopiesFailed).arg(reason);
}

QString AppStrings::reviewedCopiesQuestionTitle()
{
    return lookup(TextId::reviewedCopiesQuestionTitle);
}

// Covers a target file that is already there; reviewedCopyIsInput covers the separate case where
// the target is one of the compared files.
QString AppStrings::reviewedCopyExists(const QString &file)
{
    return lookup(TextId::reviewedCopyExists).arg(file);
}

QString AppStrings::reviewedCopyIsInput(const QString &file)
{
    return lookup(TextId::reviewedCopyIsInput).arg(file);
}

// Offers two names, in the order of the documents. Finding names that are free is done before the
// call; this just words the result.
QString AppStrings::reviewedCopiesFreeNames(const QString &first, const QString &second)
{
    return lookup(TextId::reviewedCopiesFreeNames).arg(first, second);
}

QString AppStrings::replaceButton()
{
    return lookup(TextId::replaceButton);
}

QString AppStrings::saveUnderNewNamesButton()
{
    return lookup(TextId::saveUnderNewNamesButton);
}

QString AppStrings::showDifferencesTooltip()
{
    return lookup(TextId::showDifferencesTooltip);
}

QString AppStrings::hideDifferencesTooltip()
{
    return lookup(TextId::hideDifferencesTooltip);
}

// The plural text, with the number inserted. A caller that wants natural wording for exactly 1
// uses oneDifference, since nothing here switches to it.
QString AppStrings::differenceCount(int count)
{
    return lookup(TextId::differenceCount).arg(QString::number(count));
}

QString AppStrings::oneDifference()
{
    return lookup(TextId::oneDifference);
}

// Position first, count second. The position is displayed as passed, so it has to be counted from
// 1 for the last of 5 to read as 5.
QString AppStrings::differencePosition(int current, int count)
{
    return lookup(TextId::differencePosition).arg(QString::number(current), QString::number(count));
}

QString AppStrings::comparingProgress(int percent)
{
    return lookup(TextId::comparingProgress).arg(QString::number(percent));
}

// Counts progress in steps, not in percent: (2, 9) inserts 2 and 9, whereas comparingProgress
// takes one percentage.
QString AppStrings::readingScans(int current, int count)
{
    return lookup(TextId::readingScans).arg(QString::number(current), QString::number(count));
}

// The interim form of differenceCount, used with a percentage as the second value.
QString AppStrings::differencesSoFar(int count, int percent)
{
    return lookup(TextId::differencesSoFar).arg(QString::number(count), QString::number(percent));
}

// The number one is part of the wording here, so the percentage is the sole value and moves up to
// the lowest placeholder, where differencesSoFar has the count.
QString AppStrings::oneDifferenceSoFar(int percent)
{
    return lookup(TextId::oneDifferenceSoFar).arg(QString::number(percent));
}

// The percentage is the third value, behind the position and the count; here the count is an
// interim one and can still grow between two calls.
QString AppStrings::differencePositionSoFar(int current, int count, int percent)
{
    return lookup(TextId::differencePositionSoFar)
        .arg(QString::number(current), QString::number(count), QString::number(percent));
}

// The reason is placed inside the text of a chip, so a long reason is not shortened at this stage.
QString AppStrings::cannotCompareChip(const QString &reason)
{
    return lookup(TextId::cannotCompareChip).arg(reason);
}

QString AppStrings::nextDifferenceTooltip()
{
    return lookup(TextId::nextDifferenceTooltip);
}

QString AppStrings::previousDifferenceTooltip()
{
    return lookup(TextId::previousDifferenceTooltip);
}

QString AppStrings::noDifferencesMessage()
{
    return lookup(TextId::noDifferencesMessage);
}

// Gives the reason like cannotCompareChip but through its own id, so the message can be a full
// sentence while the chip stays brief.
QString AppStrings::comparisonFailedMessage(const QString &reason)
{
    return lookup(TextId::comparisonFailedMessage).arg(reason);
}

QString AppStrings::moreActionsTooltip()
{
    return lookup(TextId::moreActionsTooltip);
}

QString AppStrings::alignByPage()
{
    return lookup(TextId::alignByPage);
}

QString AppStrings::alignByContent()
{
    return lookup(TextId::alignByContent);
}

QString AppStrings::differencesListTitle()
{
    return lookup(TextId::differencesListTitle);
}

QString AppStrings::showDifferencesListTooltip()
{
    return lookup(TextId::showDifferencesListTooltip);
}

QString AppStrings::hideDifferencesListTooltip()
{
    return lookup(TextId::hideDifferencesListTooltip);
}

QString AppStrings::closeDifferencesListTooltip()
{
    return lookup(TextId::closeDifferencesListTooltip);
}

QString AppStrings::differenceChanged()
{
    return lookup(TextId::differenceChanged);
}

QString AppStrings::differenceInserted()
{
    return lookup(TextId::differenceInserted);
}

QString AppStrings::differenceDeleted()
{
    return lookup(TextId::differenceDeleted);
}

// Single page and several pages have separate texts, for insertion and for removal, and none of
// the four takes a number; the pages have to be shown elsewhere.
QString AppStrings::differencePageInserted()
{
    return lookup(TextId::differencePageInserted);
}

QString AppStrings::differencePageRemoved()
{
    return lookup(TextId::differencePageRemoved);
}

QString AppStrings::differencePagesInserted()
{
    return lookup(TextId::differencePagesInserted);
}

QString AppStrings::differencePagesRemoved()
{
    return lookup(TextId::differencePagesRemoved);
}

QString AppStrings::differenceOther()
{
    return lookup(TextId::differenceOther);
}

// For one page on each side. Both values are ints, so this form cannot express a range or a side
// without a page.
QString AppStrings::differencePages(int first, int second)
{
    return lookup(TextId::differencePages).arg(QString::number(first), QString::number(second));
}

// Takes text instead of numbers, so a side can be a range such as "3–5", which differencePages
// cannot show.
QString AppStrings::differencePagesText(const QString &first, const QString &second)
{
    return lookup(TextId::differencePagesText).arg(first, second);
}

// Width first, then height. A width of 120 and a height of 40 go in as "120" and "40", with any
// unit coming from the text.
QString AppStrings::changedAreaSize(int width, int height)
{
    return lookup(TextId::changedAreaSize).arg(QString::number(width), QString::number(height));
}

// Labels the old wording for display, while wasMarkupContents has an id of its own for the text
// stored in a markup.
QString AppStrings::differenceWas(const QString &text)
{
    return lookup(TextId::differenceWas).arg(text);
}

QString AppStrings::differenceNow(const QString &text)
{
    return lookup(TextId::differenceNow).arg(text);
}

QString AppStrings::differenceDeletedNote()
{
    return lookup(TextId::differenceDeletedNote);
}

QString AppStrings::differenceInsertedNote()
{
    return lookup(TextId::differenceInsertedNote);
}

QString AppStrings::differenceReadFromImage()
{
    return lookup(TextId::differenceReadFromImage);
}

// One of several counts with their own texts, for changed, inserted, deleted and other
// differences. A zero is printed like any number, so leaving out empty groups is up to the caller.
QString AppStrings::changedCount(int count)
{
    return lookup(TextId::changedCount).arg(QString::number(count));
}

QString AppStrings::insertedCount(int count)
{
    return lookup(TextId::insertedCount).arg(QString::number(count));
}

QString AppStrings::deletedCount(int count)
{
    return lookup(TextId::deletedCount).arg(QString::number(count));
}

QString AppStrings::otherDifferencesCount(int count)
{
    return lookup(TextId::otherDifferencesCount).arg(QString::number(count));
}

QString AppStrings::differenceChangedArea()
{
    return lookup(TextId::differenceChangedArea);
}

// The pages are one prepared string, for instance "2, 5–7". Joining and ordering the numbers is
// done before the call.
QString AppStrings::pagesRemovedList(const QString &pages)
{
    return lookup(TextId::pagesRemovedList).arg(pages);
}

QString AppStrings::pagesInsertedList(const QString &pages)
{
    return lookup(TextId::pagesInsertedList).arg(pages);
}

// As with the differences, 1 gets no special treatment here and oneChangedArea holds the singular
// wording.
QString AppStrings::changedAreasCount(int count)
{
    return lookup(TextId::changedAreasCount).arg(QString::number(count));
}

QString AppStrings::oneChangedArea()
{
    return lookup(TextId::oneChangedArea);
}

QString AppStrings::differenceFormatChanged()
{
    return lookup(TextId::differenceFormatChanged);
}

// Pairs with oneFormatChange in the same way; passing 1 here simply inserts "1" into the plural
// text.
QString AppStrings::formatChangesCount(int count)
{
    return lookup(TextId::formatChangesCount).arg(QString::number(count));
}

QString AppStrings::oneFormatChange()
{
    return lookup(TextId::oneFormatChange);
}

// The old value comes first and the new one second, an order that the weight, size and color
// variants share.
QString AppStrings::formatFontChange(const QString &was, const QString &now)
{
    return lookup(TextId::formatFontChange).arg(was, now);
}

// The values are words, not numeric weights; formatBold and formatRegular supply two such words in
// the current wording.
QString AppStrings::formatWeightChange(const QString &was, const QString &now)
{
    return lookup(TextId::formatWeightChange).arg(was, now);
}

QString AppStrings::formatBold()
{
    return lookup(TextId::formatBold);
}

QString AppStrings::formatRegular()
{
    return lookup(TextId::formatRegular);
}

// Sizes arrive as text, so rounding, decimal sign and unit are settled by the caller.
QString AppStrings::formatSizeChange(const QString &was, const QString &now)
{
    return lookup(TextId::formatSizeChange).arg(was, now);
}

QString AppStrings::formatColorChange(const QString &was, const QString &now)
{
    return lookup(TextId::formatColorChange).arg(was, now);
}

// Takes the finished description of the change, which may itself be the result of one of the
// format accessors above.
QString AppStrings::formatChangedMarkupContents(const QString &what)
{
    return lookup(TextId::formatChangedMarkupContents).arg(what);
}

QString AppStrings::formatChangedSubject()
{
    return lookup(TextId::formatChangedSubject);
}

QString AppStrings::differencesListEmpty()
{
    return lookup(TextId::differencesListEmpty);
}

QString AppStrings::showWordDifferences()
{
    return lookup(TextId::showWordDifferences);
}

QString AppStrings::showChangedAreas()
{
    return lookup(TextId::showChangedAreas);
}

QString AppStrings::showWordsAndAreas()
{
    return lookup(TextId::showWordsAndAreas);
}

QString AppStrings::overlayTooltip()
{
    return lookup(TextId::overlayTooltip);
}

// Both names go into one title, in the order of the documents, without being shortened.
QString AppStrings::overlayPanelTitle(const QString &first, const QString &second)
{
    return lookup(TextId::overlayPanelTitle).arg(first, second);
}

QString AppStrings::overlayLegend()
{
    return lookup(TextId::overlayLegend);
}

QString AppStrings::overlaySameOpacity()
{
    return lookup(TextId::overlaySameOpacity);
}

QString AppStrings::backTooltip()
{
    return lookup(TextId::backTooltip);
}

// The first and the second panel have separate texts, so the side is still spoken or shown when
// both files carry the same name.
QString AppStrings::firstPanelName(const QString &name)
{
    return lookup(TextId::firstPanelName).arg(name);
}

QString AppStrings::secondPanelName(const QString &name)
{
    return lookup(TextId::secondPanelName).arg(name);
}

QString AppStrings::panelDividerName()
{
    return lookup(TextId::panelDividerName);
}

QString AppStrings::firstStripName()
{
    return lookup(TextId::firstStripName);
}

QString AppStrings::secondStripName()
{
    return lookup(TextId::secondStripName);
}

QString AppStrings::caretModeOn()
{
    return lookup(TextId::caretModeOn);
}

QString AppStrings::caretModeOff()
{
    return lookup(TextId::caretModeOff);
}

// The color names are plain words without a value. Mapping an actual color to one of them is left
// to the caller.
QString AppStrings::colorNameRed()
{
    return lookup(TextId::colorNameRed);
}

QString AppStrings::colorNameOrange()
{
    return lookup(TextId::colorNameOrange);
}

QString AppStrings::colorNameYellow()
{
    return lookup(TextId::colorNameYellow);
}

QString AppStrings::colorNameGreen()
{
    return lookup(TextId::colorNameGreen);
}

QString AppStrings::colorNameLightBlue()
{
    return lookup(TextId::colorNameLightBlue);
}

QString AppStrings::colorNameBlue()
{
    return lookup(TextId::colorNameBlue);
}

QString AppStrings::colorNamePurple()
{
    return lookup(TextId::colorNamePurple);
}

QString AppStrings::colorNamePink()
{
    return lookup(TextId::colorNamePink);
}

QString AppStrings::colorNameGrey()
{
    return lookup(TextId::colorNameGrey);
}

QString AppStrings::colorNameBlack()
{
    return lookup(TextId::colorNameBlack);
}

QString AppStrings::colorNameWhite()
{
    return lookup(TextId::colorNameWhite);
}

// For the absence of a color, which keeps a caller from having to show an empty name.
QString AppStrings::colorNameNone()
{
    return lookup(TextId::colorNameNone);
}

// confirmRemoval passes the result of recentComparisonTitle, so file names reach this text after
// two rounds of arg(). Each round scans its own template alone, and a file called "a%1.pdf"
// therefore arrives unchanged.
QString AppStrings::removeRecentQuestion(const QString &comparison)
{
    return lookup(TextId::removeRecentQuestion).arg(comparison);
}
