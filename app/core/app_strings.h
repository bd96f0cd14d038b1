#pragma once

#include "app/core/app_localizations.h"

#include <QString>

#include <memory>
#include <stdexcept>

// Thrown by every accessor of AppStrings while no table is bound.
class AppStringsError : public std::logic_error
{
public:
    AppStringsError();
};

// The typed facade over the current language table: one accessor per visible text, taking
// the inserted values as arguments (numbers are inserted in plain decimal, no grouping).
// The application root binds it before it builds any page.
class AppStrings
{
public:
    AppStrings() = delete;

    // Binds the table whose texts the accessors return; nullptr unbinds.
    static void init(std::shared_ptr<const AppLocalizations> table);
    static bool isBound();
    static std::shared_ptr<const AppLocalizations> current();

    // BEGIN GENERATED ACCESSORS (app/l10n/generate_catalogue.py)
    // Application
    // Application title and the home screen's top bar title.
    static QString appTitle();
    // The window menu's Quit item (with its mnemonic).
    static QString quitMenuItem();
    // Shown instead of the application when its preferences file cannot be read; %1 names the file
    // and the system's reason.
    static QString preferencesNotOpened(const QString &reason);

    // Command line (tandrel --help)
    static QString cliDescription();
    // Name of the positional arguments in the help's usage line.
    static QString cliFilesName();
    static QString cliFilesDescription();
    static QString cliHelpOption();
    static QString cliVersionOption();
    // One line on standard error for an option the program does not know; %1 is Qt's own text.
    static QString cliError(const QString &problem);
    // One line on standard error when more than two files are given.
    static QString cliOnlyTwoCompared(int count);
    // Heading of the subcommands in tandrel --help.
    static QString cliCommandsHeading();
    // The compare subcommand in tandrel --help.
    static QString cliCompareCommand();

    // Command line: tandrel compare
    // Description in tandrel compare --help.
    static QString cliCompareDescription();
    static QString cliCompareFirstFile();
    static QString cliCompareSecondFile();
    static QString cliJsonOption();
    static QString cliWordsOption();
    static QString cliAreasOption();
    static QString cliNoOcrOption();
    // Description of --reviewed-copies; NAME stands for each file's name.
    static QString cliReviewedCopiesOption();
    // Name of the value of --reviewed-copies in the help.
    static QString cliFolderValue();
    static QString cliOverwriteOption();
    static QString cliQuietOption();
    // One line on standard error.
    static QString cliCompareTwoFiles();
    // One line on standard error for a wrong option; %1 is Qt's own text.
    static QString cliCompareOptionError(const QString &problem);
    // One line on standard error: %1 is the file, %2 why it cannot be compared or written.
    static QString cliFileProblem(const QString &file, const QString &reason);
    // A reason after the copy's path.
    static QString cliCopyWouldReplaceInput();
    // A reason after the copy's path.
    static QString cliCopyExists();
    // A reason after the copy's path.
    static QString cliCopiesShareName();
    // A reason after the folder's path.
    static QString cliFolderMissing();
    // Progress on the terminal.
    static QString cliWordsProgress(int read, int total);
    // Progress on the terminal.
    static QString cliAreasProgress(int done, int total);
    // On the terminal after --reviewed-copies.
    static QString cliCopiesWritten(const QString &first, const QString &second);
    // One output line: the pages in the first and second file, the quoted old and new words.
    static QString cliChangedLine(int firstPage, int secondPage, const QString &old,
                                  const QString &now);
    // One output line: the words of the first file that the second lacks.
    static QString cliDeletedLine(int firstPage, int secondPage, const QString &old);
    // One output line: the words of the second file that the first lacks.
    static QString cliInsertedLine(int firstPage, int secondPage, const QString &now);
    // One output line: %3 and %4 are rectangles in points, [x,y width×height].
    static QString cliAreaLine(int firstPage, int secondPage, const QString &firstArea,
                               const QString &secondArea);
    // One output line: the quoted words set differently and what changed (font, size, colour).
    static QString cliFormatLine(int firstPage, int secondPage, const QString &words,
                                 const QString &what);
    // The last output line.
    static QString cliSummary(int total, int changed, int inserted, int deleted, int areas,
                              int formats);

    // Language menu
    static QString languageEnglish();
    static QString languageTurkish();
    static QString languageGerman();

    // Appearance button and dialog
    static QString appearanceTooltipSystem();
    static QString appearanceTooltipLight();
    static QString appearanceTooltipDark();
    static QString appearanceDialogTitle();
    static QString themeModeHeading();
    static QString themeModeSystemTooltip();
    static QString themeModeLightTooltip();
    static QString themeModeDarkTooltip();
    static QString visualThemeHeading();
    static QString visualThemeBlue();
    static QString visualThemeOcean();
    static QString visualThemePastel();
    static QString visualThemeForest();
    static QString visualThemeSunset();
    // Close action of the appearance dialog.
    static QString close();

    // Home screen
    static QString clearSelectionTooltip();
    static QString homeHeading();
    static QString homeSubheading();
    // First card title; document viewer title for the first file.
    static QString firstPdf();
    // Second card title; document viewer title for the second file.
    static QString secondPdf();
    static QString tapToSelectPdf();
    static QString compareButton();
    static QString viewFirstButton();
    static QString viewSecondButton();
    static QString howItWorksHeading();
    static QString howItWorksStep1();
    static QString howItWorksStep2();
    static QString howItWorksStep3();
    static QString demoCardTitle();
    static QString demoCardSubtitle();
    static QString firstPdfSelected(const QString &name);
    static QString secondPdfSelected(const QString &name);
    static QString errorSelectingPdf(const QString &error);
    static QString selectBothPdfs();

    // Recent comparisons
    static QString recentComparisonsHeading();
    static QString clearHistory();
    static QString recentComparisonTitle(const QString &name1, const QString &name2);
    static QString lastOpened(const QString &date);
    static QString fileNoLongerExists();
    // Shown when a history row or a file given on the command line names a file that is gone; %1 is
    // its path.
    static QString namedFileNoLongerExists(const QString &path);
    // Mark on a history row one of whose files is gone.
    static QString recentFileMissing();
    // Button on a history row whose file is gone; removes that row.
    static QString removeRecentEntry();

    // Comparison workspace
    static QString comparisonTitle();
    static QString syncScrollOnTooltip();
    static QString syncScrollOffTooltip();
    static QString syncZoomOnTooltip();
    static QString syncZoomOffTooltip();
    // Workspace and document viewer.
    static QString zoomInTooltip();
    // Workspace and document viewer.
    static QString zoomOutTooltip();
    // Workspace and document viewer.
    static QString fitToScreenTooltip();
    // Save button tooltip of the workspace top bar.
    static QString saveAnnotations();
    // Clear button tooltip and the clear dialog's title.
    static QString clearAnnotations();
    // Button tooltip (Ctrl+Z): takes back the last markup or comment edit in the active panel's
    // document.
    static QString undoEdit();
    // Button tooltip (Ctrl+Shift+Z or Ctrl+Y): makes the last undone edit again.
    static QString redoEdit();
    // Colour button tooltip and the colour dialog's title.
    static QString annotationColorSelection();
    // Tooltip of the button that shows the annotation panel.
    static QString savedAnnotations();
    // "3 / 10": workspace header halves and the document viewer's top bar.
    static QString pageCounter(int current, int count);
    // Workspace bottom bar and document viewer.
    static QString previousPageTooltip();
    // Workspace bottom bar and document viewer.
    static QString nextPageTooltip();
    // Workspace bottom bar; German and Turkish read "Seite 1 / 2 (Gesamt 5)".
    static QString comparisonPageIndicator(int firstPage, int secondPage, int pageCount);
    // Floating button label and tooltip; edit dialog title.
    static QString editAnnotation();
    // Floating Save button label; confirm of the save and edit dialogs.
    static QString save();
    // Floating Save button tooltip; save dialog title.
    static QString saveAnnotation();
    static QString panelsEqualized();

    // Synchronised scrolling and zooming
    static QString syncScrollOnMessage();
    static QString syncScrollOffMessage();
    static QString syncZoomOnMessage();
    static QString syncZoomOffMessage();

    // Document viewer screen
    static QString firstPageTooltip();
    static QString lastPageTooltip();
    // Document viewer navigation bar; German and Turkish read "Seite 1 / 5".
    static QString viewerPageIndicator(int page, int pageCount);
    static QString jumpDialogTitle();
    static QString jumpDialogFieldLabel(int pageCount);
    static QString jumpButton();
    static QString errorLoadingPdf(const QString &error);

    // Dialog buttons shared by several dialogs
    // Cancel of every dialog.
    static QString cancel();
    // Delete tooltips (panel rows, test cards) and the delete dialog button.
    static QString deleteButton();

    // Markup annotations from selected text
    static QString saveAnnotationSource(const QString &document, int page);
    // Kind label of the save dialog and the test annotation dialog.
    static QString typeLabel();
    // Kind chips; messages use the untranslated kind identifier instead.
    static QString markupHighlight();
    static QString markupUnderline();
    static QString markupStrikethrough();
    // kind is the untranslated identifier ("Highlight").
    static QString markupSaved(const QString &kind);
    static QString selectPdfLabel();
    static QString colorTargetBoth();
    static QString annotationTypeLabel();
    static QString currentColorLabel();
    static QString selectColorLabel();

    // Comment annotations
    static QString addComment();
    // "Page 3": comment dialog and annotation panel rows.
    static QString pageLabel(int page);
    static QString commentTextLabel();
    static QString commentTextHint();
    static QString commentColorLabel();
    static QString commentInfo();
    static QString commentSaveButton();
    // Author written into the PDF with a comment.
    static QString commentAuthor();
    // Subject written into the PDF with a comment.
    static QString commentSubject();
    static QString errorAddingComment(const QString &error);
    // Message of the error raised for a page outside the document.
    static QString invalidPageNumber(int page);
    // Inserted after an error message's own text when the failure carries no text.
    static QString unknownError();

    // Annotation list, editing and deletion
    static QString annotationsHeader(int count);
    static QString refreshTooltip();
    // Empty annotation panel.
    static QString annotationPanelEmpty();
    // Holds a line break.
    static QString annotationPanelEmptyHint();
    static QString navigatedToPage(int page);
    static QString deleteAnnotationTitle();
    // kind is the kind identifier, unchanged.
    static QString deleteAnnotationQuestion(const QString &kind);
    static QString annotationDeleted();
    static QString editColorLabel();
    static QString editAnnotationNote();
    static QString annotationEdited();
    // After editing an annotation that was deleted meanwhile.
    static QString annotationGoneError();

    // Saving and clearing annotations
    static QString savingAnnotations();
    static QString annotationsSaved();
    // Failure of "Save Annotations".
    static QString saveAnnotationsError(const QString &error);
    // Error text of "Save Annotations" when edits were lost onto a file changed meanwhile.
    static QString editsNotCarriedOver(int count);
    static QString markupNotAddedError();
    static QString markupNotRecolouredError();
    static QString markupTextNotChangedError();
    static QString markupNotDeletedError();
    static QString editsNotReplayedError(int count);
    // Inserted after "❌ Error: " when saving gave no reason.
    static QString documentNotSaved();
    static QString clearAnnotationsQuestion();
    static QString clearFirstPdfButton(const QString &name);
    static QString clearSecondPdfButton(const QString &name);
    static QString clearBothButton();
    static QString clearedFromFirstPdf(int count);
    static QString clearedFromSecondPdf(int count);
    static QString clearedFromBothPdfs(int count);

    // Workspace comments, saving and clearing
    // Title of the prompt shown when leaving the workspace with unsaved annotations.
    static QString unsavedChangesTitle();
    static QString unsavedChangesQuestion();
    // Leaves the workspace without saving.
    static QString discardButton();
    static QString commentTooSmallPage();

    // Annotation test screen
    static QString testScreenTitle();
    static QString reloadTooltip();
    static QString loadingAnnotations();
    // Error view of the test screen.
    static QString testErrorText(const QString &message);
    static QString retryButton();
    // Empty list of the test screen.
    static QString testListEmpty();
    // What a screen reader calls the scrolling list of the test screen's annotation cards.
    static QString testListName();
    static QString testListEmptyHint();
    // Empty-list button and the add dialog's title.
    static QString addTestAnnotation();
    static QString addAnnotationButton();
    static QString statisticsTotal();
    static QString statisticsHighlights();
    static QString statisticsComments();
    // kind is the kind's display text.
    static QString testCardSubtitle(int page, const QString &kind);
    static QString annotationTextLabel();
    static QString annotationTextHint();
    static QString addButton();
    static QString enterSomeText();
    static QString testAnnotationAdded(const QString &kind);
    static QString testAnnotationAddFailed(const QString &message);
    static QString testAnnotationDeleted();

    // PDF viewer component (handed to the component as its texts)
    // The viewer's selection menu.
    static QString viewerCopy();
    static QString viewerHighlight();
    static QString viewerUnderline();
    static QString viewerStrikethrough();
    // Shown on a page that is still being read or drawn.
    static QString viewerLoading();
    // Why a document cannot be shown; inserted after "Error loading PDF: ".
    static QString loadProblemFileMissing();
    static QString loadProblemFileIsFolder();
    static QString loadProblemFileUnreadable();
    static QString loadProblemFileEmpty();
    static QString loadProblemNotPdf();
    static QString loadProblemDamaged();
    static QString loadProblemPasswordProtected();
    static QString loadProblemNoPages();
    static QString loadProblemCannotOpen();
    // Why a change cannot be written; inserted after "❌ Error: " or "Error adding comment: ", the
    // system's detail may follow in brackets.
    static QString writeProblemNoDocument();
    static QString writeProblemNoSuchPage();
    static QString writeProblemFileNotWritten();
    static QString writeProblemSaveLostPages();
    static QString writeProblemSaveLostMarkups();
    static QString writeProblemCommentNotAdded();
    // The answer to an operation whose document was closed (another file opened in its panel)
    // before it was done.
    static QString writeProblemDocumentClosed();
    // A save refused because someone else changed the file; %1 is the file's name, %2 why it cannot
    // be read (a text such as 'the document is password-protected').
    static QString writeProblemChangedFileUnreadable(const QString &name, const QString &reason);

    // Reading: links, outline, notes and zoom
    // Over the address in an external link's popup.
    static QString viewerLinkTitle();
    static QString viewerLinkOpenHint();
    static QString viewerLinkNotOpened();
    // Heading of the outline side list.
    static QString outlineTitle();
    static QString showOutlineTooltip();
    static QString hideOutlineTooltip();
    // The zoom level shown as a percentage.
    static QString zoomPercent(int percent);
    static QString zoomLevelTooltip();

    // Find, password prompt and opening files from outside
    static QString findPlaceholder();
    static QString findMatchCase();
    // Text of the match-case button of the find bar.
    static QString findMatchCaseButton();
    static QString findPrevious();
    static QString findNext();
    static QString findClose();
    // The current find result and the number of results.
    static QString findCount(int current, int total);
    static QString findNoResults();
    // count is the find count so far, percent how much of the document was searched.
    static QString findProgress(const QString &count, int percent);
    static QString findSearching(int percent);
    static QString findFailed(const QString &count);
    // The find count of one panel of the workspace, after the panel's title.
    static QString findPanelCount(const QString &panel, const QString &count);
    static QString passwordTitle();
    static QString passwordPrompt(const QString &fileName);
    static QString passwordLabel();
    static QString passwordWrong();
    static QString passwordOpen();
    // A file named on the command line; reason is a load problem text.
    static QString openArgumentFailed(const QString &path, const QString &reason);

    // Differences written into the files as markups
    // Menu item of the workspace top bar: adds one markup per difference to both documents.
    static QString markDifferencesAction();
    // Menu item: writes NAME-reviewed.pdf copies of both files with the differences marked.
    static QString saveReviewedCopiesAction();
    // Menu item: opens the dialog that picks the colours of the markups the comparison adds.
    static QString differenceMarkupColorsAction();
    static QString differenceMarkupColorsTitle();
    static QString deletedWordsColor();
    static QString changedWordsColor();
    static QString insertedWordsColor();
    // Text of the strikeout over deleted words in the first file; %1 quotes them.
    static QString deletedMarkupContents(const QString &words);
    // Text of the highlight over changed words in the first file; %1 is what they became.
    static QString nowMarkupContents(const QString &words);
    // Text of the highlight over changed words in the second file; %1 is what they were.
    static QString wasMarkupContents(const QString &words);
    // Text of the highlight over inserted words in the second file; %1 quotes them.
    static QString insertedMarkupContents(const QString &words);
    // Note at the top of the second document's page next to where a removed page was.
    static QString pageRemovedNote(int page);
    static QString pagesRemovedNote(int from, int to);
    // Note at the top of the first document's page next to where an inserted page goes.
    static QString pageInsertedNote(int page);
    static QString pagesInsertedNote(int from, int to);
    // Subject of a markup the comparison adds (shown as its title in other PDF viewers).
    static QString deletedTextSubject();
    static QString changedTextSubject();
    static QString insertedTextSubject();
    static QString removedPagesSubject();
    static QString insertedPagesSubject();
    static QString differenceMarkupsAdded(int count, int first, int second);
    // Asked before marking when the comparison found very many differences.
    static QString manyMarkupsTitle(int count);
    static QString manyMarkupsText(int first, int second);
    static QString addMarkupsButton();
    static QString noDifferencesToMark();
    // After Mark differences when both documents hold every markup it would add.
    static QString differencesMarkedAlready();
    static QString comparingBeforeMarking();
    static QString reviewedCopiesFolderTitle();
    // After Save reviewed copies: the two file names and the folder.
    static QString reviewedCopiesSaved(const QString &first, const QString &second,
                                       const QString &folder);
    static QString reviewedCopiesFailed(const QString &reason);
    // Asked before Save reviewed copies writes where a file already is.
    static QString reviewedCopiesQuestionTitle();
    static QString reviewedCopyExists(const QString &file);
    static QString reviewedCopyIsInput(const QString &file);
    static QString reviewedCopiesFreeNames(const QString &first, const QString &second);
    // Replaces the existing files named in the question.
    static QString replaceButton();
    static QString saveUnderNewNamesButton();

    // Differences between the documents
    static QString showDifferencesTooltip();
    static QString hideDifferencesTooltip();
    // Beside the differences switch once both documents are compared.
    static QString differenceCount(int count);
    // Beside the differences switch once both documents are compared and they differ in one place.
    static QString oneDifference();
    // Beside the differences switch after Next or Previous Difference: "3 of 12".
    static QString differencePosition(int current, int count);
    // Beside the differences switch while the documents are compared.
    static QString comparingProgress(int percent);
    // Beside the differences switch and above the list while pages without text are read from their
    // picture (OCR): the page being read and how many of them were found so far.
    static QString readingScans(int current, int count);
    // Beside the differences switch while the rest of the documents is compared: those found so far
    // and how much is read.
    static QString differencesSoFar(int count, int percent);
    // As "%1 differences so far, %2 %" when one difference is found so far.
    static QString oneDifferenceSoFar(int percent);
    // Beside the differences switch after Next or Previous Difference while the rest is still
    // compared.
    static QString differencePositionSoFar(int current, int count, int percent);
    // Beside the differences switch when a document cannot be read or the comparison failed.
    static QString cannotCompareChip(const QString &reason);
    static QString nextDifferenceTooltip();
    static QString previousDifferenceTooltip();
    static QString noDifferencesMessage();
    static QString comparisonFailedMessage(const QString &reason);
    static QString moreActionsTooltip();
    // Scroll synchronisation choice: the same page and offset in both panels (the default).
    static QString alignByPage();
    // Scroll synchronisation choice: the second panel follows the first to the matching text.
    static QString alignByContent();

    // List of differences and their explanations
    // Title of the side panel that lists the differences.
    static QString differencesListTitle();
    // Tooltip of the differences count while the differences are shown: a click opens the list.
    static QString showDifferencesListTooltip();
    static QString hideDifferencesListTooltip();
    static QString closeDifferencesListTooltip();
    // Kind of a difference: words replaced by others.
    static QString differenceChanged();
    // Kind of a difference: words only in the second document.
    static QString differenceInserted();
    // Kind of a difference: words only in the first document.
    static QString differenceDeleted();
    // Kind of a difference: a whole page only in the second document.
    static QString differencePageInserted();
    // Kind of a difference: a whole page only in the first document.
    static QString differencePageRemoved();
    // Kind of a difference: a run of whole pages only in the second document.
    static QString differencePagesInserted();
    // Kind of a difference: a run of whole pages only in the first document.
    static QString differencePagesRemoved();
    // Kind of a difference that has no name of its own.
    static QString differenceOther();
    // A row of the list of differences: its page in the first and in the second document.
    static QString differencePages(int first, int second);
    // A row of the list of differences for a run of whole pages: %1 or %2 is a range such as 63–65.
    static QString differencePagesText(const QString &first, const QString &second);
    // Second line of a changed area's row in the list of differences: its size in points.
    static QString changedAreaSize(int width, int height);
    // Popup over a changed word of the second document: the words the first document has there.
    static QString differenceWas(const QString &text);
    // Popup over a changed word of the first document: the words the second document has there.
    static QString differenceNow(const QString &text);
    // Popup over a word of the first document that the second one does not have.
    static QString differenceDeletedNote();
    // Popup over a word of the second document that the first one does not have.
    static QString differenceInsertedNote();
    // Popup over a difference and its row in the list of differences: its words were read from the
    // picture of a scanned page (OCR), not from the document's text.
    static QString differenceReadFromImage();
    // Part of the summary line of the list of differences.
    static QString changedCount(int count);
    // Part of the summary line of the list of differences.
    static QString insertedCount(int count);
    // Part of the summary line of the list of differences.
    static QString deletedCount(int count);
    // Part of the summary line of the list of differences: differences of no named kind.
    static QString otherDifferencesCount(int count);
    // Kind of a difference: an area whose picture differs (a drawing, an image, a scan).
    static QString differenceChangedArea();
    // Part of the summary line of the list of differences: each run of removed pages, e.g.
    // 63–65, 70.
    static QString pagesRemovedList(const QString &pages);
    // Part of the summary line of the list of differences: each run of inserted pages.
    static QString pagesInsertedList(const QString &pages);
    // Part of the summary line of the list of differences.
    static QString changedAreasCount(int count);
    // Part of the summary line of the list of differences.
    static QString oneChangedArea();
    // Kind of a difference: the same words in another font, weight, size or colour.
    static QString differenceFormatChanged();
    // Part of the summary line of the list of differences.
    static QString formatChangesCount(int count);
    // Part of the summary line of the list of differences.
    static QString oneFormatChange();
    // Part of what a formatting change is: the font's names before and after.
    static QString formatFontChange(const QString &was, const QString &now);
    // Part of what a formatting change is: formatBold or formatRegular before and after.
    static QString formatWeightChange(const QString &was, const QString &now);
    // A font's weight, inside formatWeightChange.
    static QString formatBold();
    // A font's weight, inside formatWeightChange.
    static QString formatRegular();
    // Part of what a formatting change is: the type size in points before and after.
    static QString formatSizeChange(const QString &was, const QString &now);
    // Part of what a formatting change is: the colours (#RRGGBB) before and after.
    static QString formatColorChange(const QString &was, const QString &now);
    // Text of the highlight over words set otherwise in both files; %1 is what changed.
    static QString formatChangedMarkupContents(const QString &what);
    // Subject of the markup over words set otherwise (shown as its title in other PDF viewers).
    static QString formatChangedSubject();
    // The list of differences once the comparison found none.
    static QString differencesListEmpty();
    // Differences menu choice: only what the words' comparison found.
    static QString showWordDifferences();
    // Differences menu choice: only the areas whose picture differs (drawings, images, scans).
    static QString showChangedAreas();
    // Differences menu choice: both kinds (the default).
    static QString showWordsAndAreas();
    // Workspace top bar button that lays the second panel's page over the first's.
    static QString overlayTooltip();
    // Header of the second panel while the overlay shows both files in one picture.
    static QString overlayPanelTitle(const QString &first, const QString &second);
    // Above the overlay view: what its colours mean.
    static QString overlayLegend();
    // Label of the overlay view's slider: how strongly what both pages hold is shown.
    static QString overlaySameOpacity();

    // Screen reader names and keyboard
    // Top bar button that returns to the previous screen.
    static QString backTooltip();
    // What a screen reader calls the first document's panel; %1 is the file's name.
    static QString firstPanelName(const QString &name);
    // What a screen reader calls the second document's panel; %1 is the file's name.
    static QString secondPanelName(const QString &name);
    // What a screen reader calls the handle that resizes the two panels.
    static QString panelDividerName();
    // What a screen reader calls the strip marking where the differences are in the first document.
    static QString firstStripName();
    // What a screen reader calls the strip marking where the differences are in the second
    // document.
    static QString secondStripName();
    // Message after F7 in a document panel: a text cursor moves with the keyboard.
    static QString caretModeOn();
    // Message after F7 again in a document panel.
    static QString caretModeOff();
    // What a screen reader calls a colour swatch of this colour.
    static QString colorNameRed();
    // What a screen reader calls a colour swatch of this colour.
    static QString colorNameOrange();
    // What a screen reader calls a colour swatch of this colour.
    static QString colorNameYellow();
    // What a screen reader calls a colour swatch of this colour.
    static QString colorNameGreen();
    // What a screen reader calls a colour swatch of this colour (sky blue, cyan).
    static QString colorNameLightBlue();
    // What a screen reader calls a colour swatch of this colour.
    static QString colorNameBlue();
    // What a screen reader calls a colour swatch of this colour.
    static QString colorNamePurple();
    // What a screen reader calls a colour swatch of this colour.
    static QString colorNamePink();
    // What a screen reader calls a colour swatch of this colour.
    static QString colorNameGrey();
    // What a screen reader calls a colour swatch of this colour.
    static QString colorNameBlack();
    // What a screen reader calls a colour swatch of this colour.
    static QString colorNameWhite();
    // What a screen reader calls the current-colour circle while no colour is chosen.
    static QString colorNameNone();
    // Asked after Delete on a history row of the home screen; %1 is the row's title ("a.pdf vs
    // b.pdf").
    static QString removeRecentQuestion(const QString &comparison);
    // END GENERATED ACCESSORS

private:
    static QString lookup(TextId id);
};
