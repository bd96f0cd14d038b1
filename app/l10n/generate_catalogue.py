#!/usr/bin/env python3
"""Writes the C++ side of Tandrel's text catalogue from the table below.

The table holds each text's id, the values it takes and its English source. The German and
Turkish texts are not here: they belong to the translators, in app/l10n/tandrel_de.ts and
tandrel_tr.ts, which Qt's lupdate brings up to date from the source file this script writes.

Outputs (all committed; run this script after editing the table, then
`cmake --build BUILD --target update_translations` and translate what is new in Qt Linguist):
  app/l10n/app_strings.def      one TANDREL_TEXT(id, QT_TRANSLATE_NOOP3(...)) per text, read by
                                C++ and by lupdate (the notes become the translators' comments)
  app/core/app_strings.h        the accessor declarations between the GENERATED markers
  app/l10n/app_strings_accessors.cpp  the accessor definitions

`--check` writes nothing and fails when a committed output differs from what the table gives
(layout aside, so the check does not depend on clang-format being installed or its version).

Inserted values are %1, %2 ... in the order of an accessor's arguments; numbers are
ints, everything else QString.
"""

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]

S = "QString"
I = "int"

# (heading) or (id, [(type, name), ...], English[, note for translators and the header])
CATALOGUE = [
    "Application",
    ("appTitle", [], "Tandrel", "Application title and the home screen's top bar title."),
    ("quitMenuItem", [], "&Quit", "The window menu's Quit item (with its mnemonic)."),
    ("preferencesNotOpened", [(S, "reason")], "Cannot open the preferences: %1",
     "Shown instead of the application when its preferences file cannot be read; %1 names the file and the system's reason."),
    "Command line (tandrel --help)",
    ("cliDescription", [], "Reads two PDF documents side by side. One file opens in the document viewer, two open their comparison."),
    ("cliFilesName", [], "files", "Name of the positional arguments in the help's usage line."),
    ("cliFilesDescription", [], "The PDF files to open (one or two)."),
    ("cliHelpOption", [], "Shows this help and exits."),
    ("cliVersionOption", [], "Shows the version and exits."),
    ("cliError", [(S, "problem")], "tandrel: %1 See tandrel --help.",
     "One line on standard error for an option the program does not know; %1 is Qt's own text."),
    ("cliOnlyTwoCompared", [(I, "count")], "tandrel: %1 files given; only the first two are compared.",
     "One line on standard error when more than two files are given."),
    ("cliCommandsHeading", [], "Commands:", "Heading of the subcommands in tandrel --help."),
    ("cliCompareCommand", [], "Compares two PDF files without a window (tandrel compare --help).",
     "The compare subcommand in tandrel --help."),
    "Command line: tandrel compare",
    ("cliCompareDescription", [],
     "Compares two PDF files and prints one line per difference in page order, then a summary. Exit status: 0 no differences, 1 differences, 2 trouble.",
     "Description in tandrel compare --help."),
    ("cliCompareFirstFile", [], "The first PDF file (the older one)."),
    ("cliCompareSecondFile", [], "The second PDF file (the newer one)."),
    ("cliJsonOption", [], "Prints the differences as one JSON document (its schema is in the manual page)."),
    ("cliWordsOption", [], "Compares the words only."),
    ("cliAreasOption", [], "Reports only the areas whose picture differs (the words still pair the pages)."),
    ("cliNoOcrOption", [], "Does not read the text of scanned pages."),
    ("cliReviewedCopiesOption", [],
     "Writes NAME-reviewed.pdf copies of both files, with the differences marked, into the folder.",
     "Description of --reviewed-copies; NAME stands for each file's name."),
    ("cliFolderValue", [], "folder", "Name of the value of --reviewed-copies in the help."),
    ("cliOverwriteOption", [], "Replaces reviewed copies that exist already."),
    ("cliQuietOption", [], "Shows no progress."),
    ("cliCompareTwoFiles", [], "tandrel compare: two PDF files are needed. See tandrel compare --help.",
     "One line on standard error."),
    ("cliCompareOptionError", [(S, "problem")], "tandrel compare: %1 See tandrel compare --help.",
     "One line on standard error for a wrong option; %1 is Qt's own text."),
    ("cliFileProblem", [(S, "file"), (S, "reason")], "tandrel: %1: %2",
     "One line on standard error: %1 is the file, %2 why it cannot be compared or written."),
    ("cliCopyWouldReplaceInput", [], "a reviewed copy would replace one of the files compared",
     "A reason after the copy's path."),
    ("cliCopyExists", [], "the file exists already (--overwrite replaces it)",
     "A reason after the copy's path."),
    ("cliCopiesShareName", [], "both reviewed copies would have this name",
     "A reason after the copy's path."),
    ("cliFolderMissing", [], "the folder does not exist", "A reason after the folder's path."),
    ("cliWordsProgress", [(I, "read"), (I, "total")], "Comparing the words: %1 / %2 pages",
     "Progress on the terminal."),
    ("cliAreasProgress", [(I, "done"), (I, "total")], "Comparing the pictures: %1 / %2 page pairs",
     "Progress on the terminal."),
    ("cliCopiesWritten", [(S, "first"), (S, "second")], "Reviewed copies written: %1, %2",
     "On the terminal after --reviewed-copies."),
    ("cliChangedLine", [(I, "firstPage"), (I, "secondPage"), (S, "old"), (S, "now")],
     "changed, page %1 → %2: %3 → %4",
     "One output line: the pages in the first and second file, the quoted old and new words."),
    ("cliDeletedLine", [(I, "firstPage"), (I, "secondPage"), (S, "old")], "deleted, page %1 → %2: %3",
     "One output line: the words of the first file that the second lacks."),
    ("cliInsertedLine", [(I, "firstPage"), (I, "secondPage"), (S, "now")], "inserted, page %1 → %2: %3",
     "One output line: the words of the second file that the first lacks."),
    ("cliAreaLine", [(I, "firstPage"), (I, "secondPage"), (S, "firstArea"), (S, "secondArea")],
     "changed area, page %1 → %2: %3 → %4",
     "One output line: %3 and %4 are rectangles in points, [x,y width×height]."),
    ("cliFormatLine", [(I, "firstPage"), (I, "secondPage"), (S, "words"), (S, "what")],
     "formatting changed, page %1 → %2: %3 (%4)",
     "One output line: the quoted words set differently and what changed (font, size, colour)."),
    ("cliSummary", [(I, "total"), (I, "changed"), (I, "inserted"), (I, "deleted"), (I, "areas"),
                    (I, "formats")],
     "differences: %1 (changed %2, inserted %3, deleted %4, changed areas %5, "
     "formatting changed %6)",
     "The last output line."),
    "Language menu",
    ("languageEnglish", [], "English"),
    ("languageTurkish", [], "Turkish"),
    ("languageGerman", [], "German"),
    "Appearance button and dialog",
    ("appearanceTooltipSystem", [], "System Theme (Switch to light)"),
    ("appearanceTooltipLight", [], "Light Theme (Switch to dark)"),
    ("appearanceTooltipDark", [], "Dark Theme (Switch to system)"),
    ("appearanceDialogTitle", [], "Appearance"),
    ("themeModeHeading", [], "Theme Mode"),
    ("themeModeSystemTooltip", [], "System"),
    ("themeModeLightTooltip", [], "Light"),
    ("themeModeDarkTooltip", [], "Dark"),
    ("visualThemeHeading", [], "Visual Theme"),
    ("visualThemeBlue", [], "Blue (Default)"),
    ("visualThemeOcean", [], "Ocean"),
    ("visualThemePastel", [], "Pastel"),
    ("visualThemeForest", [], "Forest"),
    ("visualThemeSunset", [], "Sunset"),
    ("close", [], "Close", "Close action of the appearance dialog."),
    "Home screen",
    ("clearSelectionTooltip", [], "Clear Selection"),
    ("homeHeading", [], "Select two PDF files to compare"),
    ("homeSubheading", [], "Choose documents and tap Compare to see differences"),
    ("firstPdf", [], "First PDF", "First card title; document viewer title for the first file."),
    ("secondPdf", [], "Second PDF",
     "Second card title; document viewer title for the second file."),
    ("tapToSelectPdf", [], "Tap to select PDF"),
    ("compareButton", [], "Compare PDFs"),
    ("viewFirstButton", [], "View First"),
    ("viewSecondButton", [], "View Second"),
    ("howItWorksHeading", [], "How it works"),
    ("howItWorksStep1", [], "1. Select the first PDF document"),
    ("howItWorksStep2", [], "2. Select the second PDF document"),
    ("howItWorksStep3", [], "3. Tap Compare to see the differences"),
    ("demoCardTitle", [], "🧪 Clean Architecture Demo"),
    ("demoCardSubtitle", [], "Test the new Clean Architecture implementation"),
    ("firstPdfSelected", [(S, "name")], "First PDF selected: %1"),
    ("secondPdfSelected", [(S, "name")], "Second PDF selected: %1"),
    ("errorSelectingPdf", [(S, "error")], "Error selecting PDF: %1"),
    ("selectBothPdfs", [], "Please select both PDF files"),
    "Recent comparisons",
    ("recentComparisonsHeading", [], "Recent Comparisons"),
    ("clearHistory", [], "Clear History"),
    ("recentComparisonTitle", [(S, "name1"), (S, "name2")], "%1 vs %2"),
    ("lastOpened", [(S, "date")], "Last opened: %1"),
    ("fileNoLongerExists", [], "One of the files no longer exists!"),
    ("namedFileNoLongerExists", [(S, "path")], "This file no longer exists: %1",
     "Shown when a history row or a file given on the command line names a file that is gone; %1 is its path."),
    ("recentFileMissing", [], "File missing", "Mark on a history row one of whose files is gone."),
    ("removeRecentEntry", [], "Remove from History",
     "Button on a history row whose file is gone; removes that row."),
    "Comparison workspace",
    ("comparisonTitle", [], "PDF Comparison"),
    ("syncScrollOnTooltip", [], "Sync ON: Both scroll together"),
    ("syncScrollOffTooltip", [], "Sync OFF: Independent scrolling"),
    ("syncZoomOnTooltip", [], "Zoom Sync ON"),
    ("syncZoomOffTooltip", [], "Zoom Sync OFF"),
    ("zoomInTooltip", [], "Zoom In", "Workspace and document viewer."),
    ("zoomOutTooltip", [], "Zoom Out", "Workspace and document viewer."),
    ("fitToScreenTooltip", [], "Fit to Screen", "Workspace and document viewer."),
    ("saveAnnotations", [], "Save Annotations", "Save button tooltip of the workspace top bar."),
    ("clearAnnotations", [], "Clear Annotations",
     "Clear button tooltip and the clear dialog's title."),
    ("undoEdit", [], "Undo",
     "Button tooltip (Ctrl+Z): takes back the last markup or comment edit in the active panel's document."),
    ("redoEdit", [], "Redo",
     "Button tooltip (Ctrl+Shift+Z or Ctrl+Y): makes the last undone edit again."),
    ("annotationColorSelection", [], "Annotation Color Selection",
     "Colour button tooltip and the colour dialog's title."),
    ("savedAnnotations", [], "Saved Annotations",
     "Tooltip of the button that shows the annotation panel."),
    ("pageCounter", [(I, "current"), (I, "count")], "%1 / %2",
     "\"3 / 10\": workspace header halves and the document viewer's top bar."),
    ("previousPageTooltip", [], "Previous Page", "Workspace bottom bar and document viewer."),
    ("nextPageTooltip", [], "Next Page", "Workspace bottom bar and document viewer."),
    ("comparisonPageIndicator", [(I, "firstPage"), (I, "secondPage"), (I, "pageCount")], "Page %1 / %2 of %3",
     "Workspace bottom bar; German and Turkish read \"Seite 1 / 2 (Gesamt 5)\"."),
    ("editAnnotation", [], "Edit Annotation",
     "Floating button label and tooltip; edit dialog title."),
    ("save", [], "Save", "Floating Save button label; confirm of the save and edit dialogs."),
    ("saveAnnotation", [], "Save Annotation", "Floating Save button tooltip; save dialog title."),
    ("panelsEqualized", [], "✅ Panels equalized"),
    "Synchronised scrolling and zooming",
    ("syncScrollOnMessage", [], "Sync Scrolling: ON - Both PDFs scroll together"),
    ("syncScrollOffMessage", [], "Sync Scrolling: OFF - Independent scrolling"),
    ("syncZoomOnMessage", [], "Sync Zoom: ON - Both PDFs zoom together"),
    ("syncZoomOffMessage", [], "Sync Zoom: OFF - Independent zoom"),
    "Document viewer screen",
    ("firstPageTooltip", [], "First Page"),
    ("lastPageTooltip", [], "Last Page"),
    ("viewerPageIndicator", [(I, "page"), (I, "pageCount")], "Page %1 of %2",
     "Document viewer navigation bar; German and Turkish read \"Seite 1 / 5\"."),
    ("jumpDialogTitle", [], "Jump to Page"),
    ("jumpDialogFieldLabel", [(I, "pageCount")], "Page number (1-%1)"),
    ("jumpButton", [], "Jump"),
    ("errorLoadingPdf", [(S, "error")], "Error loading PDF: %1"),
    "Dialog buttons shared by several dialogs",
    ("cancel", [], "Cancel", "Cancel of every dialog."),
    ("deleteButton", [], "Delete",
     "Delete tooltips (panel rows, test cards) and the delete dialog button."),
    "Markup annotations from selected text",
    ("saveAnnotationSource", [(S, "document"), (I, "page")], "From: %1 (Page %2)"),
    ("typeLabel", [], "Type:", "Kind label of the save dialog and the test annotation dialog."),
    ("markupHighlight", [], "Highlight",
     "Kind chips; messages use the untranslated kind identifier instead."),
    ("markupUnderline", [], "Underline"),
    ("markupStrikethrough", [], "Strikethrough"),
    ("markupSaved", [(S, "kind")], "%1 saved!",
     "kind is the untranslated identifier (\"Highlight\")."),
    ("selectPdfLabel", [], "Select PDF:"),
    ("colorTargetBoth", [], "Both"),
    ("annotationTypeLabel", [], "Annotation Type:"),
    ("currentColorLabel", [], "Current Color:"),
    ("selectColorLabel", [], "Select Color:"),
    "Comment annotations",
    ("addComment", [], "💬 Add Comment"),
    ("pageLabel", [(I, "page")], "Page %1",
     "\"Page 3\": comment dialog and annotation panel rows."),
    ("commentTextLabel", [], "📝 Comment Text:"),
    ("commentTextHint", [], "Write your comment here..."),
    ("commentColorLabel", [], "🎨 Color:"),
    ("commentInfo", [], "Comment will appear as an icon on the PDF."),
    ("commentSaveButton", [], "💾 Save"),
    ("commentAuthor", [], "User", "Author written into the PDF with a comment."),
    ("commentSubject", [], "Comment", "Subject written into the PDF with a comment."),
    ("errorAddingComment", [(S, "error")], "Error adding comment: %1"),
    ("invalidPageNumber", [(I, "page")], "Invalid page number: %1",
     "Message of the error raised for a page outside the document."),
    ("unknownError", [], "unknown error",
     "Inserted after an error message's own text when the failure carries no text."),
    "Annotation list, editing and deletion",
    ("annotationsHeader", [(I, "count")], "Annotations (%1)"),
    ("refreshTooltip", [], "Refresh"),
    ("annotationPanelEmpty", [], "No annotations yet", "Empty annotation panel."),
    ("annotationPanelEmptyHint", [], "Select text in PDF, right click\nand add annotation",
     "Holds a line break."),
    ("navigatedToPage", [(I, "page")], "📄 Navigated to page %1"),
    ("deleteAnnotationTitle", [], "Delete Annotation"),
    ("deleteAnnotationQuestion", [(S, "kind")], "Are you sure you want to delete this %1 annotation?",
     "kind is the kind identifier, unchanged."),
    ("annotationDeleted", [], "✅ Annotation deleted!"),
    ("editColorLabel", [], "Color:"),
    ("editAnnotationNote", [], "Note: Current annotation will be deleted and recreated with new type/color."),
    ("annotationEdited", [], "✅ Annotation edited!"),
    ("annotationGoneError", [], "This annotation no longer exists; nothing was changed",
     "After editing an annotation that was deleted meanwhile."),
    "Saving and clearing annotations",
    ("savingAnnotations", [], "Saving annotations..."),
    ("annotationsSaved", [], "✅ Annotations saved to PDF!"),
    ("saveAnnotationsError", [(S, "error")], "❌ Error: %1", "Failure of \"Save Annotations\"."),
    ("editsNotCarriedOver", [(I, "count")], "%1 edits could not be carried over into the changed file",
     "Error text of \"Save Annotations\" when edits were lost onto a file changed meanwhile."),
    ("markupNotAddedError", [], "❌ The markup could not be added"),
    ("markupNotRecolouredError", [], "❌ The colour could not be changed"),
    ("markupTextNotChangedError", [], "❌ The annotation text could not be changed"),
    ("markupNotDeletedError", [], "❌ The annotation could not be deleted"),
    ("editsNotReplayedError", [(I, "count")], "❌ %1 unsaved edits could not be carried over into the changed file"),
    ("documentNotSaved", [], "the document could not be saved",
     "Inserted after \"❌ Error: \" when saving gave no reason."),
    ("clearAnnotationsQuestion", [], "Which PDF's annotations do you want to clear?"),
    ("clearFirstPdfButton", [(S, "name")], "First PDF (%1)"),
    ("clearSecondPdfButton", [(S, "name")], "Second PDF (%1)"),
    ("clearBothButton", [], "BOTH"),
    ("clearedFromFirstPdf", [(I, "count")], "✅ %1 annotations cleared from first PDF!"),
    ("clearedFromSecondPdf", [(I, "count")], "✅ %1 annotations cleared from second PDF!"),
    ("clearedFromBothPdfs", [(I, "count")], "✅ Total %1 annotations cleared from both PDFs!"),
    "Workspace comments, saving and clearing",
    ("unsavedChangesTitle", [], "Unsaved annotations",
     "Title of the prompt shown when leaving the workspace with unsaved annotations."),
    ("unsavedChangesQuestion", [], "Some annotations are not saved yet. Save them to the PDF files before leaving?"),
    ("discardButton", [], "Discard", "Leaves the workspace without saving."),
    ("commentTooSmallPage", [], "the page is too small for a comment"),
    "Annotation test screen",
    ("testScreenTitle", [], "🧪 Clean Architecture Test"),
    ("reloadTooltip", [], "Reload"),
    ("loadingAnnotations", [], "Loading annotations..."),
    ("testErrorText", [(S, "message")], "Error: %1", "Error view of the test screen."),
    ("retryButton", [], "Retry"),
    ("testListEmpty", [], "No annotations yet", "Empty list of the test screen."),
    ("testListName", [], "Annotations",
     "What a screen reader calls the scrolling list of the test screen's annotation cards."),
    ("testListEmptyHint", [], "Add your first annotation below"),
    ("addTestAnnotation", [], "Add Test Annotation",
     "Empty-list button and the add dialog's title."),
    ("addAnnotationButton", [], "Add Annotation"),
    ("statisticsTotal", [], "Total"),
    ("statisticsHighlights", [], "Highlights"),
    ("statisticsComments", [], "Comments"),
    ("testCardSubtitle", [(I, "page"), (S, "kind")], "Page %1 • %2",
     "kind is the kind's display text."),
    ("annotationTextLabel", [], "Annotation Text"),
    ("annotationTextHint", [], "Enter text here..."),
    ("addButton", [], "Add"),
    ("enterSomeText", [], "⚠️ Please enter some text"),
    ("testAnnotationAdded", [(S, "kind")], "✅ %1 added!"),
    ("testAnnotationAddFailed", [(S, "message")], "❌ Failed: %1"),
    ("testAnnotationDeleted", [], "✅ Annotation deleted"),
    "PDF viewer component (handed to the component as its texts)",
    ("viewerCopy", [], "Copy", "The viewer's selection menu."),
    ("viewerHighlight", [], "Highlight"),
    ("viewerUnderline", [], "Underline"),
    ("viewerStrikethrough", [], "Strikethrough"),
    ("viewerLoading", [], "Loading…", "Shown on a page that is still being read or drawn."),
    ("loadProblemFileMissing", [], "the file does not exist",
     "Why a document cannot be shown; inserted after \"Error loading PDF: \"."),
    ("loadProblemFileIsFolder", [], "this is a folder, not a file"),
    ("loadProblemFileUnreadable", [], "the file cannot be read"),
    ("loadProblemFileEmpty", [], "the file is empty"),
    ("loadProblemNotPdf", [], "the file is not a PDF document"),
    ("loadProblemDamaged", [], "the file is damaged"),
    ("loadProblemPasswordProtected", [], "the document is password-protected"),
    ("loadProblemNoPages", [], "the document has no pages"),
    ("loadProblemCannotOpen", [], "the document cannot be opened"),
    ("writeProblemNoDocument", [], "no document is loaded",
     "Why a change cannot be written; inserted after \"❌ Error: \" or \"Error adding comment: \", the system's detail may follow in brackets."),
    ("writeProblemNoSuchPage", [], "the page is not in the document"),
    ("writeProblemFileNotWritten", [], "the file cannot be written"),
    ("writeProblemSaveLostPages", [], "the saved document lost pages; the file was left as it was"),
    ("writeProblemSaveLostMarkups", [], "the saved document lost markups or notes; the file was left as it was"),
    ("writeProblemCommentNotAdded", [], "cannot add the comment"),
    ("writeProblemDocumentClosed", [], "the document was closed meanwhile",
     "The answer to an operation whose document was closed (another file opened in its panel) before it was done."),
    ("writeProblemChangedFileUnreadable", [(S, "name"), (S, "reason")],
     "%1 changed on disk and cannot be read now (%2). It was left as it is; your changes are not saved yet.",
     "A save refused because someone else changed the file; %1 is the file's name, %2 why it cannot be read (a text such as 'the document is password-protected')."),
    "Reading: links, outline, notes and zoom",
    ("viewerLinkTitle", [], "Link to", "Over the address in an external link's popup."),
    ("viewerLinkOpenHint", [], "Click the address to open it."),
    ("viewerLinkNotOpened", [], "Addresses of this kind are not opened."),
    ("outlineTitle", [], "Contents", "Heading of the outline side list."),
    ("showOutlineTooltip", [], "Show Contents"),
    ("hideOutlineTooltip", [], "Hide Contents"),
    ("zoomPercent", [(I, "percent")], "%1%", "The zoom level shown as a percentage."),
    ("zoomLevelTooltip", [], "Zoom level (Ctrl+0, Ctrl++, Ctrl+-)"),
    "Find, password prompt and opening files from outside",
    ("findPlaceholder", [], "Find in document"),
    ("findMatchCase", [], "Match case"),
    ("findMatchCaseButton", [], "Aa", "Text of the match-case button of the find bar."),
    ("findPrevious", [], "Previous result (Shift+Enter)"),
    ("findNext", [], "Next result (Enter)"),
    ("findClose", [], "Close (Esc)"),
    ("findCount", [(I, "current"), (I, "total")], "%1 of %2",
     "The current find result and the number of results."),
    ("findNoResults", [], "No results"),
    ("findProgress", [(S, "count"), (I, "percent")], "%1 (searching… %2%)",
     "count is the find count so far, percent how much of the document was searched."),
    ("findSearching", [(I, "percent")], "Searching… %1%"),
    ("findFailed", [(S, "count")], "%1 (not every page could be read)"),
    ("findPanelCount", [(S, "panel"), (S, "count")], "%1: %2",
     "The find count of one panel of the workspace, after the panel's title."),
    ("passwordTitle", [], "Password Required"),
    ("passwordPrompt", [(S, "fileName")], "“%1” is protected. Enter its password to open it."),
    ("passwordLabel", [], "Password"),
    ("passwordWrong", [], "Wrong password. Please try again."),
    ("passwordOpen", [], "Open"),
    ("openArgumentFailed", [(S, "path"), (S, "reason")], "Cannot open “%1”: %2",
     "A file named on the command line; reason is a load problem text."),
    "Differences written into the files as markups",
    ("markDifferencesAction", [], "Mark differences in both files",
     "Menu item of the workspace top bar: adds one markup per difference to both documents."),
    ("saveReviewedCopiesAction", [], "Save reviewed copies…",
     "Menu item: writes NAME-reviewed.pdf copies of both files with the differences marked."),
    ("differenceMarkupColorsAction", [], "Colours of difference markups…",
     "Menu item: opens the dialog that picks the colours of the markups the comparison adds."),
    ("differenceMarkupColorsTitle", [], "Colours of difference markups"),
    ("deletedWordsColor", [], "Deleted words (strikeout in the first file)"),
    ("changedWordsColor", [], "Changed words (highlight in both files)"),
    ("insertedWordsColor", [], "Inserted words (highlight in the second file)"),
    ("deletedMarkupContents", [(S, "words")], "Deleted: %1",
     "Text of the strikeout over deleted words in the first file; %1 quotes them."),
    ("nowMarkupContents", [(S, "words")], "Now: %1",
     "Text of the highlight over changed words in the first file; %1 is what they became."),
    ("wasMarkupContents", [(S, "words")], "Was: %1",
     "Text of the highlight over changed words in the second file; %1 is what they were."),
    ("insertedMarkupContents", [(S, "words")], "Inserted: %1",
     "Text of the highlight over inserted words in the second file; %1 quotes them."),
    ("pageRemovedNote", [(I, "page")], "Page %1 of the first document was removed here",
     "Note at the top of the second document's page next to where a removed page was."),
    ("pagesRemovedNote", [(I, "from"), (I, "to")], "Pages %1–%2 of the first document were removed here"),
    ("pageInsertedNote", [(I, "page")], "Page %1 of the second document is inserted here",
     "Note at the top of the first document's page next to where an inserted page goes."),
    ("pagesInsertedNote", [(I, "from"), (I, "to")], "Pages %1–%2 of the second document are inserted here"),
    ("deletedTextSubject", [], "Deleted text",
     "Subject of a markup the comparison adds (shown as its title in other PDF viewers)."),
    ("changedTextSubject", [], "Changed text"),
    ("insertedTextSubject", [], "Inserted text"),
    ("removedPagesSubject", [], "Removed pages"),
    ("insertedPagesSubject", [], "Inserted pages"),
    ("differenceMarkupsAdded", [(I, "count"), (I, "first"), (I, "second")], "Markups added: %1 (first file %2, second file %3). Save Annotations writes them into the files."),
    ("manyMarkupsTitle", [(I, "count")], "Add %1 markups?",
     "Asked before marking when the comparison found very many differences."),
    ("manyMarkupsText", [(I, "first"), (I, "second")], "The first file gets %1 markups and the second %2. You can delete them again or leave without saving."),
    ("addMarkupsButton", [], "Add markups"),
    ("noDifferencesToMark", [], "There are no differences to mark"),
    ("differencesMarkedAlready", [], "The differences are marked already",
     "After Mark differences when both documents hold every markup it would add."),
    ("comparingBeforeMarking", [], "Comparing the documents first…"),
    ("reviewedCopiesFolderTitle", [], "Folder for the reviewed copies"),
    ("reviewedCopiesSaved", [(S, "first"), (S, "second"), (S, "folder")], "Saved %1 and %2 in %3",
     "After Save reviewed copies: the two file names and the folder."),
    ("reviewedCopiesFailed", [(S, "reason")], "The reviewed copies were not saved: %1"),
    ("reviewedCopiesQuestionTitle", [], "Files of these names are there",
     "Asked before Save reviewed copies writes where a file already is."),
    ("reviewedCopyExists", [(S, "file")], "%1 is already in this folder."),
    ("reviewedCopyIsInput", [(S, "file")], "%1 is one of the compared documents and is never written over."),
    ("reviewedCopiesFreeNames", [(S, "first"), (S, "second")], "The copies can be saved as %1 and %2 instead."),
    ("replaceButton", [], "Replace", "Replaces the existing files named in the question."),
    ("saveUnderNewNamesButton", [], "Save under new names"),
    "Differences between the documents",
    ("showDifferencesTooltip", [], "Show differences"),
    ("hideDifferencesTooltip", [], "Hide differences"),
    ("differenceCount", [(I, "count")], "%1 differences",
     "Beside the differences switch once both documents are compared."),
    ("oneDifference", [], "1 difference",
     "Beside the differences switch once both documents are compared and they differ in one place."),
    ("differencePosition", [(I, "current"), (I, "count")], "%1 of %2",
     "Beside the differences switch after Next or Previous Difference: \"3 of 12\"."),
    ("comparingProgress", [(I, "percent")], "Comparing… %1%",
     "Beside the differences switch while the documents are compared."),
    ("readingScans", [(I, "current"), (I, "count")], "Reading scanned pages… %1 of %2",
     "Beside the differences switch and above the list while pages without text are read from their picture (OCR): the page being read and how many of them were found so far."),
    ("differencesSoFar", [(I, "count"), (I, "percent")], "%1 differences so far, %2 %",
     "Beside the differences switch while the rest of the documents is compared: those found so far and how much is read."),
    ("oneDifferenceSoFar", [(I, "percent")], "1 difference so far, %1 %",
     "As \"%1 differences so far, %2 %\" when one difference is found so far."),
    ("differencePositionSoFar", [(I, "current"), (I, "count"), (I, "percent")], "%1 of %2 so far, %3 %",
     "Beside the differences switch after Next or Previous Difference while the rest is still compared."),
    ("cannotCompareChip", [(S, "reason")], "Cannot compare: %1",
     "Beside the differences switch when a document cannot be read or the comparison failed."),
    ("nextDifferenceTooltip", [], "Next difference (F3)"),
    ("previousDifferenceTooltip", [], "Previous difference (Shift+F3)"),
    ("noDifferencesMessage", [], "The documents have the same text"),
    ("comparisonFailedMessage", [(S, "reason")], "The documents could not be compared: %1"),
    ("moreActionsTooltip", [], "More actions"),
    ("alignByPage", [], "Align by page",
     "Scroll synchronisation choice: the same page and offset in both panels (the default)."),
    ("alignByContent", [], "Align by content",
     "Scroll synchronisation choice: the second panel follows the first to the matching text."),
    "List of differences and their explanations",
    ("differencesListTitle", [], "Differences",
     "Title of the side panel that lists the differences."),
    ("showDifferencesListTooltip", [], "Show the list of differences",
     "Tooltip of the differences count while the differences are shown: a click opens the list."),
    ("hideDifferencesListTooltip", [], "Hide the list of differences"),
    ("closeDifferencesListTooltip", [], "Close the list"),
    ("differenceChanged", [], "Changed", "Kind of a difference: words replaced by others."),
    ("differenceInserted", [], "Inserted",
     "Kind of a difference: words only in the second document."),
    ("differenceDeleted", [], "Deleted", "Kind of a difference: words only in the first document."),
    ("differencePageInserted", [], "Page inserted",
     "Kind of a difference: a whole page only in the second document."),
    ("differencePageRemoved", [], "Page removed",
     "Kind of a difference: a whole page only in the first document."),
    ("differencePagesInserted", [], "Pages inserted",
     "Kind of a difference: a run of whole pages only in the second document."),
    ("differencePagesRemoved", [], "Pages removed",
     "Kind of a difference: a run of whole pages only in the first document."),
    ("differenceOther", [], "Difference", "Kind of a difference that has no name of its own."),
    ("differencePages", [(I, "first"), (I, "second")], "Page %1 ↔ %2",
     "A row of the list of differences: its page in the first and in the second document."),
    ("differencePagesText", [(S, "first"), (S, "second")], "Pages %1 ↔ %2",
     "A row of the list of differences for a run of whole pages: %1 or %2 is a range such as 63–65."),
    ("changedAreaSize", [(I, "width"), (I, "height")], "Area of %1 × %2 pt",
     "Second line of a changed area's row in the list of differences: its size in points."),
    ("differenceWas", [(S, "text")], "was: %1",
     "Popup over a changed word of the second document: the words the first document has there."),
    ("differenceNow", [(S, "text")], "now: %1",
     "Popup over a changed word of the first document: the words the second document has there."),
    ("differenceDeletedNote", [], "deleted",
     "Popup over a word of the first document that the second one does not have."),
    ("differenceInsertedNote", [], "inserted",
     "Popup over a word of the second document that the first one does not have."),
    ("differenceReadFromImage", [], "read from the image",
     "Popup over a difference and its row in the list of differences: its words were read from the picture of a scanned page (OCR), not from the document's text."),
    ("changedCount", [(I, "count")], "%1 changed",
     "Part of the summary line of the list of differences."),
    ("insertedCount", [(I, "count")], "%1 inserted",
     "Part of the summary line of the list of differences."),
    ("deletedCount", [(I, "count")], "%1 deleted",
     "Part of the summary line of the list of differences."),
    ("otherDifferencesCount", [(I, "count")], "%1 other",
     "Part of the summary line of the list of differences: differences of no named kind."),
    ("differenceChangedArea", [], "Changed area",
     "Kind of a difference: an area whose picture differs (a drawing, an image, a scan)."),
    ("pagesRemovedList", [(S, "pages")], "Pages removed: %1",
     "Part of the summary line of the list of differences: each run of removed pages, e.g. 63–65, 70."),
    ("pagesInsertedList", [(S, "pages")], "Pages inserted: %1",
     "Part of the summary line of the list of differences: each run of inserted pages."),
    ("changedAreasCount", [(I, "count")], "%1 changed areas",
     "Part of the summary line of the list of differences."),
    ("oneChangedArea", [], "1 changed area",
     "Part of the summary line of the list of differences."),
    ("differenceFormatChanged", [], "Formatting changed",
     "Kind of a difference: the same words in another font, weight, size or colour."),
    ("formatChangesCount", [(I, "count")], "%1 formatting changes",
     "Part of the summary line of the list of differences."),
    ("oneFormatChange", [], "1 formatting change",
     "Part of the summary line of the list of differences."),
    ("formatFontChange", [(S, "was"), (S, "now")], "font %1 → %2",
     "Part of what a formatting change is: the font's names before and after."),
    ("formatWeightChange", [(S, "was"), (S, "now")], "weight %1 → %2",
     "Part of what a formatting change is: formatBold or formatRegular before and after."),
    ("formatBold", [], "bold", "A font's weight, inside formatWeightChange."),
    ("formatRegular", [], "regular", "A font's weight, inside formatWeightChange."),
    ("formatSizeChange", [(S, "was"), (S, "now")], "size %1 pt → %2 pt",
     "Part of what a formatting change is: the type size in points before and after."),
    ("formatColorChange", [(S, "was"), (S, "now")], "colour %1 → %2",
     "Part of what a formatting change is: the colours (#RRGGBB) before and after."),
    ("formatChangedMarkupContents", [(S, "what")], "Formatting changed: %1",
     "Text of the highlight over words set otherwise in both files; %1 is what changed."),
    ("formatChangedSubject", [], "Changed formatting",
     "Subject of the markup over words set otherwise (shown as its title in other PDF viewers)."),
    ("differencesListEmpty", [], "No differences found",
     "The list of differences once the comparison found none."),
    ("showWordDifferences", [], "Show word differences",
     "Differences menu choice: only what the words' comparison found."),
    ("showChangedAreas", [], "Show changed areas",
     "Differences menu choice: only the areas whose picture differs (drawings, images, scans)."),
    ("showWordsAndAreas", [], "Show words and areas",
     "Differences menu choice: both kinds (the default)."),
    ("overlayTooltip", [], "Overlay view: both pages in one picture",
     "Workspace top bar button that lays the second panel's page over the first's."),
    ("overlayPanelTitle", [(S, "first"), (S, "second")], "%1 over %2",
     "Header of the second panel while the overlay shows both files in one picture."),
    ("overlayLegend", [], "Red: only in the first · Blue: only in the second · Grey: in both",
     "Above the overlay view: what its colours mean."),
    ("overlaySameOpacity", [], "Unchanged content",
     "Label of the overlay view's slider: how strongly what both pages hold is shown."),
    "Screen reader names and keyboard",
    ("backTooltip", [], "Back", "Top bar button that returns to the previous screen."),
    ("firstPanelName", [(S, "name")], "First PDF: %1",
     "What a screen reader calls the first document's panel; %1 is the file's name."),
    ("secondPanelName", [(S, "name")], "Second PDF: %1",
     "What a screen reader calls the second document's panel; %1 is the file's name."),
    ("panelDividerName", [], "Divider between the panels",
     "What a screen reader calls the handle that resizes the two panels."),
    ("firstStripName", [], "Differences in the first PDF",
     "What a screen reader calls the strip marking where the differences are in the first document."),
    ("secondStripName", [], "Differences in the second PDF",
     "What a screen reader calls the strip marking where the differences are in the second document."),
    ("caretModeOn", [], "Caret navigation on: arrows move, Shift selects",
     "Message after F7 in a document panel: a text cursor moves with the keyboard."),
    ("caretModeOff", [], "Caret navigation off",
     "Message after F7 again in a document panel."),
    ("colorNameRed", [], "Red", "What a screen reader calls a colour swatch of this colour."),
    ("colorNameOrange", [], "Orange", "What a screen reader calls a colour swatch of this colour."),
    ("colorNameYellow", [], "Yellow", "What a screen reader calls a colour swatch of this colour."),
    ("colorNameGreen", [], "Green", "What a screen reader calls a colour swatch of this colour."),
    ("colorNameLightBlue", [], "Light blue",
     "What a screen reader calls a colour swatch of this colour (sky blue, cyan)."),
    ("colorNameBlue", [], "Blue", "What a screen reader calls a colour swatch of this colour."),
    ("colorNamePurple", [], "Purple", "What a screen reader calls a colour swatch of this colour."),
    ("colorNamePink", [], "Pink", "What a screen reader calls a colour swatch of this colour."),
    ("colorNameGrey", [], "Grey", "What a screen reader calls a colour swatch of this colour."),
    ("colorNameBlack", [], "Black", "What a screen reader calls a colour swatch of this colour."),
    ("colorNameWhite", [], "White", "What a screen reader calls a colour swatch of this colour."),
    ("colorNameNone", [], "No colour",
     "What a screen reader calls the current-colour circle while no colour is chosen."),
    ("removeRecentQuestion", [(S, "comparison")],
     "Remove “%1” from the recent comparisons? The files stay as they are.",
     "Asked after Delete on a history row of the home screen; %1 is the row's title (\"a.pdf vs b.pdf\")."),
]

BEGIN = "// BEGIN GENERATED ACCESSORS (app/l10n/generate_catalogue.py)"
END = "// END GENERATED ACCESSORS"


def entries():
    return [e for e in CATALOGUE if not isinstance(e, str)]


def note(entry):
    return entry[3] if len(entry) > 3 else None


def check_table():
    ids = set()
    for e in entries():
        ident, args, text = e[0], e[1], e[2]
        assert ident not in ids, f"duplicate id {ident}"
        ids.add(ident)
        wanted = {f"%{i + 1}" for i in range(len(args))}
        found = set(re.findall(r"%\d", text))
        assert found == wanted, f"{ident}: {text!r} has {found}, expected {wanted}"


def c_literal(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def def_text():
    lines = [
        "// The text catalogue: one TANDREL_TEXT(id, English source) per visible text. lupdate reads",
        "// the sources from here into the .ts files; a //: line is the translators' note.",
        "// Written by app/l10n/generate_catalogue.py; edit the table there.",
    ]
    for e in CATALOGUE:
        if isinstance(e, str):
            lines += ["", f"// {e}"]
            continue
        if note(e):
            lines.append(f"//: {note(e)}")
        lines.append(f'TANDREL_TEXT({e[0]}, QT_TRANSLATE_NOOP3("AppStrings", {c_literal(e[2])}, '
                     f'"{e[0]}"))')
    return "\n".join(lines) + "\n"


def params(args):
    return ", ".join(("const QString &" if t == S else "int ") + n for t, n in args)


def arg_list(args):
    return ", ".join(n if t == S else f"QString::number({n})" for t, n in args)


def with_block(text, block):
    start = text.index(BEGIN) + len(BEGIN)
    end = text.index(END)
    indent = re.search(r"\n([ \t]*)$", text[:end]).group(1)
    body = "".join(f"{indent}{line}\n" if line else "\n" for line in block)
    return text[:start] + "\n" + body + indent + text[end:]


def accessor_texts():
    header, source = [], []
    for e in CATALOGUE:
        if isinstance(e, str):
            header += ["", f"// {e}"]
            continue
        ident, args = e[0], e[1]
        if note(e):
            header.append(f"// {note(e)}")
        header.append(f"static QString {ident}({params(args)});")
        source += [f"QString AppStrings::{ident}({params(args)})", "{"]
        if args:
            source.append(f"    return lookup(TextId::{ident}).arg({arg_list(args)});")
        else:
            source.append(f"    return lookup(TextId::{ident});")
        source += ["}", ""]
    prologue = [
        "// The accessors of AppStrings, written by app/l10n/generate_catalogue.py.",
        "// Values go in with one multi-argument arg() call, so an inserted text that itself",
        "// contains \"%1\" is never substituted a second time.",
        "",
        '#include "app/core/app_strings.h"',
        "",
    ]
    header_path = ROOT / "app/core/app_strings.h"
    return (with_block(header_path.read_text(encoding="utf-8"), header[1:]),
            "\n".join(prologue + source[:-1]) + "\n")


def formatted(texts):
    """The C++ outputs as clang-format leaves them (unchanged when it is not installed)."""
    if not shutil.which("clang-format"):
        return texts
    result = {}
    with tempfile.TemporaryDirectory() as folder:
        for name, text in texts.items():
            path = pathlib.Path(folder) / pathlib.Path(name).name
            path.write_text(text, encoding="utf-8")
            style = f"--style=file:{ROOT / '.clang-format'}"
            result[name] = subprocess.run(["clang-format", style, str(path)], check=True,
                                          capture_output=True, text=True).stdout
    return result


def layout_free(text):
    return re.sub(r"\s+|//", "", text)


def outputs():
    header, accessors = accessor_texts()
    code = formatted({"app/core/app_strings.h": header,
                      "app/l10n/app_strings_accessors.cpp": accessors})
    return {"app/l10n/app_strings.def": def_text(), **code}


if __name__ == "__main__":
    check_table()
    wanted = outputs()
    if "--check" in sys.argv[1:]:
        stale = [name for name, text in wanted.items()
                 if layout_free((ROOT / name).read_text(encoding="utf-8")) != layout_free(text)]
        for name in stale:
            print(f"{name} does not match the table: run python3 app/l10n/generate_catalogue.py",
                  file=sys.stderr)
        sys.exit(1 if stale else 0)
    for name, text in wanted.items():
        (ROOT / name).write_text(text, encoding="utf-8")
