#!/usr/bin/env python3
"""Writes the text catalogue of Tandrel from the table below.

Outputs (all committed; run this script after editing the table):
  app/l10n/app_strings.def      X-macro list of (id, English source), read by C++
  app/l10n/tandrel_de.ts        German Qt Linguist file
  app/l10n/tandrel_tr.ts        Turkish Qt Linguist file
  app/core/app_strings.h        the accessor declarations between the GENERATED markers
  app/l10n/app_strings_accessors.cpp  the accessor definitions

Inserted values are %1, %2 ... in the order of an accessor's arguments; numbers are
ints, everything else QString.
"""

import pathlib
import re
import shutil
import subprocess
from xml.sax.saxutils import escape

ROOT = pathlib.Path(__file__).resolve().parents[2]

S = "QString"
I = "int"

# (heading) or (id, [(type, name), ...], English, German, Turkish[, note for the header])
CATALOGUE = [
    "Application",
    ("appTitle", [], "Tandrel", "PDF-Vergleich", "PDF Karşılaştırma", "Application title and the home screen's top bar title."),
    ("quitMenuItem", [], "&Quit", "&Beenden", "Çı&kış", "The window menu's Quit item (with its mnemonic)."),
    ("preferencesNotOpened", [(S, "reason")], "Cannot open the preferences: %1",
     "Die Einstellungen können nicht geöffnet werden: %1", "Tercihler açılamıyor: %1",
     "Shown instead of the application when its preferences file cannot be read; %1 names the file and the system's reason."),
    "Command line (tandrel --help)",
    ("cliDescription", [],
     "Reads two PDF documents side by side. One file opens in the document viewer, two open their comparison.",
     "Zeigt zwei PDF-Dokumente nebeneinander. Eine Datei öffnet sich im Dokumentbetrachter, zwei öffnen ihren Vergleich.",
     "İki PDF belgesini yan yana gösterir. Tek dosya belge görüntüleyicide, iki dosya karşılaştırmalarında açılır."),
    ("cliFilesName", [], "files", "Dateien", "dosyalar", "Name of the positional arguments in the help's usage line."),
    ("cliFilesDescription", [], "The PDF files to open (one or two).",
     "Die zu öffnenden PDF-Dateien (eine oder zwei).", "Açılacak PDF dosyaları (bir ya da iki)."),
    ("cliHelpOption", [], "Shows this help and exits.",
     "Zeigt diese Hilfe und beendet das Programm.", "Bu yardımı gösterir ve çıkar."),
    ("cliVersionOption", [], "Shows the version and exits.",
     "Zeigt die Version und beendet das Programm.", "Sürümü gösterir ve çıkar."),
    ("cliError", [(S, "problem")], "tandrel: %1 See tandrel --help.",
     "tandrel: %1 Siehe tandrel --help.", "tandrel: %1 Bkz. tandrel --help.",
     "One line on standard error for an option the program does not know; %1 is Qt's own text."),
    "Language menu",
    ("languageEnglish", [], "English", "Englisch", "İngilizce"),
    ("languageTurkish", [], "Turkish", "Türkisch", "Türkçe"),
    ("languageGerman", [], "German", "Deutsch", "Almanca"),
    "Appearance button and dialog",
    ("appearanceTooltipSystem", [], "System Theme (Switch to light)",
     "Systemthema (Wechsel zu Hell)", "Sistem Teması (Açık moda geç)"),
    ("appearanceTooltipLight", [], "Light Theme (Switch to dark)",
     "Helles Thema (Wechsel zu Dunkel)", "Açık Tema (Karanlık moda geç)"),
    ("appearanceTooltipDark", [], "Dark Theme (Switch to system)",
     "Dunkles Thema (Wechsel zu System)", "Karanlık Tema (Sistem temasına geç)"),
    ("appearanceDialogTitle", [], "Appearance", "Erscheinungsbild", "Görünüm"),
    ("themeModeHeading", [], "Theme Mode", "Themenmodus", "Tema Modu"),
    ("themeModeSystemTooltip", [], "System", "System", "System"),
    ("themeModeLightTooltip", [], "Light", "Light", "Light"),
    ("themeModeDarkTooltip", [], "Dark", "Dark", "Dark"),
    ("visualThemeHeading", [], "Visual Theme", "Visuelles Thema", "Görsel Tema"),
    ("visualThemeBlue", [], "Blue (Default)", "Blau (Standard)", "Mavi (Varsayılan)"),
    ("visualThemeOcean", [], "Ocean", "Ozean", "Okyanus"),
    ("visualThemePastel", [], "Pastel", "Pastell", "Pastel"),
    ("visualThemeForest", [], "Forest", "Wald", "Orman"),
    ("visualThemeSunset", [], "Sunset", "Sonnenuntergang", "Gün Batımı"),
    ("close", [], "Close", "Schließen", "Kapat", "Close action of the appearance dialog."),
    "Home screen",
    ("clearSelectionTooltip", [], "Clear Selection", "Auswahl löschen", "Seçimi Temizle"),
    ("homeHeading", [], "Select two PDF files to compare",
     "Wählen Sie zwei PDFs zum Vergleichen", "Karşılaştırmak için iki PDF dosyası seçin"),
    ("homeSubheading", [], "Choose documents and tap Compare to see differences",
     "Dokumente auswählen und auf Vergleichen tippen",
     "Belgeleri seçin ve farklılıkları görmek için Karşılaştır'a dokunun"),
    ("firstPdf", [], "First PDF", "Erstes PDF", "İlk PDF", "First card title; document viewer title for the first file."),
    ("secondPdf", [], "Second PDF", "Zweites PDF", "İkinci PDF", "Second card title; document viewer title for the second file."),
    ("tapToSelectPdf", [], "Tap to select PDF", "Tippen zum Auswählen", "PDF seçmek için dokunun"),
    ("compareButton", [], "Compare PDFs", "PDFs vergleichen", "PDF'leri Karşılaştır"),
    ("viewFirstButton", [], "View First", "Erstes anzeigen", "İlki Görüntüle"),
    ("viewSecondButton", [], "View Second", "Zweites anzeigen", "İkinciyi Görüntüle"),
    ("howItWorksHeading", [], "How it works", "Wie es funktioniert", "Nasıl çalışır"),
    ("howItWorksStep1", [], "1. Select the first PDF document",
     "1. Erstes PDF-Dokument auswählen", "1. İlk PDF belgesini seçin"),
    ("howItWorksStep2", [], "2. Select the second PDF document",
     "2. Zweites PDF-Dokument auswählen", "2. İkinci PDF belgesini seçin"),
    ("howItWorksStep3", [], "3. Tap Compare to see the differences",
     "3. Auf Vergleichen tippen", "3. Farklılıkları görmek için Karşılaştır'a dokunun"),
    ("demoCardTitle", [], "🧪 Clean Architecture Demo", "🧪 Clean Architecture Demo",
     "🧪 Clean Architecture Demo"),
    ("demoCardSubtitle", [], "Test the new Clean Architecture implementation",
     "Neue Architektur testen", "Yeni Clean Architecture uygulamasını test et"),
    ("firstPdfSelected", [(S, "name")], "First PDF selected: %1",
     "Erstes PDF ausgewählt: %1", "İlk PDF seçildi: %1"),
    ("secondPdfSelected", [(S, "name")], "Second PDF selected: %1",
     "Zweites PDF ausgewählt: %1", "İkinci PDF seçildi: %1"),
    ("errorSelectingPdf", [(S, "error")], "Error selecting PDF: %1",
     "Fehler bei PDF-Wahl: %1", "PDF seçme hatası: %1"),
    ("selectBothPdfs", [], "Please select both PDF files", "Bitte beide PDF-Dateien auswählen",
     "Lütfen her iki PDF dosyasını da seçin"),
    "Recent comparisons",
    ("recentComparisonsHeading", [], "Recent Comparisons", "Letzte Vergleiche",
     "Son Karşılaştırmalar"),
    ("clearHistory", [], "Clear History", "Verlauf löschen", "Temizle"),
    ("recentComparisonTitle", [(S, "name1"), (S, "name2")], "%1 vs %2", "%1 vs %2", "%1 vs %2"),
    ("lastOpened", [(S, "date")], "Last opened: %1", "Zuletzt geöffnet: %1", "Son açılan: %1"),
    ("fileNoLongerExists", [], "One of the files no longer exists!",
     "Eine der Dateien existiert nicht mehr!", "Dosyalardan biri artık mevcut değil!"),
    "Comparison workspace",
    ("comparisonTitle", [], "PDF Comparison", "PDF-Vergleich", "PDF Karşılaştırma"),
    ("syncScrollOnTooltip", [], "Sync ON: Both scroll together", "Sync AN: Zusammen scrollen",
     "Senkron AÇIK: Birlikte kaydırılır"),
    ("syncScrollOffTooltip", [], "Sync OFF: Independent scrolling",
     "Sync AUS: Unabhängig scrollen", "Senkron KAPALI: Bağımsız kaydırma"),
    ("syncZoomOnTooltip", [], "Zoom Sync ON", "Zoom-Sync AN", "Zum Senkron AÇIK"),
    ("syncZoomOffTooltip", [], "Zoom Sync OFF", "Zoom-Sync AUS", "Zum Senkron KAPALI"),
    ("zoomInTooltip", [], "Zoom In", "Vergrößern", "Yakınlaştır", "Workspace and document viewer."),
    ("zoomOutTooltip", [], "Zoom Out", "Verkleinern", "Uzaklaştır", "Workspace and document viewer."),
    ("fitToScreenTooltip", [], "Fit to Screen", "An Bildschirm anpassen", "Ekrana Sığdır", "Workspace and document viewer."),
    ("saveAnnotations", [], "Save Annotations", "Anmerkungen speichern", "Notları Kaydet", "Save button tooltip of the workspace top bar."),
    ("clearAnnotations", [], "Clear Annotations", "Anmerkungen löschen", "Notları Temizle", "Clear button tooltip and the clear dialog's title."),
    ("annotationColorSelection", [], "Annotation Color Selection", "Farbauswahl",
     "Not Renk Seçimi", "Colour button tooltip and the colour dialog's title."),
    ("savedAnnotations", [], "Saved Annotations", "Gespeicherte Anmerkungen",
     "Kaydedilmiş Notlar", "Tooltip of the button that shows the annotation panel."),
    ("pageCounter", [(I, "current"), (I, "count")], "%1 / %2", "%1 / %2", "%1 / %2", "\"3 / 10\": workspace header halves and the document viewer's top bar."),
    ("previousPageTooltip", [], "Previous Page", "Vorherige Seite", "Önceki Sayfa", "Workspace bottom bar and document viewer."),
    ("nextPageTooltip", [], "Next Page", "Nächste Seite", "Sonraki Sayfa", "Workspace bottom bar and document viewer."),
    ("comparisonPageIndicator", [(I, "firstPage"), (I, "secondPage"), (I, "pageCount")],
     "Page %1 / %2 of %3", "Seite %1 / %2 (Gesamt %3)", "Sayfa %1 / %2 (Toplam %3)", "Workspace bottom bar; German and Turkish read \"Seite 1 / 2 (Gesamt 5)\"."),
    ("editAnnotation", [], "Edit Annotation", "Anmerkung bearbeiten", "Notu Düzenle", "Floating button label and tooltip; edit dialog title."),
    ("save", [], "Save", "Speichern", "Kaydet", "Floating Save button label; confirm of the save and edit dialogs."),
    ("saveAnnotation", [], "Save Annotation", "Anmerkung speichern", "Notu Kaydet", "Floating Save button tooltip; save dialog title."),
    ("panelsEqualized", [], "✅ Panels equalized", "✅ Panels ausgeglichen",
     "✅ Paneller eşitlendi"),
    "Synchronised scrolling and zooming",
    ("syncScrollOnMessage", [], "Sync Scrolling: ON - Both PDFs scroll together",
     "Sync-Scrollen: AN - Beide PDFs scrollen zusammen",
     "Senkronize Kaydırma: AÇIK - Her iki PDF birlikte kaydırılır"),
    ("syncScrollOffMessage", [], "Sync Scrolling: OFF - Independent scrolling",
     "Sync-Scrollen: AUS - Unabhängiges Scrollen",
     "Senkronize Kaydırma: KAPALI - Bağımsız kaydırma"),
    ("syncZoomOnMessage", [], "Sync Zoom: ON - Both PDFs zoom together",
     "Sync-Zoom: AN - Beide PDFs zoomen zusammen",
     "Senkronize Zum: AÇIK - Her iki PDF birlikte zoomlanır"),
    ("syncZoomOffMessage", [], "Sync Zoom: OFF - Independent zoom",
     "Sync-Zoom: AUS - Unabhängiger Zoom", "Senkronize Zum: KAPALI - Bağımsız zum"),
    "Document viewer screen",
    ("firstPageTooltip", [], "First Page", "Erste Seite", "İlk Sayfa"),
    ("lastPageTooltip", [], "Last Page", "Letzte Seite", "Son Sayfa"),
    ("viewerPageIndicator", [(I, "page"), (I, "pageCount")], "Page %1 of %2", "Seite %1 / %2",
     "Sayfa %1 / %2", "Document viewer navigation bar; German and Turkish read \"Seite 1 / 5\"."),
    ("jumpDialogTitle", [], "Jump to Page", "Gehe zu Seite", "Sayfaya Git"),
    ("jumpDialogFieldLabel", [(I, "pageCount")], "Page number (1-%1)", "Seitennummer (1-%1)",
     "Sayfa numarası (1-%1)"),
    ("jumpButton", [], "Jump", "Gehe zu", "Git"),
    ("errorLoadingPdf", [(S, "error")], "Error loading PDF: %1", "Fehler beim Laden: %1",
     "PDF yükleme hatası: %1"),
    "Dialog buttons shared by several dialogs",
    ("cancel", [], "Cancel", "Abbrechen", "İptal", "Cancel of every dialog."),
    ("deleteButton", [], "Delete", "Löschen", "Sil", "Delete tooltips (panel rows, test cards) and the delete dialog button."),
    "Markup annotations from selected text",
    ("saveAnnotationSource", [(S, "document"), (I, "page")], "From: %1 (Page %2)",
     "Von: %1 (Seite %2)", "Kaynak: %1 (Sayfa %2)"),
    ("typeLabel", [], "Type:", "Typ:", "Tip:", "Kind label of the save dialog and the test annotation dialog."),
    ("markupHighlight", [], "Highlight", "Hervorheben", "Vurgulama", "Kind chips; messages use the untranslated kind identifier instead."),
    ("markupUnderline", [], "Underline", "Unterstreichen", "Alt Çizgi"),
    ("markupStrikethrough", [], "Strikethrough", "Durchstreichen", "Üstü Çizili"),
    ("markupSaved", [(S, "kind")], "%1 saved!", "%1 gespeichert!", "%1 kaydedildi!", "kind is the untranslated identifier (\"Highlight\")."),
    ("selectPdfLabel", [], "Select PDF:", "PDF wählen:", "PDF Seç:"),
    ("colorTargetBoth", [], "Both", "Beide", "Her İkisi"),
    ("annotationTypeLabel", [], "Annotation Type:", "Anmerkungstyp:", "Not Tipi:"),
    ("currentColorLabel", [], "Current Color:", "Aktuelle Farbe:", "Mevcut Renk:"),
    ("selectColorLabel", [], "Select Color:", "Farbe wählen:", "Renk Seçin:"),
    "Comment annotations",
    ("addComment", [], "💬 Add Comment", "💬 Kommentar hinzufügen", "💬 Yorum Ekle"),
    ("pageLabel", [(I, "page")], "Page %1", "Seite %1", "Sayfa %1", "\"Page 3\": comment dialog and annotation panel rows."),
    ("commentTextLabel", [], "📝 Comment Text:", "📝 Kommentartext:", "📝 Yorum Metni:"),
    ("commentTextHint", [], "Write your comment here...", "Kommentar hier schreiben...",
     "Yorumunuzu buraya yazın..."),
    ("commentColorLabel", [], "🎨 Color:", "🎨 Farbe:", "🎨 Renk:"),
    ("commentInfo", [], "Comment will appear as an icon on the PDF.",
     "Kommentar erscheint als Symbol auf dem PDF.",
     "Yorum, PDF üzerinde simge olarak görünecektir."),
    ("commentSaveButton", [], "💾 Save", "💾 Speichern", "💾 Kaydet"),
    ("commentAuthor", [], "User", "Benutzer", "Kullanıcı", "Author written into the PDF with a comment."),
    ("commentSubject", [], "Comment", "Kommentar", "Yorum", "Subject written into the PDF with a comment."),
    ("errorAddingComment", [(S, "error")], "Error adding comment: %1",
     "Fehler beim Hinzufügen: %1", "Yorum eklenirken hata: %1"),
    ("invalidPageNumber", [(I, "page")], "Invalid page number: %1", "Ungültige Seitennummer: %1",
     "Geçersiz sayfa numarası: %1", "Message of the error raised for a page outside the document."),
    ("commentNotWritten", [], "the comment was not written", "der Kommentar wurde nicht geschrieben",
     "yorum yazılmadı", "Inserted after \"Error adding comment: \" when the engine gave no reason."),
    ("unknownError", [], "unknown error", "unbekannter Fehler", "bilinmeyen hata",
     "Inserted after an error message's own text when the failure carries no text."),
    "Annotation list, editing and deletion",
    ("annotationsHeader", [(I, "count")], "Annotations (%1)", "Anmerkungen (%1)", "Notlar (%1)"),
    ("refreshTooltip", [], "Refresh", "Aktualisieren", "Yenile"),
    ("annotationPanelEmpty", [], "No annotations yet", "Noch keine Anmerkungen", "Henüz not yok", "Empty annotation panel."),
    ("annotationPanelEmptyHint", [], "Select text in PDF, right click\nand add annotation",
     "Text im PDF auswählen, rechtsklicken\nund Anmerkung hinzufügen",
     "PDF'de metin seçin, sağ tıklayın\nve not ekleyin", "Holds a line break."),
    ("navigatedToPage", [(I, "page")], "📄 Navigated to page %1", "📄 Zu Seite %1 gewechselt",
     "📄 Sayfa %1'a gidildi"),
    ("deleteAnnotationTitle", [], "Delete Annotation", "Anmerkung löschen", "Notu Sil"),
    ("deleteAnnotationQuestion", [(S, "kind")],
     "Are you sure you want to delete this %1 annotation?",
     "Möchten Sie diese %1-Anmerkung wirklich löschen?",
     "Bu %1 notunu silmek istediğinize emin misiniz?", "kind is the kind identifier, unchanged."),
    ("annotationDeleted", [], "✅ Annotation deleted!", "✅ Anmerkung gelöscht!", "✅ Not silindi!"),
    ("editColorLabel", [], "Color:", "Farbe:", "Renk:"),
    ("editAnnotationNote", [],
     "Note: Current annotation will be deleted and recreated with new type/color.",
     "Hinweis: Aktuelle Anmerkung wird gelöscht und mit neuem Typ/Farbe erstellt.",
     "Not: Mevcut not silinip yeni tip/renkte tekrar oluşturulacaktır."),
    ("annotationEdited", [], "✅ Annotation edited!", "✅ Anmerkung bearbeitet!",
     "✅ Not düzenlendi!"),
    "Saving and clearing annotations",
    ("savingAnnotations", [], "Saving annotations...", "Anmerkungen werden gespeichert...",
     "Notlar kaydediliyor..."),
    ("annotationsSaved", [], "✅ Annotations saved to PDF!", "✅ Anmerkungen im PDF gespeichert!",
     "✅ Notlar PDF'e kaydedildi!"),
    ("saveAnnotationsError", [(S, "error")], "❌ Error: %1", "❌ Fehler: %1", "❌ Hata: %1", "Failure of \"Save Annotations\"."),
    ("editsNotCarriedOver", [(I, "count")],
     "%1 edits could not be carried over into the changed file",
     "%1 Änderungen konnten nicht in die geänderte Datei übernommen werden",
     "%1 değişiklik değişmiş dosyaya aktarılamadı",
     "Error text of \"Save Annotations\" when edits were lost onto a file changed meanwhile."),
    ("markupNotAddedError", [], "❌ The markup could not be added",
     "❌ Die Markierung konnte nicht hinzugefügt werden", "❌ İşaret eklenemedi"),
    ("markupNotRecolouredError", [], "❌ The colour could not be changed",
     "❌ Die Farbe konnte nicht geändert werden", "❌ Renk değiştirilemedi"),
    ("markupTextNotChangedError", [], "❌ The annotation text could not be changed",
     "❌ Der Text der Anmerkung konnte nicht geändert werden", "❌ Not metni değiştirilemedi"),
    ("markupNotDeletedError", [], "❌ The annotation could not be deleted",
     "❌ Die Anmerkung konnte nicht gelöscht werden", "❌ Not silinemedi"),
    ("editsNotReplayedError", [(I, "count")],
     "❌ %1 unsaved edits could not be carried over into the changed file",
     "❌ %1 ungespeicherte Änderungen konnten nicht in die geänderte Datei übernommen werden",
     "❌ Kaydedilmemiş %1 değişiklik değişmiş dosyaya aktarılamadı"),
    ("documentNotSaved", [], "the document could not be saved",
     "das Dokument konnte nicht gespeichert werden", "belge kaydedilemedi",
     "Inserted after \"❌ Error: \" when saving gave no reason."),
    ("clearAnnotationsQuestion", [], "Which PDF's annotations do you want to clear?",
     "Welche Anmerkungen möchten Sie löschen?",
     "Hangi PDF'deki notları temizlemek istiyorsunuz?"),
    ("clearFirstPdfButton", [(S, "name")], "First PDF (%1)", "Erstes PDF (%1)", "İlk PDF (%1)"),
    ("clearSecondPdfButton", [(S, "name")], "Second PDF (%1)", "Zweites PDF (%1)",
     "İkinci PDF (%1)"),
    ("clearBothButton", [], "BOTH", "BEIDE", "HER İKİSİ"),
    ("clearedFromFirstPdf", [(I, "count")], "✅ %1 annotations cleared from first PDF!",
     "✅ %1 Anmerkungen vom ersten PDF gelöscht!", "✅ İlk PDF'deki %1 not temizlendi!"),
    ("clearedFromSecondPdf", [(I, "count")], "✅ %1 annotations cleared from second PDF!",
     "✅ %1 Anmerkungen vom zweiten PDF gelöscht!", "✅ İkinci PDF'deki %1 not temizlendi!"),
    ("clearedFromBothPdfs", [(I, "count")], "✅ Total %1 annotations cleared from both PDFs!",
     "✅ %1 Anmerkungen von beiden PDFs gelöscht!",
     "✅ Her iki PDF'deki toplam %1 not temizlendi!"),
    "Workspace comments, saving and clearing",
    ("unsavedChangesTitle", [], "Unsaved annotations", "Nicht gespeicherte Anmerkungen",
     "Kaydedilmemiş notlar", "Title of the prompt shown when leaving the workspace with unsaved annotations."),
    ("unsavedChangesQuestion", [], "Some annotations are not saved yet. Save them to the PDF files before leaving?",
     "Einige Anmerkungen sind noch nicht gespeichert. Vor dem Verlassen in den PDF-Dateien speichern?",
     "Bazı notlar henüz kaydedilmedi. Çıkmadan önce PDF dosyalarına kaydedilsin mi?"),
    ("discardButton", [], "Discard", "Verwerfen", "Kaydetme", "Leaves the workspace without saving."),
    ("commentTooSmallPage", [], "the page is too small for a comment",
     "die Seite ist zu klein für einen Kommentar", "sayfa yorum için çok küçük"),
    "Annotation test screen",
    ("testScreenTitle", [], "🧪 Clean Architecture Test", "🧪 Clean Architecture Test",
     "🧪 Clean Architecture Testi"),
    ("reloadTooltip", [], "Reload", "Neu laden", "Yenile"),
    ("loadingAnnotations", [], "Loading annotations...", "Anmerkungen werden geladen...",
     "Notlar yükleniyor..."),
    ("testErrorText", [(S, "message")], "Error: %1", "Fehler: %1", "Hata: %1", "Error view of the test screen."),
    ("retryButton", [], "Retry", "Wiederholen", "Tekrar Dene"),
    ("testListEmpty", [], "No annotations yet", "Noch keine Anmerkungen", "Henüz not yok", "Empty list of the test screen."),
    ("testListEmptyHint", [], "Add your first annotation below",
     "Fügen Sie Ihre erste Anmerkung hinzu", "İlk notunuzu aşağıdan ekleyin"),
    ("addTestAnnotation", [], "Add Test Annotation", "Test-Anmerkung hinzufügen", "Test Notu Ekle", "Empty-list button and the add dialog's title."),
    ("addAnnotationButton", [], "Add Annotation", "Anmerkung hinzufügen", "Not Ekle"),
    ("statisticsTotal", [], "Total", "Gesamt", "Toplam"),
    ("statisticsHighlights", [], "Highlights", "Hervorhebungen", "Vurgular"),
    ("statisticsComments", [], "Comments", "Kommentare", "Yorumlar"),
    ("testCardSubtitle", [(I, "page"), (S, "kind")], "Page %1 • %2", "Seite %1 • %2",
     "Sayfa %1 • %2", "kind is the kind's display text."),
    ("annotationTextLabel", [], "Annotation Text", "Anmerkungstext", "Not Metni"),
    ("annotationTextHint", [], "Enter text here...", "Text hier eingeben...",
     "Metni buraya girin..."),
    ("addButton", [], "Add", "Hinzufügen", "Ekle"),
    ("enterSomeText", [], "⚠️ Please enter some text", "⚠️ Bitte Text eingeben",
     "⚠️ Lütfen bir metin girin"),
    ("testAnnotationAdded", [(S, "kind")], "✅ %1 added!", "✅ %1 hinzugefügt!", "✅ %1 eklendi!"),
    ("testAnnotationAddFailed", [(S, "message")], "❌ Failed: %1", "❌ Fehler: %1", "❌ Hata: %1"),
    ("testAnnotationDeleted", [], "✅ Annotation deleted", "✅ Anmerkung gelöscht", "✅ Not silindi"),
    "PDF viewer component (handed to the component as its texts)",
    ("viewerCopy", [], "Copy", "Kopieren", "Kopyala", "The viewer's selection menu."),
    ("viewerHighlight", [], "Highlight", "Hervorheben", "Vurgula"),
    ("viewerUnderline", [], "Underline", "Unterstreichen", "Altını Çiz"),
    ("viewerStrikethrough", [], "Strikethrough", "Durchstreichen", "Üstünü Çiz"),
    ("viewerLoading", [], "Loading…", "Wird geladen…", "Yükleniyor…", "Shown on a page that is still being read or drawn."),
    ("loadProblemFileMissing", [], "the file does not exist", "die Datei existiert nicht",
     "dosya mevcut değil", "Why a document cannot be shown; inserted after \"Error loading PDF: \"."),
    ("loadProblemFileIsFolder", [], "this is a folder, not a file", "dies ist ein Ordner, keine Datei",
     "bu bir klasör, dosya değil"),
    ("loadProblemFileUnreadable", [], "the file cannot be read", "die Datei kann nicht gelesen werden",
     "dosya okunamıyor"),
    ("loadProblemFileEmpty", [], "the file is empty", "die Datei ist leer", "dosya boş"),
    ("loadProblemNotPdf", [], "the file is not a PDF document", "die Datei ist kein PDF-Dokument",
     "dosya bir PDF belgesi değil"),
    ("loadProblemDamaged", [], "the file is damaged", "die Datei ist beschädigt", "dosya hasarlı"),
    ("loadProblemPasswordProtected", [], "the document is password-protected",
     "das Dokument ist passwortgeschützt", "belge parola korumalı"),
    ("loadProblemNoPages", [], "the document has no pages", "das Dokument hat keine Seiten",
     "belgede sayfa yok"),
    ("loadProblemCannotOpen", [], "the document cannot be opened",
     "das Dokument kann nicht geöffnet werden", "belge açılamıyor"),
    ("writeProblemNoDocument", [], "no document is loaded", "es ist kein Dokument geladen",
     "yüklü belge yok",
     "Why a change cannot be written; inserted after \"❌ Error: \" or \"Error adding comment: \", the system's detail may follow in brackets."),
    ("writeProblemNoSuchPage", [], "the page is not in the document",
     "die Seite ist nicht im Dokument", "sayfa belgede yok"),
    ("writeProblemFileNotWritten", [], "the file cannot be written",
     "die Datei kann nicht geschrieben werden", "dosyaya yazılamıyor"),
    ("writeProblemSaveLostPages", [], "the saved document lost pages; the file was left as it was",
     "das gespeicherte Dokument hat Seiten verloren; die Datei blieb unverändert",
     "kaydedilen belge sayfa kaybetti; dosya olduğu gibi bırakıldı"),
    ("writeProblemSaveLostMarkups", [],
     "the saved document lost markups or notes; the file was left as it was",
     "das gespeicherte Dokument hat Markierungen oder Notizen verloren; die Datei blieb unverändert",
     "kaydedilen belge işaretlemeleri ya da notları kaybetti; dosya olduğu gibi bırakıldı"),
    ("writeProblemCommentNotAdded", [], "cannot add the comment",
     "der Kommentar kann nicht hinzugefügt werden", "yorum eklenemiyor"),
    "Reading: links, outline, notes and zoom",
    ("viewerLinkTitle", [], "Link to", "Link zu", "Bağlantı adresi", "Over the address in an external link's popup."),
    ("viewerLinkOpenHint", [], "Click the address to open it.",
     "Klicken Sie auf die Adresse, um sie zu öffnen.", "Açmak için adrese tıklayın."),
    ("viewerLinkNotOpened", [], "Addresses of this kind are not opened.",
     "Adressen dieser Art werden nicht geöffnet.", "Bu tür adresler açılmaz."),
    ("outlineTitle", [], "Contents", "Inhalt", "İçindekiler", "Heading of the outline side list."),
    ("showOutlineTooltip", [], "Show Contents", "Inhalt anzeigen", "İçindekileri Göster"),
    ("hideOutlineTooltip", [], "Hide Contents", "Inhalt ausblenden", "İçindekileri Gizle"),
    ("zoomPercent", [(I, "percent")], "%1%", "%1 %", "%%1", "The zoom level shown as a percentage."),
    ("zoomLevelTooltip", [], "Zoom level (Ctrl+0, Ctrl++, Ctrl+-)",
     "Zoomstufe (Strg+0, Strg++, Strg+-)", "Yakınlaştırma düzeyi (Ctrl+0, Ctrl++, Ctrl+-)"),
    "Find, password prompt and opening files from outside",
    ("findPlaceholder", [], "Find in document", "Im Dokument suchen", "Belgede bul"),
    ("findMatchCase", [], "Match case", "Groß-/Kleinschreibung beachten",
     "Büyük/küçük harf duyarlı"),
    ("findMatchCaseButton", [], "Aa", "Aa", "Aa", "Text of the match-case button of the find bar."),
    ("findPrevious", [], "Previous result (Shift+Enter)", "Vorheriger Treffer (Umschalt+Eingabe)",
     "Önceki sonuç (Shift+Enter)"),
    ("findNext", [], "Next result (Enter)", "Nächster Treffer (Eingabe)", "Sonraki sonuç (Enter)"),
    ("findClose", [], "Close (Esc)", "Schließen (Esc)", "Kapat (Esc)"),
    ("findCount", [(I, "current"), (I, "total")], "%1 of %2", "%1 von %2", "%1 / %2",
     "The current find result and the number of results."),
    ("findNoResults", [], "No results", "Keine Treffer", "Sonuç yok"),
    ("findProgress", [(S, "count"), (I, "percent")], "%1 (searching… %2%)",
     "%1 (Suche… %2 %)", "%1 (aranıyor… %%2)",
     "count is the find count so far, percent how much of the document was searched."),
    ("findSearching", [(I, "percent")], "Searching… %1%", "Suche… %1 %", "Aranıyor… %%1"),
    ("findFailed", [(S, "count")], "%1 (not every page could be read)",
     "%1 (nicht alle Seiten lesbar)", "%1 (bazı sayfalar okunamadı)"),
    ("findPanelCount", [(S, "panel"), (S, "count")], "%1: %2", "%1: %2", "%1: %2",
     "The find count of one panel of the workspace, after the panel's title."),
    ("passwordTitle", [], "Password Required", "Passwort erforderlich", "Parola Gerekli"),
    ("passwordPrompt", [(S, "fileName")], "“%1” is protected. Enter its password to open it.",
     "„%1“ ist geschützt. Geben Sie das Passwort ein, um es zu öffnen.",
     "“%1” korumalı. Açmak için parolasını girin."),
    ("passwordLabel", [], "Password", "Passwort", "Parola"),
    ("passwordWrong", [], "Wrong password. Please try again.",
     "Falsches Passwort. Bitte erneut versuchen.", "Parola yanlış. Lütfen tekrar deneyin."),
    ("passwordOpen", [], "Open", "Öffnen", "Aç"),
    ("openArgumentFailed", [(S, "path"), (S, "reason")], "Cannot open “%1”: %2",
     "„%1“ kann nicht geöffnet werden: %2", "“%1” açılamıyor: %2",
     "A file named on the command line; reason is a load problem text."),
    "Differences between the documents",
    ("showDifferencesTooltip", [], "Show differences", "Unterschiede anzeigen", "Farkları göster"),
    ("hideDifferencesTooltip", [], "Hide differences", "Unterschiede ausblenden", "Farkları gizle"),
    ("differenceCount", [(I, "count")], "%1 differences", "%1 Unterschiede", "%1 fark",
     "Beside the differences switch once both documents are compared."),
    ("oneDifference", [], "1 difference", "1 Unterschied", "1 fark",
     "Beside the differences switch once both documents are compared and they differ in one place."),
    ("differencePosition", [(I, "current"), (I, "count")], "%1 of %2", "%1 von %2", "%1 / %2",
     "Beside the differences switch after Next or Previous Difference: \"3 of 12\"."),
    ("comparingProgress", [(I, "percent")], "Comparing… %1%", "Vergleich … %1 %",
     "Karşılaştırılıyor… %%1", "Beside the differences switch while the documents are compared."),
    ("differencesSoFar", [(I, "count"), (I, "percent")], "%1 differences so far, %2 %",
     "%1 Unterschiede bisher, %2 %", "Şimdiye kadar %1 fark, %%2",
     "Beside the differences switch while the rest of the documents is compared: those found so far and how much is read."),
    ("oneDifferenceSoFar", [(I, "percent")], "1 difference so far, %1 %",
     "1 Unterschied bisher, %1 %", "Şimdiye kadar 1 fark, %%1",
     "As \"%1 differences so far, %2 %\" when one difference is found so far."),
    ("differencePositionSoFar", [(I, "current"), (I, "count"), (I, "percent")],
     "%1 of %2 so far, %3 %", "%1 von bisher %2, %3 %", "%1 / %2 (şimdiye kadar), %%3",
     "Beside the differences switch after Next or Previous Difference while the rest is still compared."),
    ("cannotCompareChip", [(S, "reason")], "Cannot compare: %1", "Vergleich nicht möglich: %1",
     "Karşılaştırılamıyor: %1",
     "Beside the differences switch when a document cannot be read or the comparison failed."),
    ("nextDifferenceTooltip", [], "Next difference (F3)", "Nächster Unterschied (F3)",
     "Sonraki fark (F3)"),
    ("previousDifferenceTooltip", [], "Previous difference (Shift+F3)",
     "Vorheriger Unterschied (Umschalt+F3)", "Önceki fark (Shift+F3)"),
    ("noDifferencesMessage", [], "The documents have the same text",
     "Die Dokumente haben denselben Text", "Belgelerin metni aynı"),
    ("comparisonFailedMessage", [(S, "reason")], "The documents could not be compared: %1",
     "Die Dokumente konnten nicht verglichen werden: %1", "Belgeler karşılaştırılamadı: %1"),
    ("moreActionsTooltip", [], "More actions", "Weitere Aktionen", "Diğer işlemler"),
    ("alignByPage", [], "Align by page", "Nach Seiten ausrichten", "Sayfaya göre hizala",
     "Scroll synchronisation choice: the same page and offset in both panels (the default)."),
    ("alignByContent", [], "Align by content", "Nach Inhalt ausrichten", "İçeriğe göre hizala",
     "Scroll synchronisation choice: the second panel follows the first to the matching text."),
    ("showWordDifferences", [], "Show word differences", "Wortunterschiede zeigen",
     "Kelime farklarını göster",
     "Differences menu choice: only what the words' comparison found."),
    ("showChangedAreas", [], "Show changed areas", "Geänderte Bereiche zeigen",
     "Değişen alanları göster",
     "Differences menu choice: only the areas whose picture differs (drawings, images, scans)."),
    ("showWordsAndAreas", [], "Show words and areas", "Wörter und Bereiche zeigen",
     "Kelimeleri ve alanları göster", "Differences menu choice: both kinds (the default)."),
    ("overlayTooltip", [], "Overlay view: both pages in one picture",
     "Überlagerung: beide Seiten in einem Bild", "Bindirme görünümü: iki sayfa tek resimde",
     "Workspace top bar button that lays the second panel's page over the first's."),
    ("overlayLegend", [], "Red: only in the first · Blue: only in the second · Grey: in both",
     "Rot: nur im ersten · Blau: nur im zweiten · Grau: in beiden",
     "Kırmızı: yalnızca birincide · Mavi: yalnızca ikincide · Gri: ikisinde de",
     "Above the overlay view: what its colours mean."),
    ("overlaySameOpacity", [], "Unchanged content", "Unveränderter Inhalt", "Değişmeyen içerik",
     "Label of the overlay view's slider: how strongly what both pages hold is shown."),
]

BEGIN = "// BEGIN GENERATED ACCESSORS (app/l10n/generate_catalogue.py)"
END = "// END GENERATED ACCESSORS"


def entries():
    return [e for e in CATALOGUE if not isinstance(e, str)]


def check():
    ids = set()
    for e in entries():
        ident, args, texts = e[0], e[1], e[2:5]
        assert ident not in ids, f"duplicate id {ident}"
        ids.add(ident)
        wanted = {f"%{i + 1}" for i in range(len(args))}
        for text in texts:
            found = set(re.findall(r"%\d", text))
            assert found == wanted, f"{ident}: {text!r} has {found}, expected {wanted}"


def c_literal(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def write_def():
    lines = [
        "// The text catalogue: one TANDREL_TEXT(id, English source) per visible text.",
        "// Written by app/l10n/generate_catalogue.py; edit the table there.",
    ]
    for e in CATALOGUE:
        if isinstance(e, str):
            lines += ["", f"// {e}"]
        else:
            lines.append(f"TANDREL_TEXT({e[0]}, {c_literal(e[2])})")
    (ROOT / "app/l10n/app_strings.def").write_text("\n".join(lines) + "\n", encoding="utf-8")


def write_ts(language, column):
    out = [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!DOCTYPE TS>",
        f'<TS version="2.1" language="{language}" sourcelanguage="en">',
        "<context>",
        "    <name>AppStrings</name>",
    ]
    for e in entries():
        out += [
            "    <message>",
            f"        <source>{escape(e[2])}</source>",
            f"        <comment>{escape(e[0])}</comment>",
            f"        <translation>{escape(e[column])}</translation>",
            "    </message>",
        ]
    out += ["</context>", "</TS>"]
    (ROOT / f"app/l10n/tandrel_{language[:2]}.ts").write_text("\n".join(out) + "\n",
                                                              encoding="utf-8")


def params(args):
    return ", ".join(("const QString &" if t == S else "int ") + n for t, n in args)


def arg_list(args):
    return ", ".join(n if t == S else f"QString::number({n})" for t, n in args)


def replace_block(path, block):
    text = path.read_text(encoding="utf-8")
    start = text.index(BEGIN) + len(BEGIN)
    end = text.index(END)
    indent = re.search(r"\n([ \t]*)$", text[:end]).group(1)
    body = "".join(f"{indent}{line}\n" if line else "\n" for line in block)
    path.write_text(text[:start] + "\n" + body + indent + text[end:], encoding="utf-8")


def write_accessors():
    header, source = [], []
    for e in CATALOGUE:
        if isinstance(e, str):
            header += ["", f"// {e}"]
            continue
        ident, args = e[0], e[1]
        if len(e) > 5:
            header.append(f"// {e[5]}")
        header.append(f"static QString {ident}({params(args)});")
        source += [f"QString AppStrings::{ident}({params(args)})", "{"]
        if args:
            source.append(f"    return lookup(TextId::{ident}).arg({arg_list(args)});")
        else:
            source.append(f"    return lookup(TextId::{ident});")
        source += ["}", ""]
    replace_block(ROOT / "app/core/app_strings.h", header[1:])
    prologue = [
        "// The accessors of AppStrings, written by app/l10n/generate_catalogue.py.",
        "// Values go in with one multi-argument arg() call, so an inserted text that itself",
        "// contains \"%1\" is never substituted a second time.",
        "",
        '#include "app/core/app_strings.h"',
        "",
    ]
    (ROOT / "app/l10n/app_strings_accessors.cpp").write_text(
        "\n".join(prologue + source[:-1]) + "\n", encoding="utf-8")


if __name__ == "__main__":
    check()
    write_def()
    write_ts("de", 3)
    write_ts("tr", 4)
    write_accessors()
    if shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", str(ROOT / "app/core/app_strings.h"),
                        str(ROOT / "app/l10n/app_strings_accessors.cpp")], check=True)
