<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr" sourcelanguage="en">
<context>
    <name>AppStrings</name>
    <message>
        <source>Tandrel</source>
        <comment>appTitle</comment>
        <extracomment>Application title and the home screen&apos;s top bar title.</extracomment>
        <translation>PDF Karşılaştırma</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <comment>quitMenuItem</comment>
        <extracomment>The window menu&apos;s Quit item (with its mnemonic).</extracomment>
        <translation>Çı&amp;kış</translation>
    </message>
    <message>
        <source>Cannot open the preferences: %1</source>
        <comment>preferencesNotOpened</comment>
        <extracomment>Shown instead of the application when its preferences file cannot be read; %1 names the file and the system&apos;s reason.</extracomment>
        <translation>Tercihler açılamıyor: %1</translation>
    </message>
    <message>
        <source>Reads two PDF documents side by side. One file opens in the document viewer, two open their comparison.</source>
        <comment>cliDescription</comment>
        <translation>İki PDF belgesini yan yana gösterir. Tek dosya belge görüntüleyicide, iki dosya karşılaştırmalarında açılır.</translation>
    </message>
    <message>
        <source>files</source>
        <comment>cliFilesName</comment>
        <extracomment>Name of the positional arguments in the help&apos;s usage line.</extracomment>
        <translation>dosyalar</translation>
    </message>
    <message>
        <source>The PDF files to open (one or two).</source>
        <comment>cliFilesDescription</comment>
        <translation>Açılacak PDF dosyaları (bir ya da iki).</translation>
    </message>
    <message>
        <source>Shows this help and exits.</source>
        <comment>cliHelpOption</comment>
        <translation>Bu yardımı gösterir ve çıkar.</translation>
    </message>
    <message>
        <source>Shows the version and exits.</source>
        <comment>cliVersionOption</comment>
        <translation>Sürümü gösterir ve çıkar.</translation>
    </message>
    <message>
        <source>tandrel: %1 See tandrel --help.</source>
        <comment>cliError</comment>
        <extracomment>One line on standard error for an option the program does not know; %1 is Qt&apos;s own text.</extracomment>
        <translation>tandrel: %1 Bkz. tandrel --help.</translation>
    </message>
    <message>
        <source>tandrel: %1 files given; only the first two are compared.</source>
        <comment>cliOnlyTwoCompared</comment>
        <extracomment>One line on standard error when more than two files are given.</extracomment>
        <translation>tandrel: %1 dosya verildi; yalnızca ilk ikisi karşılaştırılır.</translation>
    </message>
    <message>
        <source>English</source>
        <comment>languageEnglish</comment>
        <translation>İngilizce</translation>
    </message>
    <message>
        <source>Turkish</source>
        <comment>languageTurkish</comment>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>German</source>
        <comment>languageGerman</comment>
        <translation>Almanca</translation>
    </message>
    <message>
        <source>System Theme (Switch to light)</source>
        <comment>appearanceTooltipSystem</comment>
        <translation>Sistem Teması (Açık moda geç)</translation>
    </message>
    <message>
        <source>Light Theme (Switch to dark)</source>
        <comment>appearanceTooltipLight</comment>
        <translation>Açık Tema (Karanlık moda geç)</translation>
    </message>
    <message>
        <source>Dark Theme (Switch to system)</source>
        <comment>appearanceTooltipDark</comment>
        <translation>Karanlık Tema (Sistem temasına geç)</translation>
    </message>
    <message>
        <source>Appearance</source>
        <comment>appearanceDialogTitle</comment>
        <translation>Görünüm</translation>
    </message>
    <message>
        <source>Theme Mode</source>
        <comment>themeModeHeading</comment>
        <translation>Tema Modu</translation>
    </message>
    <message>
        <source>System</source>
        <comment>themeModeSystemTooltip</comment>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <comment>themeModeLightTooltip</comment>
        <translation>Light</translation>
    </message>
    <message>
        <source>Dark</source>
        <comment>themeModeDarkTooltip</comment>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Visual Theme</source>
        <comment>visualThemeHeading</comment>
        <translation>Görsel Tema</translation>
    </message>
    <message>
        <source>Blue (Default)</source>
        <comment>visualThemeBlue</comment>
        <translation>Mavi (Varsayılan)</translation>
    </message>
    <message>
        <source>Ocean</source>
        <comment>visualThemeOcean</comment>
        <translation>Okyanus</translation>
    </message>
    <message>
        <source>Pastel</source>
        <comment>visualThemePastel</comment>
        <translation>Pastel</translation>
    </message>
    <message>
        <source>Forest</source>
        <comment>visualThemeForest</comment>
        <translation>Orman</translation>
    </message>
    <message>
        <source>Sunset</source>
        <comment>visualThemeSunset</comment>
        <translation>Gün Batımı</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>close</comment>
        <extracomment>Close action of the appearance dialog.</extracomment>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <comment>clearSelectionTooltip</comment>
        <translation>Seçimi Temizle</translation>
    </message>
    <message>
        <source>Select two PDF files to compare</source>
        <comment>homeHeading</comment>
        <translation>Karşılaştırmak için iki PDF dosyası seçin</translation>
    </message>
    <message>
        <source>Choose documents and tap Compare to see differences</source>
        <comment>homeSubheading</comment>
        <translation>Belgeleri seçin ve farklılıkları görmek için Karşılaştır&apos;a dokunun</translation>
    </message>
    <message>
        <source>First PDF</source>
        <comment>firstPdf</comment>
        <extracomment>First card title; document viewer title for the first file.</extracomment>
        <translation>İlk PDF</translation>
    </message>
    <message>
        <source>Second PDF</source>
        <comment>secondPdf</comment>
        <extracomment>Second card title; document viewer title for the second file.</extracomment>
        <translation>İkinci PDF</translation>
    </message>
    <message>
        <source>Tap to select PDF</source>
        <comment>tapToSelectPdf</comment>
        <translation>PDF seçmek için dokunun</translation>
    </message>
    <message>
        <source>Compare PDFs</source>
        <comment>compareButton</comment>
        <translation>PDF&apos;leri Karşılaştır</translation>
    </message>
    <message>
        <source>View First</source>
        <comment>viewFirstButton</comment>
        <translation>İlki Görüntüle</translation>
    </message>
    <message>
        <source>View Second</source>
        <comment>viewSecondButton</comment>
        <translation>İkinciyi Görüntüle</translation>
    </message>
    <message>
        <source>How it works</source>
        <comment>howItWorksHeading</comment>
        <translation>Nasıl çalışır</translation>
    </message>
    <message>
        <source>1. Select the first PDF document</source>
        <comment>howItWorksStep1</comment>
        <translation>1. İlk PDF belgesini seçin</translation>
    </message>
    <message>
        <source>2. Select the second PDF document</source>
        <comment>howItWorksStep2</comment>
        <translation>2. İkinci PDF belgesini seçin</translation>
    </message>
    <message>
        <source>3. Tap Compare to see the differences</source>
        <comment>howItWorksStep3</comment>
        <translation>3. Farklılıkları görmek için Karşılaştır&apos;a dokunun</translation>
    </message>
    <message>
        <source>🧪 Clean Architecture Demo</source>
        <comment>demoCardTitle</comment>
        <translation>🧪 Clean Architecture Demo</translation>
    </message>
    <message>
        <source>Test the new Clean Architecture implementation</source>
        <comment>demoCardSubtitle</comment>
        <translation>Yeni Clean Architecture uygulamasını test et</translation>
    </message>
    <message>
        <source>First PDF selected: %1</source>
        <comment>firstPdfSelected</comment>
        <translation>İlk PDF seçildi: %1</translation>
    </message>
    <message>
        <source>Second PDF selected: %1</source>
        <comment>secondPdfSelected</comment>
        <translation>İkinci PDF seçildi: %1</translation>
    </message>
    <message>
        <source>Error selecting PDF: %1</source>
        <comment>errorSelectingPdf</comment>
        <translation>PDF seçme hatası: %1</translation>
    </message>
    <message>
        <source>Please select both PDF files</source>
        <comment>selectBothPdfs</comment>
        <translation>Lütfen her iki PDF dosyasını da seçin</translation>
    </message>
    <message>
        <source>Recent Comparisons</source>
        <comment>recentComparisonsHeading</comment>
        <translation>Son Karşılaştırmalar</translation>
    </message>
    <message>
        <source>Clear History</source>
        <comment>clearHistory</comment>
        <translation>Temizle</translation>
    </message>
    <message>
        <source>%1 vs %2</source>
        <comment>recentComparisonTitle</comment>
        <translation>%1 vs %2</translation>
    </message>
    <message>
        <source>Last opened: %1</source>
        <comment>lastOpened</comment>
        <translation>Son açılan: %1</translation>
    </message>
    <message>
        <source>One of the files no longer exists!</source>
        <comment>fileNoLongerExists</comment>
        <translation>Dosyalardan biri artık mevcut değil!</translation>
    </message>
    <message>
        <source>This file no longer exists: %1</source>
        <comment>namedFileNoLongerExists</comment>
        <extracomment>Shown when a history row or a file given on the command line names a file that is gone; %1 is its path.</extracomment>
        <translation>Bu dosya artık mevcut değil: %1</translation>
    </message>
    <message>
        <source>File missing</source>
        <comment>recentFileMissing</comment>
        <extracomment>Mark on a history row one of whose files is gone.</extracomment>
        <translation>Dosya eksik</translation>
    </message>
    <message>
        <source>Remove from History</source>
        <comment>removeRecentEntry</comment>
        <extracomment>Button on a history row whose file is gone; removes that row.</extracomment>
        <translation>Geçmişten kaldır</translation>
    </message>
    <message>
        <source>PDF Comparison</source>
        <comment>comparisonTitle</comment>
        <translation>PDF Karşılaştırma</translation>
    </message>
    <message>
        <source>Sync ON: Both scroll together</source>
        <comment>syncScrollOnTooltip</comment>
        <translation>Senkron AÇIK: Birlikte kaydırılır</translation>
    </message>
    <message>
        <source>Sync OFF: Independent scrolling</source>
        <comment>syncScrollOffTooltip</comment>
        <translation>Senkron KAPALI: Bağımsız kaydırma</translation>
    </message>
    <message>
        <source>Zoom Sync ON</source>
        <comment>syncZoomOnTooltip</comment>
        <translation>Zum Senkron AÇIK</translation>
    </message>
    <message>
        <source>Zoom Sync OFF</source>
        <comment>syncZoomOffTooltip</comment>
        <translation>Zum Senkron KAPALI</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <comment>zoomInTooltip</comment>
        <extracomment>Workspace and document viewer.</extracomment>
        <translation>Yakınlaştır</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <comment>zoomOutTooltip</comment>
        <extracomment>Workspace and document viewer.</extracomment>
        <translation>Uzaklaştır</translation>
    </message>
    <message>
        <source>Fit to Screen</source>
        <comment>fitToScreenTooltip</comment>
        <extracomment>Workspace and document viewer.</extracomment>
        <translation>Ekrana Sığdır</translation>
    </message>
    <message>
        <source>Save Annotations</source>
        <comment>saveAnnotations</comment>
        <extracomment>Save button tooltip of the workspace top bar.</extracomment>
        <translation>Notları Kaydet</translation>
    </message>
    <message>
        <source>Clear Annotations</source>
        <comment>clearAnnotations</comment>
        <extracomment>Clear button tooltip and the clear dialog&apos;s title.</extracomment>
        <translation>Notları Temizle</translation>
    </message>
    <message>
        <source>Undo</source>
        <comment>undoEdit</comment>
        <extracomment>Button tooltip (Ctrl+Z): takes back the last markup or comment edit in the active panel&apos;s document.</extracomment>
        <translation>Geri al</translation>
    </message>
    <message>
        <source>Redo</source>
        <comment>redoEdit</comment>
        <extracomment>Button tooltip (Ctrl+Shift+Z or Ctrl+Y): makes the last undone edit again.</extracomment>
        <translation>Yinele</translation>
    </message>
    <message>
        <source>Annotation Color Selection</source>
        <comment>annotationColorSelection</comment>
        <extracomment>Colour button tooltip and the colour dialog&apos;s title.</extracomment>
        <translation>Not Renk Seçimi</translation>
    </message>
    <message>
        <source>Saved Annotations</source>
        <comment>savedAnnotations</comment>
        <extracomment>Tooltip of the button that shows the annotation panel.</extracomment>
        <translation>Kaydedilmiş Notlar</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <comment>pageCounter</comment>
        <extracomment>&quot;3 / 10&quot;: workspace header halves and the document viewer&apos;s top bar.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <comment>previousPageTooltip</comment>
        <extracomment>Workspace bottom bar and document viewer.</extracomment>
        <translation>Önceki Sayfa</translation>
    </message>
    <message>
        <source>Next Page</source>
        <comment>nextPageTooltip</comment>
        <extracomment>Workspace bottom bar and document viewer.</extracomment>
        <translation>Sonraki Sayfa</translation>
    </message>
    <message>
        <source>Page %1 / %2 of %3</source>
        <comment>comparisonPageIndicator</comment>
        <extracomment>Workspace bottom bar; German and Turkish read &quot;Seite 1 / 2 (Gesamt 5)&quot;.</extracomment>
        <translation>Sayfa %1 / %2 (Toplam %3)</translation>
    </message>
    <message>
        <source>Edit Annotation</source>
        <comment>editAnnotation</comment>
        <extracomment>Floating button label and tooltip; edit dialog title.</extracomment>
        <translation>Notu Düzenle</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>save</comment>
        <extracomment>Floating Save button label; confirm of the save and edit dialogs.</extracomment>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Save Annotation</source>
        <comment>saveAnnotation</comment>
        <extracomment>Floating Save button tooltip; save dialog title.</extracomment>
        <translation>Notu Kaydet</translation>
    </message>
    <message>
        <source>✅ Panels equalized</source>
        <comment>panelsEqualized</comment>
        <translation>✅ Paneller eşitlendi</translation>
    </message>
    <message>
        <source>Sync Scrolling: ON - Both PDFs scroll together</source>
        <comment>syncScrollOnMessage</comment>
        <translation>Senkronize Kaydırma: AÇIK - Her iki PDF birlikte kaydırılır</translation>
    </message>
    <message>
        <source>Sync Scrolling: OFF - Independent scrolling</source>
        <comment>syncScrollOffMessage</comment>
        <translation>Senkronize Kaydırma: KAPALI - Bağımsız kaydırma</translation>
    </message>
    <message>
        <source>Sync Zoom: ON - Both PDFs zoom together</source>
        <comment>syncZoomOnMessage</comment>
        <translation>Senkronize Zum: AÇIK - Her iki PDF birlikte zoomlanır</translation>
    </message>
    <message>
        <source>Sync Zoom: OFF - Independent zoom</source>
        <comment>syncZoomOffMessage</comment>
        <translation>Senkronize Zum: KAPALI - Bağımsız zum</translation>
    </message>
    <message>
        <source>First Page</source>
        <comment>firstPageTooltip</comment>
        <translation>İlk Sayfa</translation>
    </message>
    <message>
        <source>Last Page</source>
        <comment>lastPageTooltip</comment>
        <translation>Son Sayfa</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <comment>viewerPageIndicator</comment>
        <extracomment>Document viewer navigation bar; German and Turkish read &quot;Seite 1 / 5&quot;.</extracomment>
        <translation>Sayfa %1 / %2</translation>
    </message>
    <message>
        <source>Jump to Page</source>
        <comment>jumpDialogTitle</comment>
        <translation>Sayfaya Git</translation>
    </message>
    <message>
        <source>Page number (1-%1)</source>
        <comment>jumpDialogFieldLabel</comment>
        <translation>Sayfa numarası (1-%1)</translation>
    </message>
    <message>
        <source>Jump</source>
        <comment>jumpButton</comment>
        <translation>Git</translation>
    </message>
    <message>
        <source>Error loading PDF: %1</source>
        <comment>errorLoadingPdf</comment>
        <translation>PDF yükleme hatası: %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>cancel</comment>
        <extracomment>Cancel of every dialog.</extracomment>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>deleteButton</comment>
        <extracomment>Delete tooltips (panel rows, test cards) and the delete dialog button.</extracomment>
        <translation>Sil</translation>
    </message>
    <message>
        <source>From: %1 (Page %2)</source>
        <comment>saveAnnotationSource</comment>
        <translation>Kaynak: %1 (Sayfa %2)</translation>
    </message>
    <message>
        <source>Type:</source>
        <comment>typeLabel</comment>
        <extracomment>Kind label of the save dialog and the test annotation dialog.</extracomment>
        <translation>Tip:</translation>
    </message>
    <message>
        <source>Highlight</source>
        <comment>markupHighlight</comment>
        <extracomment>Kind chips; messages use the untranslated kind identifier instead.</extracomment>
        <translation>Vurgulama</translation>
    </message>
    <message>
        <source>Underline</source>
        <comment>markupUnderline</comment>
        <translation>Alt Çizgi</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <comment>markupStrikethrough</comment>
        <translation>Üstü Çizili</translation>
    </message>
    <message>
        <source>%1 saved!</source>
        <comment>markupSaved</comment>
        <extracomment>kind is the untranslated identifier (&quot;Highlight&quot;).</extracomment>
        <translation>%1 kaydedildi!</translation>
    </message>
    <message>
        <source>Select PDF:</source>
        <comment>selectPdfLabel</comment>
        <translation>PDF Seç:</translation>
    </message>
    <message>
        <source>Both</source>
        <comment>colorTargetBoth</comment>
        <translation>Her İkisi</translation>
    </message>
    <message>
        <source>Annotation Type:</source>
        <comment>annotationTypeLabel</comment>
        <translation>Not Tipi:</translation>
    </message>
    <message>
        <source>Current Color:</source>
        <comment>currentColorLabel</comment>
        <translation>Mevcut Renk:</translation>
    </message>
    <message>
        <source>Select Color:</source>
        <comment>selectColorLabel</comment>
        <translation>Renk Seçin:</translation>
    </message>
    <message>
        <source>💬 Add Comment</source>
        <comment>addComment</comment>
        <translation>💬 Yorum Ekle</translation>
    </message>
    <message>
        <source>Page %1</source>
        <comment>pageLabel</comment>
        <extracomment>&quot;Page 3&quot;: comment dialog and annotation panel rows.</extracomment>
        <translation>Sayfa %1</translation>
    </message>
    <message>
        <source>📝 Comment Text:</source>
        <comment>commentTextLabel</comment>
        <translation>📝 Yorum Metni:</translation>
    </message>
    <message>
        <source>Write your comment here...</source>
        <comment>commentTextHint</comment>
        <translation>Yorumunuzu buraya yazın...</translation>
    </message>
    <message>
        <source>🎨 Color:</source>
        <comment>commentColorLabel</comment>
        <translation>🎨 Renk:</translation>
    </message>
    <message>
        <source>Comment will appear as an icon on the PDF.</source>
        <comment>commentInfo</comment>
        <translation>Yorum, PDF üzerinde simge olarak görünecektir.</translation>
    </message>
    <message>
        <source>💾 Save</source>
        <comment>commentSaveButton</comment>
        <translation>💾 Kaydet</translation>
    </message>
    <message>
        <source>User</source>
        <comment>commentAuthor</comment>
        <extracomment>Author written into the PDF with a comment.</extracomment>
        <translation>Kullanıcı</translation>
    </message>
    <message>
        <source>Comment</source>
        <comment>commentSubject</comment>
        <extracomment>Subject written into the PDF with a comment.</extracomment>
        <translation>Yorum</translation>
    </message>
    <message>
        <source>Error adding comment: %1</source>
        <comment>errorAddingComment</comment>
        <translation>Yorum eklenirken hata: %1</translation>
    </message>
    <message>
        <source>Invalid page number: %1</source>
        <comment>invalidPageNumber</comment>
        <extracomment>Message of the error raised for a page outside the document.</extracomment>
        <translation>Geçersiz sayfa numarası: %1</translation>
    </message>
    <message>
        <source>unknown error</source>
        <comment>unknownError</comment>
        <extracomment>Inserted after an error message&apos;s own text when the failure carries no text.</extracomment>
        <translation>bilinmeyen hata</translation>
    </message>
    <message>
        <source>Annotations (%1)</source>
        <comment>annotationsHeader</comment>
        <translation>Notlar (%1)</translation>
    </message>
    <message>
        <source>Refresh</source>
        <comment>refreshTooltip</comment>
        <translation>Yenile</translation>
    </message>
    <message>
        <source>No annotations yet</source>
        <comment>annotationPanelEmpty</comment>
        <extracomment>Empty annotation panel.</extracomment>
        <translation>Henüz not yok</translation>
    </message>
    <message>
        <source>Select text in PDF, right click
and add annotation</source>
        <comment>annotationPanelEmptyHint</comment>
        <extracomment>Holds a line break.</extracomment>
        <translation>PDF&apos;de metin seçin, sağ tıklayın
ve not ekleyin</translation>
    </message>
    <message>
        <source>📄 Navigated to page %1</source>
        <comment>navigatedToPage</comment>
        <translation>📄 Sayfa %1&apos;a gidildi</translation>
    </message>
    <message>
        <source>Delete Annotation</source>
        <comment>deleteAnnotationTitle</comment>
        <translation>Notu Sil</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this %1 annotation?</source>
        <comment>deleteAnnotationQuestion</comment>
        <extracomment>kind is the kind identifier, unchanged.</extracomment>
        <translation>Bu %1 notunu silmek istediğinize emin misiniz?</translation>
    </message>
    <message>
        <source>✅ Annotation deleted!</source>
        <comment>annotationDeleted</comment>
        <translation>✅ Not silindi!</translation>
    </message>
    <message>
        <source>Color:</source>
        <comment>editColorLabel</comment>
        <translation>Renk:</translation>
    </message>
    <message>
        <source>Note: Current annotation will be deleted and recreated with new type/color.</source>
        <comment>editAnnotationNote</comment>
        <translation>Not: Mevcut not silinip yeni tip/renkte tekrar oluşturulacaktır.</translation>
    </message>
    <message>
        <source>✅ Annotation edited!</source>
        <comment>annotationEdited</comment>
        <translation>✅ Not düzenlendi!</translation>
    </message>
    <message>
        <source>Saving annotations...</source>
        <comment>savingAnnotations</comment>
        <translation>Notlar kaydediliyor...</translation>
    </message>
    <message>
        <source>✅ Annotations saved to PDF!</source>
        <comment>annotationsSaved</comment>
        <translation>✅ Notlar PDF&apos;e kaydedildi!</translation>
    </message>
    <message>
        <source>❌ Error: %1</source>
        <comment>saveAnnotationsError</comment>
        <extracomment>Failure of &quot;Save Annotations&quot;.</extracomment>
        <translation>❌ Hata: %1</translation>
    </message>
    <message>
        <source>%1 edits could not be carried over into the changed file</source>
        <comment>editsNotCarriedOver</comment>
        <extracomment>Error text of &quot;Save Annotations&quot; when edits were lost onto a file changed meanwhile.</extracomment>
        <translation>%1 değişiklik değişmiş dosyaya aktarılamadı</translation>
    </message>
    <message>
        <source>❌ The markup could not be added</source>
        <comment>markupNotAddedError</comment>
        <translation>❌ İşaret eklenemedi</translation>
    </message>
    <message>
        <source>❌ The colour could not be changed</source>
        <comment>markupNotRecolouredError</comment>
        <translation>❌ Renk değiştirilemedi</translation>
    </message>
    <message>
        <source>❌ The annotation text could not be changed</source>
        <comment>markupTextNotChangedError</comment>
        <translation>❌ Not metni değiştirilemedi</translation>
    </message>
    <message>
        <source>❌ The annotation could not be deleted</source>
        <comment>markupNotDeletedError</comment>
        <translation>❌ Not silinemedi</translation>
    </message>
    <message>
        <source>❌ %1 unsaved edits could not be carried over into the changed file</source>
        <comment>editsNotReplayedError</comment>
        <translation>❌ Kaydedilmemiş %1 değişiklik değişmiş dosyaya aktarılamadı</translation>
    </message>
    <message>
        <source>the document could not be saved</source>
        <comment>documentNotSaved</comment>
        <extracomment>Inserted after &quot;❌ Error: &quot; when saving gave no reason.</extracomment>
        <translation>belge kaydedilemedi</translation>
    </message>
    <message>
        <source>Which PDF&apos;s annotations do you want to clear?</source>
        <comment>clearAnnotationsQuestion</comment>
        <translation>Hangi PDF&apos;deki notları temizlemek istiyorsunuz?</translation>
    </message>
    <message>
        <source>First PDF (%1)</source>
        <comment>clearFirstPdfButton</comment>
        <translation>İlk PDF (%1)</translation>
    </message>
    <message>
        <source>Second PDF (%1)</source>
        <comment>clearSecondPdfButton</comment>
        <translation>İkinci PDF (%1)</translation>
    </message>
    <message>
        <source>BOTH</source>
        <comment>clearBothButton</comment>
        <translation>HER İKİSİ</translation>
    </message>
    <message>
        <source>✅ %1 annotations cleared from first PDF!</source>
        <comment>clearedFromFirstPdf</comment>
        <translation>✅ İlk PDF&apos;deki %1 not temizlendi!</translation>
    </message>
    <message>
        <source>✅ %1 annotations cleared from second PDF!</source>
        <comment>clearedFromSecondPdf</comment>
        <translation>✅ İkinci PDF&apos;deki %1 not temizlendi!</translation>
    </message>
    <message>
        <source>✅ Total %1 annotations cleared from both PDFs!</source>
        <comment>clearedFromBothPdfs</comment>
        <translation>✅ Her iki PDF&apos;deki toplam %1 not temizlendi!</translation>
    </message>
    <message>
        <source>Unsaved annotations</source>
        <comment>unsavedChangesTitle</comment>
        <extracomment>Title of the prompt shown when leaving the workspace with unsaved annotations.</extracomment>
        <translation>Kaydedilmemiş notlar</translation>
    </message>
    <message>
        <source>Some annotations are not saved yet. Save them to the PDF files before leaving?</source>
        <comment>unsavedChangesQuestion</comment>
        <translation>Bazı notlar henüz kaydedilmedi. Çıkmadan önce PDF dosyalarına kaydedilsin mi?</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>discardButton</comment>
        <extracomment>Leaves the workspace without saving.</extracomment>
        <translation>Kaydetme</translation>
    </message>
    <message>
        <source>the page is too small for a comment</source>
        <comment>commentTooSmallPage</comment>
        <translation>sayfa yorum için çok küçük</translation>
    </message>
    <message>
        <source>🧪 Clean Architecture Test</source>
        <comment>testScreenTitle</comment>
        <translation>🧪 Clean Architecture Testi</translation>
    </message>
    <message>
        <source>Reload</source>
        <comment>reloadTooltip</comment>
        <translation>Yenile</translation>
    </message>
    <message>
        <source>Loading annotations...</source>
        <comment>loadingAnnotations</comment>
        <translation>Notlar yükleniyor...</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <comment>testErrorText</comment>
        <extracomment>Error view of the test screen.</extracomment>
        <translation>Hata: %1</translation>
    </message>
    <message>
        <source>Retry</source>
        <comment>retryButton</comment>
        <translation>Tekrar Dene</translation>
    </message>
    <message>
        <source>No annotations yet</source>
        <comment>testListEmpty</comment>
        <extracomment>Empty list of the test screen.</extracomment>
        <translation>Henüz not yok</translation>
    </message>
    <message>
        <source>Add your first annotation below</source>
        <comment>testListEmptyHint</comment>
        <translation>İlk notunuzu aşağıdan ekleyin</translation>
    </message>
    <message>
        <source>Add Test Annotation</source>
        <comment>addTestAnnotation</comment>
        <extracomment>Empty-list button and the add dialog&apos;s title.</extracomment>
        <translation>Test Notu Ekle</translation>
    </message>
    <message>
        <source>Add Annotation</source>
        <comment>addAnnotationButton</comment>
        <translation>Not Ekle</translation>
    </message>
    <message>
        <source>Total</source>
        <comment>statisticsTotal</comment>
        <translation>Toplam</translation>
    </message>
    <message>
        <source>Highlights</source>
        <comment>statisticsHighlights</comment>
        <translation>Vurgular</translation>
    </message>
    <message>
        <source>Comments</source>
        <comment>statisticsComments</comment>
        <translation>Yorumlar</translation>
    </message>
    <message>
        <source>Page %1 • %2</source>
        <comment>testCardSubtitle</comment>
        <extracomment>kind is the kind&apos;s display text.</extracomment>
        <translation>Sayfa %1 • %2</translation>
    </message>
    <message>
        <source>Annotation Text</source>
        <comment>annotationTextLabel</comment>
        <translation>Not Metni</translation>
    </message>
    <message>
        <source>Enter text here...</source>
        <comment>annotationTextHint</comment>
        <translation>Metni buraya girin...</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>addButton</comment>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>⚠️ Please enter some text</source>
        <comment>enterSomeText</comment>
        <translation>⚠️ Lütfen bir metin girin</translation>
    </message>
    <message>
        <source>✅ %1 added!</source>
        <comment>testAnnotationAdded</comment>
        <translation>✅ %1 eklendi!</translation>
    </message>
    <message>
        <source>❌ Failed: %1</source>
        <comment>testAnnotationAddFailed</comment>
        <translation>❌ Hata: %1</translation>
    </message>
    <message>
        <source>✅ Annotation deleted</source>
        <comment>testAnnotationDeleted</comment>
        <translation>✅ Not silindi</translation>
    </message>
    <message>
        <source>Copy</source>
        <comment>viewerCopy</comment>
        <extracomment>The viewer&apos;s selection menu.</extracomment>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>Highlight</source>
        <comment>viewerHighlight</comment>
        <translation>Vurgula</translation>
    </message>
    <message>
        <source>Underline</source>
        <comment>viewerUnderline</comment>
        <translation>Altını Çiz</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <comment>viewerStrikethrough</comment>
        <translation>Üstünü Çiz</translation>
    </message>
    <message>
        <source>Loading…</source>
        <comment>viewerLoading</comment>
        <extracomment>Shown on a page that is still being read or drawn.</extracomment>
        <translation>Yükleniyor…</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <comment>loadProblemFileMissing</comment>
        <extracomment>Why a document cannot be shown; inserted after &quot;Error loading PDF: &quot;.</extracomment>
        <translation>dosya mevcut değil</translation>
    </message>
    <message>
        <source>this is a folder, not a file</source>
        <comment>loadProblemFileIsFolder</comment>
        <translation>bu bir klasör, dosya değil</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <comment>loadProblemFileUnreadable</comment>
        <translation>dosya okunamıyor</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <comment>loadProblemFileEmpty</comment>
        <translation>dosya boş</translation>
    </message>
    <message>
        <source>the file is not a PDF document</source>
        <comment>loadProblemNotPdf</comment>
        <translation>dosya bir PDF belgesi değil</translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <comment>loadProblemDamaged</comment>
        <translation>dosya hasarlı</translation>
    </message>
    <message>
        <source>the document is password-protected</source>
        <comment>loadProblemPasswordProtected</comment>
        <translation>belge parola korumalı</translation>
    </message>
    <message>
        <source>the document has no pages</source>
        <comment>loadProblemNoPages</comment>
        <translation>belgede sayfa yok</translation>
    </message>
    <message>
        <source>the document cannot be opened</source>
        <comment>loadProblemCannotOpen</comment>
        <translation>belge açılamıyor</translation>
    </message>
    <message>
        <source>no document is loaded</source>
        <comment>writeProblemNoDocument</comment>
        <extracomment>Why a change cannot be written; inserted after &quot;❌ Error: &quot; or &quot;Error adding comment: &quot;, the system&apos;s detail may follow in brackets.</extracomment>
        <translation>yüklü belge yok</translation>
    </message>
    <message>
        <source>the page is not in the document</source>
        <comment>writeProblemNoSuchPage</comment>
        <translation>sayfa belgede yok</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <comment>writeProblemFileNotWritten</comment>
        <translation>dosyaya yazılamıyor</translation>
    </message>
    <message>
        <source>the saved document lost pages; the file was left as it was</source>
        <comment>writeProblemSaveLostPages</comment>
        <translation>kaydedilen belge sayfa kaybetti; dosya olduğu gibi bırakıldı</translation>
    </message>
    <message>
        <source>the saved document lost markups or notes; the file was left as it was</source>
        <comment>writeProblemSaveLostMarkups</comment>
        <translation>kaydedilen belge işaretlemeleri ya da notları kaybetti; dosya olduğu gibi bırakıldı</translation>
    </message>
    <message>
        <source>cannot add the comment</source>
        <comment>writeProblemCommentNotAdded</comment>
        <translation>yorum eklenemiyor</translation>
    </message>
    <message>
        <source>%1 changed on disk and cannot be read now (%2). It was left as it is; your changes are not saved yet.</source>
        <comment>writeProblemChangedFileUnreadable</comment>
        <extracomment>A save refused because someone else changed the file; %1 is the file&apos;s name, %2 why it cannot be read (a text such as &apos;the document is password-protected&apos;).</extracomment>
        <translation>%1 diskte değişti ve şu anda okunamıyor (%2). Dosyaya dokunulmadı; değişiklikleriniz henüz kaydedilmedi.</translation>
    </message>
    <message>
        <source>Link to</source>
        <comment>viewerLinkTitle</comment>
        <extracomment>Over the address in an external link&apos;s popup.</extracomment>
        <translation>Bağlantı adresi</translation>
    </message>
    <message>
        <source>Click the address to open it.</source>
        <comment>viewerLinkOpenHint</comment>
        <translation>Açmak için adrese tıklayın.</translation>
    </message>
    <message>
        <source>Addresses of this kind are not opened.</source>
        <comment>viewerLinkNotOpened</comment>
        <translation>Bu tür adresler açılmaz.</translation>
    </message>
    <message>
        <source>Contents</source>
        <comment>outlineTitle</comment>
        <extracomment>Heading of the outline side list.</extracomment>
        <translation>İçindekiler</translation>
    </message>
    <message>
        <source>Show Contents</source>
        <comment>showOutlineTooltip</comment>
        <translation>İçindekileri Göster</translation>
    </message>
    <message>
        <source>Hide Contents</source>
        <comment>hideOutlineTooltip</comment>
        <translation>İçindekileri Gizle</translation>
    </message>
    <message>
        <source>%1%</source>
        <comment>zoomPercent</comment>
        <extracomment>The zoom level shown as a percentage.</extracomment>
        <translation>%%1</translation>
    </message>
    <message>
        <source>Zoom level (Ctrl+0, Ctrl++, Ctrl+-)</source>
        <comment>zoomLevelTooltip</comment>
        <translation>Yakınlaştırma düzeyi (Ctrl+0, Ctrl++, Ctrl+-)</translation>
    </message>
    <message>
        <source>Find in document</source>
        <comment>findPlaceholder</comment>
        <translation>Belgede bul</translation>
    </message>
    <message>
        <source>Match case</source>
        <comment>findMatchCase</comment>
        <translation>Büyük/küçük harf duyarlı</translation>
    </message>
    <message>
        <source>Aa</source>
        <comment>findMatchCaseButton</comment>
        <extracomment>Text of the match-case button of the find bar.</extracomment>
        <translation>Aa</translation>
    </message>
    <message>
        <source>Previous result (Shift+Enter)</source>
        <comment>findPrevious</comment>
        <translation>Önceki sonuç (Shift+Enter)</translation>
    </message>
    <message>
        <source>Next result (Enter)</source>
        <comment>findNext</comment>
        <translation>Sonraki sonuç (Enter)</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <comment>findClose</comment>
        <translation>Kapat (Esc)</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>findCount</comment>
        <extracomment>The current find result and the number of results.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>No results</source>
        <comment>findNoResults</comment>
        <translation>Sonuç yok</translation>
    </message>
    <message>
        <source>%1 (searching… %2%)</source>
        <comment>findProgress</comment>
        <extracomment>count is the find count so far, percent how much of the document was searched.</extracomment>
        <translation>%1 (aranıyor… %%2)</translation>
    </message>
    <message>
        <source>Searching… %1%</source>
        <comment>findSearching</comment>
        <translation>Aranıyor… %%1</translation>
    </message>
    <message>
        <source>%1 (not every page could be read)</source>
        <comment>findFailed</comment>
        <translation>%1 (bazı sayfalar okunamadı)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>findPanelCount</comment>
        <extracomment>The find count of one panel of the workspace, after the panel&apos;s title.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Password Required</source>
        <comment>passwordTitle</comment>
        <translation>Parola Gerekli</translation>
    </message>
    <message>
        <source>“%1” is protected. Enter its password to open it.</source>
        <comment>passwordPrompt</comment>
        <translation>“%1” korumalı. Açmak için parolasını girin.</translation>
    </message>
    <message>
        <source>Password</source>
        <comment>passwordLabel</comment>
        <translation>Parola</translation>
    </message>
    <message>
        <source>Wrong password. Please try again.</source>
        <comment>passwordWrong</comment>
        <translation>Parola yanlış. Lütfen tekrar deneyin.</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>passwordOpen</comment>
        <translation>Aç</translation>
    </message>
    <message>
        <source>Cannot open “%1”: %2</source>
        <comment>openArgumentFailed</comment>
        <extracomment>A file named on the command line; reason is a load problem text.</extracomment>
        <translation>“%1” açılamıyor: %2</translation>
    </message>
    <message>
        <source>Mark differences in both files</source>
        <comment>markDifferencesAction</comment>
        <extracomment>Menu item of the workspace top bar: adds one markup per difference to both documents.</extracomment>
        <translation>Farkları iki dosyada da işaretle</translation>
    </message>
    <message>
        <source>Save reviewed copies…</source>
        <comment>saveReviewedCopiesAction</comment>
        <extracomment>Menu item: writes NAME-reviewed.pdf copies of both files with the differences marked.</extracomment>
        <translation>İncelenmiş kopyaları kaydet…</translation>
    </message>
    <message>
        <source>Colours of difference markups…</source>
        <comment>differenceMarkupColorsAction</comment>
        <extracomment>Menu item: opens the dialog that picks the colours of the markups the comparison adds.</extracomment>
        <translation>Fark işaretlerinin renkleri…</translation>
    </message>
    <message>
        <source>Colours of difference markups</source>
        <comment>differenceMarkupColorsTitle</comment>
        <translation>Fark işaretlerinin renkleri</translation>
    </message>
    <message>
        <source>Deleted words (strikeout in the first file)</source>
        <comment>deletedWordsColor</comment>
        <translation>Silinen sözcükler (ilk dosyada üstü çizili)</translation>
    </message>
    <message>
        <source>Changed words (highlight in both files)</source>
        <comment>changedWordsColor</comment>
        <translation>Değişen sözcükler (iki dosyada da vurgulu)</translation>
    </message>
    <message>
        <source>Inserted words (highlight in the second file)</source>
        <comment>insertedWordsColor</comment>
        <translation>Eklenen sözcükler (ikinci dosyada vurgulu)</translation>
    </message>
    <message>
        <source>Deleted: %1</source>
        <comment>deletedMarkupContents</comment>
        <extracomment>Text of the strikeout over deleted words in the first file; %1 quotes them.</extracomment>
        <translation>Silindi: %1</translation>
    </message>
    <message>
        <source>Now: %1</source>
        <comment>nowMarkupContents</comment>
        <extracomment>Text of the highlight over changed words in the first file; %1 is what they became.</extracomment>
        <translation>Şimdi: %1</translation>
    </message>
    <message>
        <source>Was: %1</source>
        <comment>wasMarkupContents</comment>
        <extracomment>Text of the highlight over changed words in the second file; %1 is what they were.</extracomment>
        <translation>Önceden: %1</translation>
    </message>
    <message>
        <source>Inserted: %1</source>
        <comment>insertedMarkupContents</comment>
        <extracomment>Text of the highlight over inserted words in the second file; %1 quotes them.</extracomment>
        <translation>Eklendi: %1</translation>
    </message>
    <message>
        <source>Page %1 of the first document was removed here</source>
        <comment>pageRemovedNote</comment>
        <extracomment>Note at the top of the second document&apos;s page next to where a removed page was.</extracomment>
        <translation>İlk belgenin %1. sayfası burada çıkarıldı</translation>
    </message>
    <message>
        <source>Pages %1–%2 of the first document were removed here</source>
        <comment>pagesRemovedNote</comment>
        <translation>İlk belgenin %1–%2. sayfaları burada çıkarıldı</translation>
    </message>
    <message>
        <source>Page %1 of the second document is inserted here</source>
        <comment>pageInsertedNote</comment>
        <extracomment>Note at the top of the first document&apos;s page next to where an inserted page goes.</extracomment>
        <translation>İkinci belgenin %1. sayfası buraya eklendi</translation>
    </message>
    <message>
        <source>Pages %1–%2 of the second document are inserted here</source>
        <comment>pagesInsertedNote</comment>
        <translation>İkinci belgenin %1–%2. sayfaları buraya eklendi</translation>
    </message>
    <message>
        <source>Deleted text</source>
        <comment>deletedTextSubject</comment>
        <extracomment>Subject of a markup the comparison adds (shown as its title in other PDF viewers).</extracomment>
        <translation>Silinen metin</translation>
    </message>
    <message>
        <source>Changed text</source>
        <comment>changedTextSubject</comment>
        <translation>Değişen metin</translation>
    </message>
    <message>
        <source>Inserted text</source>
        <comment>insertedTextSubject</comment>
        <translation>Eklenen metin</translation>
    </message>
    <message>
        <source>Removed pages</source>
        <comment>removedPagesSubject</comment>
        <translation>Çıkarılan sayfalar</translation>
    </message>
    <message>
        <source>Inserted pages</source>
        <comment>insertedPagesSubject</comment>
        <translation>Eklenen sayfalar</translation>
    </message>
    <message>
        <source>Markups added: %1 (first file %2, second file %3). Save Annotations writes them into the files.</source>
        <comment>differenceMarkupsAdded</comment>
        <translation>Eklenen işaret: %1 (ilk dosya %2, ikinci dosya %3). “Notları Kaydet” bunları dosyalara yazar.</translation>
    </message>
    <message>
        <source>Add %1 markups?</source>
        <comment>manyMarkupsTitle</comment>
        <extracomment>Asked before marking when the comparison found very many differences.</extracomment>
        <translation>%1 işaret eklensin mi?</translation>
    </message>
    <message>
        <source>The first file gets %1 markups and the second %2. You can delete them again or leave without saving.</source>
        <comment>manyMarkupsText</comment>
        <translation>İlk dosyaya %1, ikinci dosyaya %2 işaret eklenecek. Bunları yeniden silebilir ya da kaydetmeden çıkabilirsiniz.</translation>
    </message>
    <message>
        <source>Add markups</source>
        <comment>addMarkupsButton</comment>
        <translation>İşaretleri ekle</translation>
    </message>
    <message>
        <source>There are no differences to mark</source>
        <comment>noDifferencesToMark</comment>
        <translation>İşaretlenecek fark yok</translation>
    </message>
    <message>
        <source>The differences are marked already</source>
        <comment>differencesMarkedAlready</comment>
        <extracomment>After Mark differences when both documents hold every markup it would add.</extracomment>
        <translation>Farklar zaten işaretli</translation>
    </message>
    <message>
        <source>Comparing the documents first…</source>
        <comment>comparingBeforeMarking</comment>
        <translation>Önce belgeler karşılaştırılıyor…</translation>
    </message>
    <message>
        <source>Folder for the reviewed copies</source>
        <comment>reviewedCopiesFolderTitle</comment>
        <translation>İncelenmiş kopyalar için klasör</translation>
    </message>
    <message>
        <source>Saved %1 and %2 in %3</source>
        <comment>reviewedCopiesSaved</comment>
        <extracomment>After Save reviewed copies: the two file names and the folder.</extracomment>
        <translation>%1 ve %2, %3 içine kaydedildi</translation>
    </message>
    <message>
        <source>The reviewed copies were not saved: %1</source>
        <comment>reviewedCopiesFailed</comment>
        <translation>İncelenmiş kopyalar kaydedilemedi: %1</translation>
    </message>
    <message>
        <source>Show differences</source>
        <comment>showDifferencesTooltip</comment>
        <translation>Farkları göster</translation>
    </message>
    <message>
        <source>Hide differences</source>
        <comment>hideDifferencesTooltip</comment>
        <translation>Farkları gizle</translation>
    </message>
    <message>
        <source>%1 differences</source>
        <comment>differenceCount</comment>
        <extracomment>Beside the differences switch once both documents are compared.</extracomment>
        <translation>%1 fark</translation>
    </message>
    <message>
        <source>1 difference</source>
        <comment>oneDifference</comment>
        <extracomment>Beside the differences switch once both documents are compared and they differ in one place.</extracomment>
        <translation>1 fark</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>differencePosition</comment>
        <extracomment>Beside the differences switch after Next or Previous Difference: &quot;3 of 12&quot;.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Reading scanned pages… %1 of %2</source>
        <comment>readingScans</comment>
        <extracomment>Beside the differences switch and above the list while pages without text are read from their picture (OCR): the page being read and how many of them were found so far.</extracomment>
        <translation>Taranmış sayfalar okunuyor… %1 / %2</translation>
    </message>
    <message>
        <source>Comparing… %1%</source>
        <comment>comparingProgress</comment>
        <extracomment>Beside the differences switch while the documents are compared.</extracomment>
        <translation>Karşılaştırılıyor… %%1</translation>
    </message>
    <message>
        <source>%1 differences so far, %2 %</source>
        <comment>differencesSoFar</comment>
        <extracomment>Beside the differences switch while the rest of the documents is compared: those found so far and how much is read.</extracomment>
        <translation>Şimdiye kadar %1 fark, %%2</translation>
    </message>
    <message>
        <source>1 difference so far, %1 %</source>
        <comment>oneDifferenceSoFar</comment>
        <extracomment>As &quot;%1 differences so far, %2 %&quot; when one difference is found so far.</extracomment>
        <translation>Şimdiye kadar 1 fark, %%1</translation>
    </message>
    <message>
        <source>%1 of %2 so far, %3 %</source>
        <comment>differencePositionSoFar</comment>
        <extracomment>Beside the differences switch after Next or Previous Difference while the rest is still compared.</extracomment>
        <translation>%1 / %2 (şimdiye kadar), %%3</translation>
    </message>
    <message>
        <source>Cannot compare: %1</source>
        <comment>cannotCompareChip</comment>
        <extracomment>Beside the differences switch when a document cannot be read or the comparison failed.</extracomment>
        <translation>Karşılaştırılamıyor: %1</translation>
    </message>
    <message>
        <source>Next difference (F3)</source>
        <comment>nextDifferenceTooltip</comment>
        <translation>Sonraki fark (F3)</translation>
    </message>
    <message>
        <source>Previous difference (Shift+F3)</source>
        <comment>previousDifferenceTooltip</comment>
        <translation>Önceki fark (Shift+F3)</translation>
    </message>
    <message>
        <source>The documents have the same text</source>
        <comment>noDifferencesMessage</comment>
        <translation>Belgelerin metni aynı</translation>
    </message>
    <message>
        <source>The documents could not be compared: %1</source>
        <comment>comparisonFailedMessage</comment>
        <translation>Belgeler karşılaştırılamadı: %1</translation>
    </message>
    <message>
        <source>More actions</source>
        <comment>moreActionsTooltip</comment>
        <translation>Diğer işlemler</translation>
    </message>
    <message>
        <source>Align by page</source>
        <comment>alignByPage</comment>
        <extracomment>Scroll synchronisation choice: the same page and offset in both panels (the default).</extracomment>
        <translation>Sayfaya göre hizala</translation>
    </message>
    <message>
        <source>Align by content</source>
        <comment>alignByContent</comment>
        <extracomment>Scroll synchronisation choice: the second panel follows the first to the matching text.</extracomment>
        <translation>İçeriğe göre hizala</translation>
    </message>
    <message>
        <source>Differences</source>
        <comment>differencesListTitle</comment>
        <extracomment>Title of the side panel that lists the differences.</extracomment>
        <translation>Farklar</translation>
    </message>
    <message>
        <source>Show the list of differences</source>
        <comment>showDifferencesListTooltip</comment>
        <extracomment>Tooltip of the differences count while the differences are shown: a click opens the list.</extracomment>
        <translation>Fark listesini göster</translation>
    </message>
    <message>
        <source>Hide the list of differences</source>
        <comment>hideDifferencesListTooltip</comment>
        <translation>Fark listesini gizle</translation>
    </message>
    <message>
        <source>Close the list</source>
        <comment>closeDifferencesListTooltip</comment>
        <translation>Listeyi kapat</translation>
    </message>
    <message>
        <source>Changed</source>
        <comment>differenceChanged</comment>
        <extracomment>Kind of a difference: words replaced by others.</extracomment>
        <translation>Değiştirildi</translation>
    </message>
    <message>
        <source>Inserted</source>
        <comment>differenceInserted</comment>
        <extracomment>Kind of a difference: words only in the second document.</extracomment>
        <translation>Eklendi</translation>
    </message>
    <message>
        <source>Deleted</source>
        <comment>differenceDeleted</comment>
        <extracomment>Kind of a difference: words only in the first document.</extracomment>
        <translation>Silindi</translation>
    </message>
    <message>
        <source>Page inserted</source>
        <comment>differencePageInserted</comment>
        <extracomment>Kind of a difference: a whole page only in the second document.</extracomment>
        <translation>Sayfa eklendi</translation>
    </message>
    <message>
        <source>Page removed</source>
        <comment>differencePageRemoved</comment>
        <extracomment>Kind of a difference: a whole page only in the first document.</extracomment>
        <translation>Sayfa kaldırıldı</translation>
    </message>
    <message>
        <source>Difference</source>
        <comment>differenceOther</comment>
        <extracomment>Kind of a difference that has no name of its own.</extracomment>
        <translation>Fark</translation>
    </message>
    <message>
        <source>Page %1 ↔ %2</source>
        <comment>differencePages</comment>
        <extracomment>A row of the list of differences: its page in the first and in the second document.</extracomment>
        <translation>Sayfa %1 ↔ %2</translation>
    </message>
    <message>
        <source>was: %1</source>
        <comment>differenceWas</comment>
        <extracomment>Popup over a changed word of the second document: the words the first document has there.</extracomment>
        <translation>önceki hâli: %1</translation>
    </message>
    <message>
        <source>now: %1</source>
        <comment>differenceNow</comment>
        <extracomment>Popup over a changed word of the first document: the words the second document has there.</extracomment>
        <translation>yeni hâli: %1</translation>
    </message>
    <message>
        <source>deleted</source>
        <comment>differenceDeletedNote</comment>
        <extracomment>Popup over a word of the first document that the second one does not have.</extracomment>
        <translation>silindi</translation>
    </message>
    <message>
        <source>inserted</source>
        <comment>differenceInsertedNote</comment>
        <extracomment>Popup over a word of the second document that the first one does not have.</extracomment>
        <translation>eklendi</translation>
    </message>
    <message>
        <source>%1 changed</source>
        <comment>changedCount</comment>
        <extracomment>Part of the summary line of the list of differences.</extracomment>
        <translation>%1 değiştirildi</translation>
    </message>
    <message>
        <source>%1 inserted</source>
        <comment>insertedCount</comment>
        <extracomment>Part of the summary line of the list of differences.</extracomment>
        <translation>%1 eklendi</translation>
    </message>
    <message>
        <source>%1 deleted</source>
        <comment>deletedCount</comment>
        <extracomment>Part of the summary line of the list of differences.</extracomment>
        <translation>%1 silindi</translation>
    </message>
    <message>
        <source>%1 other</source>
        <comment>otherDifferencesCount</comment>
        <extracomment>Part of the summary line of the list of differences: differences of no named kind.</extracomment>
        <translation>%1 diğer</translation>
    </message>
    <message>
        <source>Changed area</source>
        <comment>differenceChangedArea</comment>
        <extracomment>Kind of a difference: an area whose picture differs (a drawing, an image, a scan).</extracomment>
        <translation>Değişen alan</translation>
    </message>
    <message>
        <source>%1 changed areas</source>
        <comment>changedAreasCount</comment>
        <extracomment>Part of the summary line of the list of differences.</extracomment>
        <translation>%1 değişen alan</translation>
    </message>
    <message>
        <source>1 changed area</source>
        <comment>oneChangedArea</comment>
        <extracomment>Part of the summary line of the list of differences.</extracomment>
        <translation>1 değişen alan</translation>
    </message>
    <message>
        <source>Formatting changed</source>
        <comment>differenceFormatChanged</comment>
        <extracomment>Kind of a difference: the same words in another font, weight, size or colour.</extracomment>
        <translation>Biçim değişti</translation>
    </message>
    <message>
        <source>%1 formatting changes</source>
        <comment>formatChangesCount</comment>
        <extracomment>Part of the summary line of the list of differences.</extracomment>
        <translation>%1 biçim değişikliği</translation>
    </message>
    <message>
        <source>1 formatting change</source>
        <comment>oneFormatChange</comment>
        <extracomment>Part of the summary line of the list of differences.</extracomment>
        <translation>1 biçim değişikliği</translation>
    </message>
    <message>
        <source>font %1 → %2</source>
        <comment>formatFontChange</comment>
        <extracomment>Part of what a formatting change is: the font&apos;s names before and after.</extracomment>
        <translation>yazı tipi %1 → %2</translation>
    </message>
    <message>
        <source>weight %1 → %2</source>
        <comment>formatWeightChange</comment>
        <extracomment>Part of what a formatting change is: formatBold or formatRegular before and after.</extracomment>
        <translation>kalınlık %1 → %2</translation>
    </message>
    <message>
        <source>bold</source>
        <comment>formatBold</comment>
        <extracomment>A font&apos;s weight, inside formatWeightChange.</extracomment>
        <translation>kalın</translation>
    </message>
    <message>
        <source>regular</source>
        <comment>formatRegular</comment>
        <extracomment>A font&apos;s weight, inside formatWeightChange.</extracomment>
        <translation>normal</translation>
    </message>
    <message>
        <source>size %1 pt → %2 pt</source>
        <comment>formatSizeChange</comment>
        <extracomment>Part of what a formatting change is: the type size in points before and after.</extracomment>
        <translation>boyut %1 pt → %2 pt</translation>
    </message>
    <message>
        <source>colour %1 → %2</source>
        <comment>formatColorChange</comment>
        <extracomment>Part of what a formatting change is: the colours (#RRGGBB) before and after.</extracomment>
        <translation>renk %1 → %2</translation>
    </message>
    <message>
        <source>Formatting changed: %1</source>
        <comment>formatChangedMarkupContents</comment>
        <extracomment>Text of the highlight over words set otherwise in both files; %1 is what changed.</extracomment>
        <translation>Biçim değişti: %1</translation>
    </message>
    <message>
        <source>Changed formatting</source>
        <comment>formatChangedSubject</comment>
        <extracomment>Subject of the markup over words set otherwise (shown as its title in other PDF viewers).</extracomment>
        <translation>Değişen biçim</translation>
    </message>
    <message>
        <source>No differences found</source>
        <comment>differencesListEmpty</comment>
        <extracomment>The list of differences once the comparison found none.</extracomment>
        <translation>Fark bulunamadı</translation>
    </message>
    <message>
        <source>Show word differences</source>
        <comment>showWordDifferences</comment>
        <extracomment>Differences menu choice: only what the words&apos; comparison found.</extracomment>
        <translation>Kelime farklarını göster</translation>
    </message>
    <message>
        <source>Show changed areas</source>
        <comment>showChangedAreas</comment>
        <extracomment>Differences menu choice: only the areas whose picture differs (drawings, images, scans).</extracomment>
        <translation>Değişen alanları göster</translation>
    </message>
    <message>
        <source>Show words and areas</source>
        <comment>showWordsAndAreas</comment>
        <extracomment>Differences menu choice: both kinds (the default).</extracomment>
        <translation>Kelimeleri ve alanları göster</translation>
    </message>
    <message>
        <source>Overlay view: both pages in one picture</source>
        <comment>overlayTooltip</comment>
        <extracomment>Workspace top bar button that lays the second panel&apos;s page over the first&apos;s.</extracomment>
        <translation>Bindirme görünümü: iki sayfa tek resimde</translation>
    </message>
    <message>
        <source>Red: only in the first · Blue: only in the second · Grey: in both</source>
        <comment>overlayLegend</comment>
        <extracomment>Above the overlay view: what its colours mean.</extracomment>
        <translation>Kırmızı: yalnızca birincide · Mavi: yalnızca ikincide · Gri: ikisinde de</translation>
    </message>
    <message>
        <source>Unchanged content</source>
        <comment>overlaySameOpacity</comment>
        <extracomment>Label of the overlay view&apos;s slider: how strongly what both pages hold is shown.</extracomment>
        <translation>Değişmeyen içerik</translation>
    </message>
    <message>
        <source>Files of these names are there</source>
        <comment>reviewedCopiesQuestionTitle</comment>
        <extracomment>Asked before Save reviewed copies writes where a file already is.</extracomment>
        <translation>Bu adlarda dosyalar zaten var</translation>
    </message>
    <message>
        <source>%1 is already in this folder.</source>
        <comment>reviewedCopyExists</comment>
        <translation>%1 bu klasörde zaten var.</translation>
    </message>
    <message>
        <source>%1 is one of the compared documents and is never written over.</source>
        <comment>reviewedCopyIsInput</comment>
        <translation>%1 karşılaştırılan belgelerden biridir ve asla üzerine yazılmaz.</translation>
    </message>
    <message>
        <source>The copies can be saved as %1 and %2 instead.</source>
        <comment>reviewedCopiesFreeNames</comment>
        <translation>Kopyalar bunun yerine %1 ve %2 olarak kaydedilebilir.</translation>
    </message>
    <message>
        <source>Replace</source>
        <comment>replaceButton</comment>
        <extracomment>Replaces the existing files named in the question.</extracomment>
        <translation>Değiştir</translation>
    </message>
    <message>
        <source>Save under new names</source>
        <comment>saveUnderNewNamesButton</comment>
        <translation>Yeni adlarla kaydet</translation>
    </message>
    <message>
        <source>This annotation no longer exists; nothing was changed</source>
        <comment>annotationGoneError</comment>
        <extracomment>After editing an annotation that was deleted meanwhile.</extracomment>
        <translation>Bu açıklama artık yok; hiçbir şey değiştirilmedi</translation>
    </message>
    <message>
        <source>Pages %1 ↔ %2</source>
        <comment>differencePagesText</comment>
        <extracomment>A row of the list of differences for a run of whole pages: %1 or %2 is a range such as 63–65.</extracomment>
        <translation>Sayfa %1 ↔ %2</translation>
    </message>
    <message>
        <source>Area of %1 × %2 pt</source>
        <comment>changedAreaSize</comment>
        <extracomment>Second line of a changed area&apos;s row in the list of differences: its size in points.</extracomment>
        <translation>%1 × %2 pt alan</translation>
    </message>
    <message>
        <source>Pages removed: %1</source>
        <comment>pagesRemovedList</comment>
        <extracomment>Part of the summary line of the list of differences: each run of removed pages, e.g. 63–65, 70.</extracomment>
        <translation>Kaldırılan sayfalar: %1</translation>
    </message>
    <message>
        <source>Pages inserted: %1</source>
        <comment>pagesInsertedList</comment>
        <extracomment>Part of the summary line of the list of differences: each run of inserted pages.</extracomment>
        <translation>Eklenen sayfalar: %1</translation>
    </message>
    <message>
        <source>%1 over %2</source>
        <comment>overlayPanelTitle</comment>
        <extracomment>Header of the second panel while the overlay shows both files in one picture.</extracomment>
        <translation>%2 üzerinde %1</translation>
    </message>
    <message>
        <source>Commands:</source>
        <comment>cliCommandsHeading</comment>
        <extracomment>Heading of the subcommands in tandrel --help.</extracomment>
        <translation>Komutlar:</translation>
    </message>
    <message>
        <source>Compares two PDF files without a window (tandrel compare --help).</source>
        <comment>cliCompareCommand</comment>
        <extracomment>The compare subcommand in tandrel --help.</extracomment>
        <translation>İki PDF dosyasını pencere açmadan karşılaştırır (tandrel compare --help).</translation>
    </message>
    <message>
        <source>Compares two PDF files and prints one line per difference in page order, then a summary. Exit status: 0 no differences, 1 differences, 2 trouble.</source>
        <comment>cliCompareDescription</comment>
        <extracomment>Description in tandrel compare --help.</extracomment>
        <translation>İki PDF dosyasını karşılaştırır ve her fark için sayfa sırasıyla bir satır, ardından bir özet yazar. Çıkış durumu: 0 fark yok, 1 fark var, 2 sorun.</translation>
    </message>
    <message>
        <source>The first PDF file (the older one).</source>
        <comment>cliCompareFirstFile</comment>
        <translation>Birinci PDF dosyası (eski olanı).</translation>
    </message>
    <message>
        <source>The second PDF file (the newer one).</source>
        <comment>cliCompareSecondFile</comment>
        <translation>İkinci PDF dosyası (yeni olanı).</translation>
    </message>
    <message>
        <source>Prints the differences as one JSON document (its schema is in the manual page).</source>
        <comment>cliJsonOption</comment>
        <translation>Farkları tek bir JSON belgesi olarak yazar (şeması kılavuz sayfasındadır).</translation>
    </message>
    <message>
        <source>Compares the words only.</source>
        <comment>cliWordsOption</comment>
        <translation>Yalnızca sözcükleri karşılaştırır.</translation>
    </message>
    <message>
        <source>Reports only the areas whose picture differs (the words still pair the pages).</source>
        <comment>cliAreasOption</comment>
        <translation>Yalnızca görüntüsü farklı olan alanları bildirir (sayfaları yine sözcükler eşleştirir).</translation>
    </message>
    <message>
        <source>Does not read the text of scanned pages.</source>
        <comment>cliNoOcrOption</comment>
        <translation>Taranmış sayfaların metnini okumaz.</translation>
    </message>
    <message>
        <source>Writes NAME-reviewed.pdf copies of both files, with the differences marked, into the folder.</source>
        <comment>cliReviewedCopiesOption</comment>
        <extracomment>Description of --reviewed-copies; NAME stands for each file&apos;s name.</extracomment>
        <translation>Her iki dosyanın farkları işaretlenmiş AD-reviewed.pdf kopyalarını klasöre yazar.</translation>
    </message>
    <message>
        <source>folder</source>
        <comment>cliFolderValue</comment>
        <extracomment>Name of the value of --reviewed-copies in the help.</extracomment>
        <translation>klasör</translation>
    </message>
    <message>
        <source>Replaces reviewed copies that exist already.</source>
        <comment>cliOverwriteOption</comment>
        <translation>Zaten var olan incelenmiş kopyaları değiştirir.</translation>
    </message>
    <message>
        <source>Shows no progress.</source>
        <comment>cliQuietOption</comment>
        <translation>İlerleme göstermez.</translation>
    </message>
    <message>
        <source>tandrel compare: two PDF files are needed. See tandrel compare --help.</source>
        <comment>cliCompareTwoFiles</comment>
        <extracomment>One line on standard error.</extracomment>
        <translation>tandrel compare: İki PDF dosyası gerekir. Bkz. tandrel compare --help.</translation>
    </message>
    <message>
        <source>tandrel compare: %1 See tandrel compare --help.</source>
        <comment>cliCompareOptionError</comment>
        <extracomment>One line on standard error for a wrong option; %1 is Qt&apos;s own text.</extracomment>
        <translation>tandrel compare: %1 Bkz. tandrel compare --help.</translation>
    </message>
    <message>
        <source>tandrel: %1: %2</source>
        <comment>cliFileProblem</comment>
        <extracomment>One line on standard error: %1 is the file, %2 why it cannot be compared or written.</extracomment>
        <translation>tandrel: %1: %2</translation>
    </message>
    <message>
        <source>a reviewed copy would replace one of the files compared</source>
        <comment>cliCopyWouldReplaceInput</comment>
        <extracomment>A reason after the copy&apos;s path.</extracomment>
        <translation>incelenmiş bir kopya karşılaştırılan dosyalardan birinin yerine geçerdi</translation>
    </message>
    <message>
        <source>the file exists already (--overwrite replaces it)</source>
        <comment>cliCopyExists</comment>
        <extracomment>A reason after the copy&apos;s path.</extracomment>
        <translation>dosya zaten var (--overwrite onu değiştirir)</translation>
    </message>
    <message>
        <source>both reviewed copies would have this name</source>
        <comment>cliCopiesShareName</comment>
        <extracomment>A reason after the copy&apos;s path.</extracomment>
        <translation>iki incelenmiş kopya da bu adı alırdı</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <comment>cliFolderMissing</comment>
        <extracomment>A reason after the folder&apos;s path.</extracomment>
        <translation>klasör yok</translation>
    </message>
    <message>
        <source>Comparing the words: %1 / %2 pages</source>
        <comment>cliWordsProgress</comment>
        <extracomment>Progress on the terminal.</extracomment>
        <translation>Sözcükler karşılaştırılıyor: %1 / %2 sayfa</translation>
    </message>
    <message>
        <source>Comparing the pictures: %1 / %2 page pairs</source>
        <comment>cliAreasProgress</comment>
        <extracomment>Progress on the terminal.</extracomment>
        <translation>Görüntüler karşılaştırılıyor: %1 / %2 sayfa çifti</translation>
    </message>
    <message>
        <source>Reviewed copies written: %1, %2</source>
        <comment>cliCopiesWritten</comment>
        <extracomment>On the terminal after --reviewed-copies.</extracomment>
        <translation>İncelenmiş kopyalar yazıldı: %1, %2</translation>
    </message>
    <message>
        <source>changed, page %1 → %2: %3 → %4</source>
        <comment>cliChangedLine</comment>
        <extracomment>One output line: the pages in the first and second file, the quoted old and new words.</extracomment>
        <translation>değişti, sayfa %1 → %2: %3 → %4</translation>
    </message>
    <message>
        <source>deleted, page %1 → %2: %3</source>
        <comment>cliDeletedLine</comment>
        <extracomment>One output line: the words of the first file that the second lacks.</extracomment>
        <translation>silindi, sayfa %1 → %2: %3</translation>
    </message>
    <message>
        <source>inserted, page %1 → %2: %3</source>
        <comment>cliInsertedLine</comment>
        <extracomment>One output line: the words of the second file that the first lacks.</extracomment>
        <translation>eklendi, sayfa %1 → %2: %3</translation>
    </message>
    <message>
        <source>changed area, page %1 → %2: %3 → %4</source>
        <comment>cliAreaLine</comment>
        <extracomment>One output line: %3 and %4 are rectangles in points, [x,y width×height].</extracomment>
        <translation>değişen alan, sayfa %1 → %2: %3 → %4</translation>
    </message>
    <message>
        <source>Back</source>
        <comment>backTooltip</comment>
        <extracomment>Top bar button that returns to the previous screen.</extracomment>
        <translation>Geri</translation>
    </message>
    <message>
        <source>First PDF: %1</source>
        <comment>firstPanelName</comment>
        <extracomment>What a screen reader calls the first document&apos;s panel; %1 is the file&apos;s name.</extracomment>
        <translation>İlk PDF: %1</translation>
    </message>
    <message>
        <source>Second PDF: %1</source>
        <comment>secondPanelName</comment>
        <extracomment>What a screen reader calls the second document&apos;s panel; %1 is the file&apos;s name.</extracomment>
        <translation>İkinci PDF: %1</translation>
    </message>
    <message>
        <source>Divider between the panels</source>
        <comment>panelDividerName</comment>
        <extracomment>What a screen reader calls the handle that resizes the two panels.</extracomment>
        <translation>Paneller arasındaki ayırıcı</translation>
    </message>
    <message>
        <source>Differences in the first PDF</source>
        <comment>firstStripName</comment>
        <extracomment>What a screen reader calls the strip marking where the differences are in the first document.</extracomment>
        <translation>İlk PDF&apos;deki farklar</translation>
    </message>
    <message>
        <source>Differences in the second PDF</source>
        <comment>secondStripName</comment>
        <extracomment>What a screen reader calls the strip marking where the differences are in the second document.</extracomment>
        <translation>İkinci PDF&apos;deki farklar</translation>
    </message>
    <message>
        <source>Caret navigation on: arrows move, Shift selects</source>
        <comment>caretModeOn</comment>
        <extracomment>Message after F7 in a document panel: a text cursor moves with the keyboard.</extracomment>
        <translation>İmleçle gezinme açık: oklar taşır, Shift seçer</translation>
    </message>
    <message>
        <source>Caret navigation off</source>
        <comment>caretModeOff</comment>
        <extracomment>Message after F7 again in a document panel.</extracomment>
        <translation>İmleçle gezinme kapalı</translation>
    </message>
    <message>
        <source>formatting changed, page %1 → %2: %3 (%4)</source>
        <comment>cliFormatLine</comment>
        <extracomment>One output line: the quoted words set differently and what changed (font, size, colour).</extracomment>
        <translation>biçim değişti, sayfa %1 → %2: %3 (%4)</translation>
    </message>
    <message>
        <source>differences: %1 (changed %2, inserted %3, deleted %4, changed areas %5, formatting changed %6)</source>
        <comment>cliSummary</comment>
        <extracomment>The last output line.</extracomment>
        <translation>farklar: %1 (değişen %2, eklenen %3, silinen %4, değişen alan %5, biçimi değişen %6)</translation>
    </message>
    <message>
        <source>read from the image</source>
        <comment>differenceReadFromImage</comment>
        <extracomment>Popup over a difference and its row in the list of differences: its words were read from the picture of a scanned page (OCR), not from the document&apos;s text.</extracomment>
        <translation>görüntüden okundu</translation>
    </message>
    <message>
        <source>Pages inserted</source>
        <comment>differencePagesInserted</comment>
        <extracomment>Kind of a difference: a run of whole pages only in the second document.</extracomment>
        <translation>Sayfalar eklendi</translation>
    </message>
    <message>
        <source>Pages removed</source>
        <comment>differencePagesRemoved</comment>
        <extracomment>Kind of a difference: a run of whole pages only in the first document.</extracomment>
        <translation>Sayfalar kaldırıldı</translation>
    </message>
    <message>
        <source>Red</source>
        <comment>colorNameRed</comment>
        <extracomment>What a screen reader calls a colour swatch of this colour.</extracomment>
        <translation>Kırmızı</translation>
    </message>
    <message>
        <source>Orange</source>
        <comment>colorNameOrange</comment>
        <extracomment>What a screen reader calls a colour swatch of this colour.</extracomment>
        <translation>Turuncu</translation>
    </message>
    <message>
        <source>Yellow</source>
        <comment>colorNameYellow</comment>
        <extracomment>What a screen reader calls a colour swatch of this colour.</extracomment>
        <translation>Sarı</translation>
    </message>
    <message>
        <source>Green</source>
        <comment>colorNameGreen</comment>
        <extracomment>What a screen reader calls a colour swatch of this colour.</extracomment>
        <translation>Yeşil</translation>
    </message>
    <message>
        <source>Light blue</source>
        <comment>colorNameLightBlue</comment>
        <extracomment>What a screen reader calls a colour swatch of this colour (sky blue, cyan).</extracomment>
        <translation>Açık mavi</translation>
    </message>
    <message>
        <source>Blue</source>
        <comment>colorNameBlue</comment>
        <extracomment>What a screen reader calls a colour swatch of this colour.</extracomment>
        <translation>Mavi</translation>
    </message>
    <message>
        <source>Purple</source>
        <comment>colorNamePurple</comment>
        <extracomment>What a screen reader calls a colour swatch of this colour.</extracomment>
        <translation>Mor</translation>
    </message>
    <message>
        <source>Pink</source>
        <comment>colorNamePink</comment>
        <extracomment>What a screen reader calls a colour swatch of this colour.</extracomment>
        <translation>Pembe</translation>
    </message>
    <message>
        <source>Grey</source>
        <comment>colorNameGrey</comment>
        <extracomment>What a screen reader calls a colour swatch of this colour.</extracomment>
        <translation>Gri</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>colorNameBlack</comment>
        <extracomment>What a screen reader calls a colour swatch of this colour.</extracomment>
        <translation>Siyah</translation>
    </message>
    <message>
        <source>White</source>
        <comment>colorNameWhite</comment>
        <extracomment>What a screen reader calls a colour swatch of this colour.</extracomment>
        <translation>Beyaz</translation>
    </message>
    <message>
        <source>No colour</source>
        <comment>colorNameNone</comment>
        <extracomment>What a screen reader calls the current-colour circle while no colour is chosen.</extracomment>
        <translation>Renk yok</translation>
    </message>
    <message>
        <source>Remove “%1” from the recent comparisons? The files stay as they are.</source>
        <comment>removeRecentQuestion</comment>
        <extracomment>Asked after Delete on a history row of the home screen; %1 is the row&apos;s title (&quot;a.pdf vs b.pdf&quot;).</extracomment>
        <translation>“%1” son karşılaştırmalardan kaldırılsın mı? Dosyalar olduğu gibi kalır.</translation>
    </message>
    <message>
        <source>Annotations</source>
        <comment>testListName</comment>
        <extracomment>What a screen reader calls the scrolling list of the test screen&apos;s annotation cards.</extracomment>
        <translation>Açıklamalar</translation>
    </message>
    <message>
        <source>the document was closed meanwhile</source>
        <comment>writeProblemDocumentClosed</comment>
        <extracomment>The answer to an operation whose document was closed (another file opened in its panel) before it was done.</extracomment>
        <translation>belge bu arada kapatıldı</translation>
    </message>
</context>
</TS>
