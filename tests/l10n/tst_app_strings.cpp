/*
 * Checks the English, German and Turkish text tables and the static accessors that read whichever
 * table is bound. A table comes from AppLocalizations::load() and is either asked directly by
 * TextId or bound with AppStrings::init(), after which the accessors answer from it. That binding
 * is shared by the whole process, so it is removed after each test run. Completeness is checked by
 * walking the ids from 0 to textIdCount - 1 and by matching the translation files on disk against
 * the same ids. Separate tests pin exact wordings and the rules for choosing a table by locale.
 */
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>
#include <stdexcept>

using TextFn = std::function<QString()>;
// Lets a TextFn travel through a test data column, which stores its values by meta type.
Q_DECLARE_METATYPE(TextFn)

namespace {

// Collects the markers as a set, so their order and repetition do not count: "%1 of %2" and "%2 /
// %1" both give {%1, %2}. One digit is matched, so "%12" would count as %1.
QSet<QString> placeholders(const QString &text)
{
    QSet<QString> found;
    for (const auto &match : QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
        found.insert(match.captured());
    return found;
}

// The order is fixed: exactTexts() pairs each entry with the expected text at the same index, so a
// change here means reordering every expected list.
const QStringList languages = {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("tr")};

} // namespace

class TestAppStrings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each data row as well, even a failed one, so no table stays bound
    // for accessorsThrowWhileUnbound() to trip over.
    void cleanup() { AppStrings::init(nullptr); }

    void accessorsThrowWhileUnbound()
    {
        const QString expected =
            QStringLiteral("AppStrings not initialized. Call AppStrings.init(context) first.");
        // One accessor without arguments, one with a string and one with numbers, since each kind
        // has to report the missing table.
        const std::function<QString()> accessors[] = {
            [] { return AppStrings::appTitle(); },
            [] { return AppStrings::firstPdfSelected(QStringLiteral("a.pdf")); },
            [] { return AppStrings::comparisonPageIndicator(1, 1, 0); },
        };
        QVERIFY(!AppStrings::isBound());
        for (const auto &accessor : accessors) {
            try {
                accessor();
                // Reached only when the accessor did not throw; QFAIL then leaves the test
                // function.
                QFAIL("an unbound accessor returned a text");
            } catch (const AppStringsError &error) {
                QCOMPARE(QString::fromUtf8(error.what()), expected);
            }
        }

        // Binding, then unbinding again, restores the failure.
        const auto table = AppLocalizations::load(QStringLiteral("en"));
        AppStrings::init(table);
        QVERIFY(AppStrings::isBound());
        // Compares the handles, not the contents: current() has to return the very table that was
        // bound.
        QCOMPARE(AppStrings::current(), table);
        QCOMPARE(AppStrings::appTitle(), QStringLiteral("Tandrel"));
        AppStrings::init(nullptr);
        QVERIFY_THROWS_EXCEPTION(AppStringsError, AppStrings::appTitle());
    }

    void everyTextExistsInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        // English has no row because the source texts are English already and would be compared
        // with themselves.
        QTest::newRow("German") << QStringLiteral("de");
        QTest::newRow("Turkish") << QStringLiteral("tr");
    }

    // A missing translation, or one that lost or gained a %n marker, shows up here by id.
    void everyTextExistsInEveryLanguage()
    {
        QFETCH(QString, language);
        const auto table = AppLocalizations::load(language);
        // Without this check a load that quietly fell back to English would pass the whole loop,
        // since its texts are filled and their markers match.
        QCOMPARE(table->languageCode(), language);
        // The cast needs the TextId values to run from 0 without gaps up to textIdCount - 1.
        for (int i = 0; i < textIdCount; ++i) {
            const auto id = static_cast<TextId>(i);
            const QString source = AppLocalizations::sourceText(id);
            const QString translated = table->text(id);
            const QByteArray where = AppLocalizations::idName(id);
            QVERIFY2(!source.isEmpty(), where);
            QVERIFY2(!translated.isEmpty(), where);
            // A translation that keeps only %1 of a source with %1 and %2 gives {%1} against {%1,
            // %2} and fails; one that swaps the two passes.
            QVERIFY2(placeholders(translated) == placeholders(source), where);
        }
    }

    void linguistFilesMatchTheCatalogue_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("German") << QStringLiteral("tandrel_de.ts");
        QTest::newRow("Turkish") << QStringLiteral("tandrel_tr.ts");
    }

    // The .ts files are the translations' source of truth: each message must belong to exactly
    // one catalogue id with the same English source, and every translation must be finished.
    void linguistFilesMatchTheCatalogue()
    {
        QFETCH(QString, file);
        // The folder is compiled in, so the file is not looked up relative to the place the test
        // is started from by a bare name.
        QFile ts(QStringLiteral(TANDREL_TEST_SOURCE_DIR "/../../app/l10n/") + file);
        QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));

        // Keyed by id name, because that is what the comment element of each message in the file
        // holds.
        QHash<QString, QString> sourceById;
        for (int i = 0; i < textIdCount; ++i) {
            const auto id = static_cast<TextId>(i);
            sourceById.insert(QString::fromUtf8(AppLocalizations::idName(id)),
                              AppLocalizations::sourceText(id));
        }

        QXmlStreamReader xml(&ts);
        QSet<QString> seen;
        // Both strings keep their value between loop turns, and the translation branch uses the
        // latest ones. This works because source and comment come before translation inside a
        // message. A message without a comment would be checked under the previous id and fail,
        // either on the source or as a duplicate.
        QString source;
        QString comment;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"source") {
                source = xml.readElementText();
            } else if (xml.name() == u"comment") {
                comment = xml.readElementText();
            } else if (xml.name() == u"translation") {
                // Linguist marks open or dropped entries with a type attribute, and any value of
                // it fails here. The attributes have to be read before readElementText(), which
                // moves the reader on to the end tag.
                QVERIFY2(!xml.attributes().hasAttribute(QStringLiteral("type")),
                         qPrintable(comment + QStringLiteral(" is not finished")));
                QVERIFY2(!xml.readElementText().isEmpty(), qPrintable(comment));
                QVERIFY2(sourceById.contains(comment), qPrintable(comment));
                // Catches an English text that was changed on one side only, in the code or in the
                // file.
                QCOMPARE(source, sourceById.value(comment));
                QVERIFY2(!seen.contains(comment), qPrintable(comment));
                seen.insert(comment);
            }
        }
        // atEnd() is also true after a parse error, so a broken file would end the loop like a
        // complete one.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Everything in seen is a known id and was added once, so an equal count means that no id
        // is missing from the file.
        QCOMPARE(seen.size(), textIdCount);
    }

    void exactTexts_data()
    {
        // The column holds a function, not its text, because the rows are built before any table
        // is bound and an accessor called here would throw. exactTexts() calls it once per
        // language.
        QTest::addColumn<TextFn>("text");
        QTest::addColumn<QStringList>("expected"); // English, German, Turkish

        // The markers inside the name have to come out untouched. The lambda below captures the
        // name by value, since it runs after this function has returned.
        const QString trickyName = QStringLiteral("He said \"hi\" \\ back %1 %2.pdf");
        QTest::newRow("application title")
            << TextFn([] { return AppStrings::appTitle(); })
            << QStringList{"Tandrel", "PDF-Vergleich", "PDF Karşılaştırma"};
        QTest::newRow("toggle tooltip is the same everywhere")
            << TextFn([] { return AppStrings::themeModeSystemTooltip(); })
            << QStringList{"System", "System", "System"};
        QTest::newRow("file name with quotes, backslash and markers")
            << TextFn([trickyName] { return AppStrings::firstPdfSelected(trickyName); })
            << QStringList{"First PDF selected: " + trickyName,
                           "Erstes PDF ausgewählt: " + trickyName,
                           "İlk PDF seçildi: " + trickyName};
        // Guards against filling the markers one after the other. With "%1 vs %2", the first step
        // would give "a%2.pdf vs %2", and the second would then replace both %2 and yield
        // "ab%1.pdf.pdf vs b%1.pdf".
        QTest::newRow("two names, each holding the other's marker") << TextFn([] {
            return AppStrings::recentComparisonTitle(QStringLiteral("a%2.pdf"),
                                                     QStringLiteral("b%1.pdf"));
        }) << QStringList{"a%2.pdf vs b%1.pdf", "a%2.pdf vs b%1.pdf", "a%2.pdf vs b%1.pdf"};
        // Three different numbers, so that two swapped arguments show up.
        QTest::newRow("workspace page indicator")
            << TextFn([] { return AppStrings::comparisonPageIndicator(1, 2, 5); })
            << QStringList{"Page 1 / 2 of 5", "Seite 1 / 2 (Gesamt 5)", "Sayfa 1 / 2 (Toplam 5)"};
        // Five digits are needed to see this: with grouping the English text would read 12,345.
        QTest::newRow("viewer page indicator without digit grouping")
            << TextFn([] { return AppStrings::viewerPageIndicator(12345, 20000); })
            << QStringList{"Page 12345 of 20000", "Seite 12345 / 20000", "Sayfa 12345 / 20000"};
        // The smallest range, where both ends are the same page.
        QTest::newRow("jump dialog label")
            << TextFn([] { return AppStrings::jumpDialogFieldLabel(1); })
            << QStringList{"Page number (1-1)", "Seitennummer (1-1)", "Sayfa numarası (1-1)"};
        QTest::newRow("save dialog source line")
            << TextFn([] { return AppStrings::saveAnnotationSource(QStringLiteral("b.pdf"), 7); })
            << QStringList{"From: b.pdf (Page 7)", "Von: b.pdf (Seite 7)",
                           "Kaynak: b.pdf (Sayfa 7)"};
        QTest::newRow("navigation message with emoji and suffix")
            << TextFn([] { return AppStrings::navigatedToPage(3); })
            << QStringList{"📄 Navigated to page 3", "📄 Zu Seite 3 gewechselt",
                           "📄 Sayfa 3'a gidildi"};
        QTest::newRow("kind identifier stays as given")
            << TextFn([] { return AppStrings::deleteAnnotationQuestion("HighlightAnnotation"); })
            << QStringList{"Are you sure you want to delete this HighlightAnnotation annotation?",
                           "Möchten Sie diese HighlightAnnotation-Anmerkung wirklich löschen?",
                           "Bu HighlightAnnotation notunu silmek istediğinize emin misiniz?"};
        QTest::newRow("line break")
            << TextFn([] { return AppStrings::annotationPanelEmptyHint(); })
            << QStringList{"Select text in PDF, right click\nand add annotation",
                           "Text im PDF auswählen, rechtsklicken\nund Anmerkung hinzufügen",
                           "PDF'de metin seçin, sağ tıklayın\nve not ekleyin"};
        // The number sits after "Total" in English, at the start in German and near the end in
        // Turkish. Zero appears as a plain 0 in the sentence.
        QTest::newRow("count moves inside the sentence")
            << TextFn([] { return AppStrings::clearedFromBothPdfs(0); })
            << QStringList{"✅ Total 0 annotations cleared from both PDFs!",
                           "✅ 0 Anmerkungen von beiden PDFs gelöscht!",
                           "✅ Her iki PDF'deki toplam 0 not temizlendi!"};
        // The sign is U+26A0 followed by the invisible U+FE0F. A tool or editor that drops the
        // second character changes the text and fails this row.
        QTest::newRow("emoji with variation selector")
            << TextFn([] { return AppStrings::enterSomeText(); })
            << QStringList{"⚠️ Please enter some text", "⚠️ Bitte Text eingeben",
                           "⚠️ Lütfen bir metin girin"};
        // Just the frame around the exception text is translated; the text itself stays in
        // English.
        QTest::newRow("comment error carries the exception text")
            << TextFn([] {
                   return AppStrings::errorAddingComment(
                       QStringLiteral("Exception: Invalid page number: 9"));
               })
            << QStringList{"Error adding comment: Exception: Invalid page number: 9",
                           "Fehler beim Hinzufügen: Exception: Invalid page number: 9",
                           "Yorum eklenirken hata: Exception: Invalid page number: 9"};
        // Ties the wording to this id; a lookup by English text alone could return the translation
        // of another id with the same source.
        QTest::newRow("same English, own translation: Clear History")
            << TextFn([] { return AppStrings::clearHistory(); })
            << QStringList{"Clear History", "Verlauf löschen", "Temizle"};
        QTest::newRow("test screen failure")
            << TextFn([] {
                   return AppStrings::testAnnotationAddFailed("Annotation already exists: 7");
               })
            << QStringList{"❌ Failed: Annotation already exists: 7",
                           "❌ Fehler: Annotation already exists: 7",
                           "❌ Hata: Annotation already exists: 7"};
        // The Turkish capitals carry the dotted İ, which ordinary upper-casing of "ikisi" outside
        // a Turkish locale would turn into a plain I.
        QTest::newRow("capitalised button") << TextFn([] { return AppStrings::clearBothButton(); })
                                            << QStringList{"BOTH", "BEIDE", "HER İKİSİ"};
    }

    void exactTexts()
    {
        QFETCH(TextFn, text);
        QFETCH(QStringList, expected);
        // Each init() replaces the table of the previous turn without unbinding first. A row needs
        // three expected texts, as at(i) does not accept an index past the end.
        for (int i = 0; i < languages.size(); ++i) {
            AppStrings::init(AppLocalizations::load(languages.at(i)));
            QCOMPARE(text(), expected.at(i));
        }
    }

    // Tables translate on their own: two languages live side by side and nothing is installed
    // into the application's global translators.
    void tablesAreIndependent()
    {
        const auto german = AppLocalizations::load(QStringLiteral("de"));
        const auto turkish = AppLocalizations::load(QStringLiteral("tr"));
        QCOMPARE(german->text(TextId::cancel), QStringLiteral("Abbrechen"));
        QCOMPARE(turkish->text(TextId::cancel), QStringLiteral("İptal"));
        // The global lookup uses the same context, source and id, yet has to return the English
        // source. A translator installed by load() would make it "Abbrechen" or "İptal".
        QCOMPARE(QCoreApplication::translate("AppStrings", "Cancel", "cancel"),
                 QStringLiteral("Cancel"));
        // Loading the same language again gives a separate table, not a shared one.
        QVERIFY(AppLocalizations::load(QStringLiteral("de")) != german);
    }

    void loadByLocale_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        // The region is dropped: de_AT leads to the de table.
        QTest::newRow("German with region") << QStringLiteral("de_AT") << QStringLiteral("de");
        QTest::newRow("English with hyphen") << QStringLiteral("en-US") << QStringLiteral("en");
        QTest::newRow("Turkish") << QStringLiteral("tr") << QStringLiteral("tr");
    }

    void loadByLocale()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QCOMPARE(AppLocalizations::load(name)->languageCode(), code);
        // The QLocale overload has to reach the same table, so de_AT gives de both as a string and
        // as a locale.
        QCOMPARE(AppLocalizations::load(QLocale(name))->languageCode(), code);
    }

    void loadRejectsUnsupportedLocales()
    {
        // Builds the full expected message around the rejected name, so a change of its wording
        // breaks both checks below.
        const auto message = [](const QString &locale) {
            return QStringLiteral("AppLocalizations.delegate failed to load unsupported locale "
                                  "\"%1\". This is likely a problem of the tool that generated "
                                  "the text tables; please report it with a reproducible example.")
                .arg(locale);
        };
        try {
            AppLocalizations::load(QStringLiteral("xx"));
            QFAIL("xx was loaded");
        } catch (const std::runtime_error &error) {
            // The thrown type has to be std::runtime_error or derive from it; another exception
            // would escape this handler.
            QCOMPARE(QString::fromUtf8(error.what()), message(QStringLiteral("xx")));
        }
        try {
            AppLocalizations::load(QLocale(QLocale::French, QLocale::France));
            QFAIL("French was loaded");
        } catch (const std::runtime_error &error) {
            // The message carries the locale's full name with its territory, fr_FR and not just
            // fr.
            QCOMPARE(QString::fromUtf8(error.what()), message(QStringLiteral("fr_FR")));
        }
    }

    void isSupported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("supported");
        QTest::newRow("de_AT") << QStringLiteral("de_AT") << true;
        QTest::newRow("tr") << QStringLiteral("tr") << true;
        QTest::newRow("fr") << QStringLiteral("fr") << false;
        QTest::newRow("en_US") << QStringLiteral("en_US") << true;
        // An empty name is a valid question with the answer false, not an error.
        QTest::newRow("empty") << QString() << false;
    }

    void isSupported()
    {
        QFETCH(QString, name);
        QFETCH(bool, supported);
        QCOMPARE(AppLocalizations::isSupported(name), supported);
        // QLocale turns an empty name into the C locale, which is a different question, so that
        // row checks the string form alone.
        if (!name.isEmpty())
            QCOMPARE(AppLocalizations::isSupported(QLocale(name)), supported);
    }
};

// The tests need no window, so they run on a QCoreApplication and work without a display.
QTEST_GUILESS_MAIN(TestAppStrings)
#include "tst_app_strings.moc"
