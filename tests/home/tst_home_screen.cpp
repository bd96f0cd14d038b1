/*
 * Drives the home screen end to end with Qt Test: scripted chooser answers go in, and cards,
 * messages, the navigation stack and the stored history are checked on the way out. Test functions
 * work on one fixture and one widget tree, which are rebuilt before a function or data row runs
 * and torn down after it, while the temporary folder lives as long as the test object. Chooser
 * answers and history writes arrive through the event loop, so the tests queue an answer, trigger
 * the action and then wait before they compare. Checks that something did not happen first let the
 * loop settle, since otherwise they would pass too early.
 */
#include "tests/home/home_test_support.h"

#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/document_viewer_screen.h"
#include "app/home/document_selection_card.h"
#include "app/home/home_screen.h"
#include "app/home/recent_comparisons_section.h"
#include "app/home/tappable_frame.h"
#include "app/settings/theme_settings.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "platform/toolkit/text_contrast.h"
#include "platform/toolkit/top_bar.h"
#include "tests/common/test_wait.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Lets the enum travel in a QVariant, which the data table needs for its VisualTheme column and
// for fetching it back with QFETCH.
Q_DECLARE_METATYPE(VisualTheme)

// The home screen as the application shows it: under the application root, over
// in-memory preferences and a scripted file chooser.
class TestHomeScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServicesFixture> services_;
    // Declared after services_, so plain member destruction also takes the widgets down before the
    // services, the same order that start() and cleanup() follow by hand.
    std::unique_ptr<AppRoot> root_;
    // Shared by all test functions, so a file written by one is still there for the next. A test
    // that needs a missing file has to use a name that no test passes to file(), as gone.pdf is.
    QTemporaryDir dir_;

    // Index 0 is the bottom of the stack, so this still finds the home screen while a workspace or
    // viewer lies on top of it.
    HomeScreen *home() const { return qobject_cast<HomeScreen *>(root_->navigation()->widget(0)); }
    // Searches the whole subtree by object name, so renaming a widget in the application breaks
    // the lookup here. The pointer belongs to the current root: fetch it again after start(),
    // which deletes the old tree.
    template <class T> T *part(const char *name) const
    {
        T *w = home()->findChild<T *>(QLatin1String(name));
        Q_ASSERT(w);
        return w;
    }
    DocumentSelectionCard *card(const char *name) const
    {
        return part<DocumentSelectionCard>(name);
    }
    // Gives an empty string when there is no overlay. The text alone does not tell whether a
    // message is still showing; isActive() is for that.
    QString messageText() const
    {
        MessageOverlay *overlay = MessageOverlay::of(root_.get());
        return overlay ? overlay->message().text : QString();
    }
    // Creates the file on first use and returns the same path afterwards, so it serves both for
    // setting up and for writing the expected value. The content is just a PDF header line, enough
    // for the card to report no problem. Subfolders must exist beforehand, because opening a QFile
    // does not create them.
    QString file(const QString &name)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        if (!f.exists()) {
            f.open(QIODevice::WriteOnly);
            f.write("%PDF-1.4\n");
        }
        return path;
    }
    // Runs from init() with empty preferences; a test that needs stored values calls it again and
    // gets a fresh application.
    void start(const QVariantMap &stored = {})
    {
        root_.reset();
        // Reset explicitly, because make_unique runs before the assignment releases the old
        // object: without this line two fixtures would exist at the same moment.
        services_.reset();
        services_ = std::make_unique<ServicesFixture>(stored);
        root_ = std::make_unique<AppRoot>(ServiceRegistry::instance());
        root_->resize(700, 1000);
        root_->show();
    }
    // Queues both answers up front, then waits for the first to land before asking for the second,
    // so that first.pdf ends in the first slot and second.pdf in the second.
    void chooseBoth()
    {
        services_->chooser->pick(file("first.pdf"), "first.pdf");
        services_->chooser->pick(file("second.pdf"), "second.pdf");
        home()->pickFirstDocument();
        TRY_VERIFY(home()->state().firstDocument.has_value());
        home()->pickSecondDocument();
        TRY_VERIFY(home()->bothSelected());
    }
    // Reads the raw preference rather than the screen's state, so it shows what was really saved.
    // A missing key reads as an empty list.
    QStringList storedHistory() const
    {
        return services_->prefs->values.value("recent_comparisons").toStringList();
    }
    // isVisibleTo() asks whether the section would show if the home screen did, so the answer does
    // not depend on another screen covering it.
    bool sectionShown() const
    {
        return part<RecentComparisonsSection>("recentComparisons")->isVisibleTo(home());
    }

private Q_SLOTS:
    void init() { start(); }
    // Qt Test calls this after a failed function too, so a failure does not leave widgets behind
    // for the next one.
    void cleanup()
    {
        root_.reset();
        services_.reset();
    }

    void controlsFollowTheSelection()
    {
        auto *compare = part<QPushButton>("compareButton");
        auto *clear = part<QToolButton>("clearSelectionButton");
        // The row that holds the view buttons is what gets hidden, so the test looks at the parent
        // and not at a single button.
        auto *viewRow = part<QPushButton>("viewFirstButton")->parentWidget();
        // The three controls change together, and only when both slots are filled. A failing
        // QCOMPARE returns from this lambda only; the test is marked as failed but runs on to its
        // next line.
        const auto check = [&](bool both) {
            QCOMPARE(compare->isEnabled(), both);
            QCOMPARE(clear->isVisibleTo(home()), both);
            QCOMPARE(viewRow->isVisibleTo(home()), both);
        };
        QCOMPARE(card("firstDocumentCard")->subtitle(), QStringLiteral("Tap to select PDF"));
        QCOMPARE(card("secondDocumentCard")->subtitle(), QStringLiteral("Tap to select PDF"));
        QCOMPARE(card("firstDocumentCard")->title(), QStringLiteral("First PDF"));
        QVERIFY(!sectionShown());
        check(false);

        services_->chooser->pick(file("one.pdf"), "one.pdf");
        home()->pickFirstDocument();
        TRY_COMPARE(card("firstDocumentCard")->subtitle(), QStringLiteral("one.pdf"));
        QVERIFY(card("firstDocumentCard")->isFilled());
        QCOMPARE(messageText(), QStringLiteral("First PDF selected: one.pdf"));
        QCOMPARE(MessageOverlay::of(root_.get())->message().background, QColor(0xFF4CAF50));
        QCOMPARE(MessageOverlay::of(root_.get())->message().milliseconds, 2000);
        // The filter is passed as a bare extension, without dot or wildcard.
        QCOMPARE(services_->chooser->lastExtensions, QStringList{"pdf"});
        // One filled slot out of two must leave the controls as they were.
        check(false);

        // The same file may fill both slots.
        services_->chooser->pick(file("one.pdf"), "one.pdf");
        home()->pickSecondDocument();
        TRY_COMPARE(messageText(), QStringLiteral("Second PDF selected: one.pdf"));
        check(true);

        // A filled slot is replaced.
        services_->chooser->pick(file("two.pdf"), "two.pdf");
        home()->pickFirstDocument();
        TRY_COMPARE(card("firstDocumentCard")->subtitle(), QStringLiteral("two.pdf"));
        // The path is checked besides the subtitle, because a replaced name with the old path
        // would look right on the card and compare the wrong file.
        QCOMPARE(*home()->state().firstDocument, file("two.pdf"));
        QCOMPARE(messageText(), QStringLiteral("First PDF selected: two.pdf"));

        clear->click();
        // Takes the path of one slot and the name of the other, so a clear that forgets either
        // kind of field is noticed.
        QVERIFY(!home()->state().firstDocument && !home()->state().secondDocumentName);
        QCOMPARE(card("secondDocumentCard")->subtitle(), QStringLiteral("Tap to select PDF"));
        QVERIFY(!card("secondDocumentCard")->isFilled());
        check(false);
    }

    void cancelledOrFailingChooserKeepsTheSlot_data()
    {
        QTest::addColumn<QString>("error"); // empty: cancelled
        QTest::newRow("cancelled") << QString();
        QTest::newRow("failed") << QStringLiteral("no portal");
    }

    // Fills the slot first, then asks again with an answer that brings no file. The slot must keep
    // its old path and name, and only the failure may show a message.
    void cancelledOrFailingChooserKeepsTheSlot()
    {
        QFETCH(QString, error);
        services_->chooser->pick(file("kept.pdf"), "kept.pdf");
        home()->pickFirstDocument();
        TRY_VERIFY(home()->state().firstDocument.has_value());
        // Puts away the message of the successful pick; otherwise isActive() could still be true
        // below and a silent cancel could not be told from a noisy one.
        MessageOverlay::of(root_.get())->dismiss();
        const QString before = messageText();

        if (error.isEmpty())
            services_->chooser->cancel();
        else
            services_->chooser->fail(error);
        home()->pickFirstDocument();
        // An empty queue shows that the request took its answer, and settling lets the
        // consequences arrive. Without both, the unchanged card would prove nothing.
        TRY_COMPARE(services_->chooser->answers.size(), 0);
        testwait::settle();
        QCOMPARE(card("firstDocumentCard")->subtitle(), QStringLiteral("kept.pdf"));
        QCOMPARE(*home()->state().firstDocumentName, QStringLiteral("kept.pdf"));
        if (error.isEmpty()) {
            QCOMPARE(messageText(), before);
            QVERIFY(!MessageOverlay::of(root_.get())->isActive());
        } else {
            // The chooser's own text is appended, so the failed row expects "Error selecting PDF:
            // no portal".
            TRY_COMPARE(messageText(), "Error selecting PDF: " + error);
            QCOMPARE(MessageOverlay::of(root_.get())->message().background, QColor(0xFFF44336));
            QCOMPARE(MessageOverlay::of(root_.get())->message().milliseconds, 3000);
        }
    }

    // A chosen file is checked the way opening checks it: its card names the reason at once
    // instead of a tick, in the language shown.
    void aChosenFileThatCannotBeOpenedSaysWhyOnItsCard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("content"); // empty: a 0-byte file
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << "en" << QByteArray() << false << "the file is empty";
        QTest::newRow("empty, German") << "de" << QByteArray() << false << "die Datei ist leer";
        QTest::newRow("a folder") << "en" << QByteArray() << true << "this is a folder, not a file";
        QTest::newRow("readable") << "en" << QByteArray("%PDF-1.4\n") << false << "";
    }
    void aChosenFileThatCannotBeOpenedSaysWhyOnItsCard()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, content);
        QFETCH(bool, folder);
        // init() has already started the application with empty preferences, which serves the
        // English rows; only another language needs a restart with a stored locale.
        if (language != QLatin1String("en"))
            start({{"app_locale", language}});
        // The row's tag is part of the file name because the folder is shared: with a single name,
        // the folder row could not create its directory where an earlier row had left a file.
        const QString chosen =
            dir_.filePath(QStringLiteral("chosen-%1.pdf").arg(QTest::currentDataTag()));
        if (folder) {
            QVERIFY(QDir().mkpath(chosen));
        } else {
            QFile f(chosen);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        services_->chooser->pick(chosen, "chosen.pdf");
        home()->pickSecondDocument();
        // An unusable file still fills the slot; the problem is reported on the card and does not
        // reject the choice.
        TRY_VERIFY(home()->state().secondDocument.has_value());
        QCOMPARE(card("secondDocumentCard")->subtitle(), QStringLiteral("chosen.pdf"));
        // QTEST compares with the current row's "problem" column, which is empty for the readable
        // file.
        QTEST(card("secondDocumentCard")->problem(), "problem");
        auto *problem = card("secondDocumentCard")->findChild<QLabel *>("cardProblem");
        // The label must take no part in the layout when there is nothing to say, so its
        // visibility has to match whether it has text.
        QCOMPARE(problem->isVisibleTo(home()), !problem->text().isEmpty());
    }

    // Deletes the whole widget tree between the request and its answer. The test passes when the
    // answer is consumed and delivering it touches nothing that was deleted.
    void chooserAnswerAfterTheScreenIsGoneIsDropped()
    {
        services_->chooser->pick(file("late.pdf"), "late.pdf");
        home()->pickFirstDocument();
        root_.reset(); // the answer arrives after the screen was deleted
        testwait::settle();
        QCOMPARE(services_->chooser->answers.size(), 0);
    }

    void compareWithOneFileIsRefused()
    {
        services_->chooser->pick(file("only.pdf"), "only.pdf");
        home()->pickFirstDocument();
        TRY_VERIFY(home()->state().firstDocument.has_value());
        // Called directly because the button is disabled with one file, so a click would not reach
        // the check inside startComparison().
        home()->startComparison();
        QCOMPARE(messageText(), QStringLiteral("Please select both PDF files"));
        QCOMPARE(MessageOverlay::of(root_.get())->message().background, QColor(0xFFFF9800));
        QCOMPARE(MessageOverlay::of(root_.get())->message().milliseconds, 4000);
        QCOMPARE(root_->navigation()->depth(), 1);
        // Saving happens later than the call, so an unwanted entry would show up only after the
        // loop has run.
        testwait::settle();
        QVERIFY(storedHistory().isEmpty());
    }

    // Follows one pair through the whole round: button, workspace, stored entry, back to the home
    // screen, its list, and then the same pair once more.
    void compareRecordsThePairAndKeepsTheSelection()
    {
        chooseBoth();
        part<QPushButton>("compareButton")->click();
        QCOMPARE(root_->navigation()->depth(), 2);
        auto *workspace = qobject_cast<ComparisonWorkspace *>(root_->navigation()->top());
        QVERIFY(workspace);
        QCOMPARE(workspace->firstFile(), file("first.pdf"));
        QCOMPARE(workspace->secondFile(), file("second.pdf"));
        QCOMPARE(workspace->firstName(), QStringLiteral("first.pdf"));
        QCOMPARE(workspace->secondName(), QStringLiteral("second.pdf"));
        // The workspace is on the stack as soon as the click returns, but the entry is written
        // afterwards, hence the wait.
        TRY_COMPARE(storedHistory().size(), 1);
        const auto stored = RecentComparison::fromJson(storedHistory().first());
        QCOMPARE(stored->path1, file("first.pdf"));
        QCOMPARE(stored->path2, file("second.pdf"));
        QCOMPARE(stored->name1, QStringLiteral("first.pdf"));
        QCOMPARE(stored->name2, QStringLiteral("second.pdf"));
        // date() gives the day part of the timestamp in ISO form, the same text the row shows
        // after "Last opened: ".
        QCOMPARE(stored->date(), QDate::currentDate().toString(Qt::ISODate));

        // The workspace's own back button returns to the home screen, which reloads.
        workspace->findChild<TopBar *>("topBar")->backButton()->click();
        TRY_COMPARE(root_->navigation()->depth(), 1);
        TRY_VERIFY(sectionShown());
        QVERIFY(home()->bothSelected());
        const auto rows = part<RecentComparisonsSection>("recentComparisons")->rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->findChild<QLabel *>("recentComparisonTitle")->text(),
                 QStringLiteral("first.pdf vs second.pdf"));
        QCOMPARE(rows.first()->findChild<QLabel *>("recentComparisonSubtitle")->text(),
                 "Last opened: " + stored->date());

        // The same pair again: still one entry.
        part<QPushButton>("compareButton")->click();
        root_->navigation()->pop();
        // The history already holds one entry, so the comparison below would succeed before the
        // second save had run. Settling first gives a duplicate the time to appear.
        testwait::settle();
        TRY_COMPARE(storedHistory().size(), 1);
        QCOMPARE(home()->state().recentComparisons.size(), 1);
    }

    void quotesAndBackslashesInNamesComeBackUnchanged()
    {
        // The string is say "hi" C:\x\.pdf once C++ has read the escapes. Quotes and backslashes
        // need escaping in JSON, the format in which an entry is stored. Only the display name is
        // odd; the path stays an ordinary one.
        const QString odd = QStringLiteral("say \"hi\" C:\\x\\.pdf");
        services_->chooser->pick(file("odd.pdf"), odd);
        services_->chooser->pick(file("plain.pdf"), "plain.pdf");
        home()->pickFirstDocument();
        TRY_VERIFY(home()->state().firstDocument.has_value());
        home()->pickSecondDocument();
        TRY_VERIFY(home()->bothSelected());
        home()->startComparison();
        // Going back makes the home screen reload, so the name checked below has been through
        // writing and reading.
        root_->navigation()->pop();
        TRY_VERIFY(sectionShown());
        QCOMPARE(home()->state().recentComparisons.first().name1, odd);
        const auto rows = part<RecentComparisonsSection>("recentComparisons")->rows();
        QCOMPARE(rows.first()->findChild<QLabel *>("recentComparisonTitle")->text(),
                 odd + " vs plain.pdf");
    }

    void reopenChecksBothFiles_data()
    {
        QTest::addColumn<bool>("secondExists");
        QTest::newRow("both exist") << true;
        QTest::newRow("second deleted") << false;
    }

    // A tap on a stored row opens the pair only if both files exist; otherwise it reports the
    // missing path and changes neither the stack nor the selection.
    void reopenChecksBothFiles()
    {
        QFETCH(bool, secondExists);
        // Entries are listed newest first, so this one becomes row 0. filePath() only builds a
        // path: y.pdf is created below when the row asks for it, and gone.pdf is not created.
        const RecentComparison newest{file("x.pdf"),
                                      dir_.filePath(secondExists ? "y.pdf" : "gone.pdf"), "x.pdf",
                                      "y.pdf", "2025-01-02T10:00:00.000"};
        if (secondExists)
            file("y.pdf");
        const RecentComparison older{file("x.pdf"), file("x.pdf"), "x.pdf", "x.pdf",
                                     "2024-12-31T10:00:00.000"};
        const QStringList stored{newest.toJson(), older.toJson()};
        start({{"recent_comparisons", stored}});
        TRY_COMPARE(home()->state().recentComparisons.size(), 2);
        const auto rows = part<RecentComparisonsSection>("recentComparisons")->rows();
        QCOMPARE(rows.at(0)->findChild<QLabel *>("recentComparisonSubtitle")->text(),
                 QStringLiteral("Last opened: 2025-01-02"));

        // Emits the signal itself instead of simulating a mouse click, so the test does not depend
        // on where the row lies or how the press is recognised.
        Q_EMIT qobject_cast<TappableFrame *>(rows.at(0))->tapped();
        if (secondExists) {
            QCOMPARE(root_->navigation()->depth(), 2);
            auto *workspace = qobject_cast<ComparisonWorkspace *>(root_->navigation()->top());
            QVERIFY(workspace);
            QCOMPARE(workspace->secondFile(), newest.path2);
            QCOMPARE(workspace->secondName(), QStringLiteral("y.pdf"));
            // Reopening also fills the home screen's slots, so the pair is selected when the user
            // comes back.
            QCOMPARE(*home()->state().firstDocumentName, QStringLiteral("x.pdf"));
            QCOMPARE(card("secondDocumentCard")->subtitle(), QStringLiteral("y.pdf"));
            QCOMPARE(*home()->state().secondDocument, newest.path2);
            root_->navigation()->pop();
        } else {
            QCOMPARE(root_->navigation()->depth(), 1);
            // The message names the file that is gone.
            QCOMPARE(messageText(), "This file no longer exists: " + newest.path2);
            QCOMPARE(MessageOverlay::of(root_.get())->message().background, QColor(0xFFF44336));
            QCOMPARE(MessageOverlay::of(root_.get())->message().milliseconds, 4000);
            // The first file does exist, but a half-filled selection must not remain: both files
            // are checked before either slot is set.
            QVERIFY(!home()->state().firstDocument);
        }
        // Reopening never rewrites the history.
        testwait::settle();
        // Compares the complete JSON strings, so a refreshed timestamp or a changed order would be
        // noticed as well as a changed count.
        QCOMPARE(storedHistory(), stored);
        QCOMPARE(home()->state().recentComparisons.size(), 2);
    }

    void clearHistoryHidesTheSection()
    {
        // The files /a and /b need not exist: a row is shown for an entry whether or not it can
        // still be opened.
        start({{"recent_comparisons",
                QStringList{
                    RecentComparison{"/a", "/b", "a", "b", "2025-01-01T00:00:00.000"}.toJson()}}});
        TRY_VERIFY(sectionShown());
        chooseBoth();
        part<QPushButton>("clearHistoryButton")->click();
        TRY_VERIFY(!sectionShown());
        // The key itself must be gone; an empty list left under it would not do.
        QVERIFY(!services_->prefs->values.contains("recent_comparisons"));
        QVERIFY(home()->bothSelected()); // the selection is not part of the history
    }

    // 42 is valid JSON but not an object. Such an entry produces no row, yet saving must carry it
    // along instead of dropping data that could not be interpreted.
    void nonObjectEntryShowsNothingButSurvivesSaving()
    {
        start({{"recent_comparisons", QStringList{"42"}}});
        testwait::settle();
        QVERIFY(!sectionShown());
        chooseBoth();
        home()->startComparison();
        TRY_COMPARE(storedHistory().size(), 2);
        // The new pair goes to the front, which moves the old entry from index 0 to index 1.
        QCOMPARE(storedHistory().at(1), QStringLiteral("42"));
        root_->navigation()->pop();
        testwait::settle();
        // As long as that entry is in the list, reloading yields no rows at all, not even for the
        // pair just saved in front of it.
        QVERIFY(home()->state().recentComparisons.isEmpty());
    }

    void textsFollowTheLanguage()
    {
        chooseBoth();
        // The language changes while the screen is open, so the existing widgets must take new
        // texts without being rebuilt by a restart.
        ServicesFixture::locale()->setLocale("de");
        // Waits for one text; the ones after it are compared without waiting and so must have
        // changed by the same time.
        TRY_COMPARE(card("firstDocumentCard")->title(), QStringLiteral("Erstes PDF"));
        QCOMPARE(part<QPushButton>("compareButton")->text(), QStringLiteral("PDFs vergleichen"));
        QCOMPARE(part<QPushButton>("viewSecondButton")->text(), QStringLiteral("Zweites anzeigen"));
        QCOMPARE(part<QToolButton>("clearSelectionButton")->toolTip(),
                 QStringLiteral("Auswahl löschen"));
        part<QPushButton>("viewFirstButton")->click();
        QCOMPARE(root_->navigation()->depth(), 2);
        QVERIFY(qobject_cast<DocumentViewerScreen *>(root_->navigation()->top()));
    }

    // A file named like markup shows its name as typed wherever it appears.
    void markupInNamesIsShownAsTyped()
    {
        // Looks like an HTML tag on purpose. A QLabel left at its automatic text format may treat
        // such a text as rich text and swallow the <i>.
        const QString name = QStringLiteral("a<i>b.pdf");
        start(
            {{"recent_comparisons", QStringList{RecentComparison{file(name), file("c.pdf"), name,
                                                                 "c.pdf", "2025-01-01T00:00:00.000"}
                                                    .toJson()}}});
        services_->chooser->pick(file(name), name);
        services_->chooser->pick(file("c.pdf"), "c.pdf");
        home()->pickFirstDocument();
        TRY_COMPARE(card("firstDocumentCard")->subtitle(), name);
        home()->pickSecondDocument();
        TRY_VERIFY(home()->bothSelected());
        // Lists every label that shows the tag without being set to plain text. It searches from
        // the window down, so cards, history rows and messages below it are covered, and the
        // object names tell which label failed.
        const auto richLabels = [this] {
            QStringList found;
            for (QLabel *label : root_->window()->findChildren<QLabel *>())
                if (label->text().contains(QLatin1String("<i>")) &&
                    label->textFormat() != Qt::PlainText)
                    found << label->objectName() + ": " + label->text();
            return found;
        };
        // The history row must be there before the search, or it would be left out unnoticed.
        TRY_VERIFY(sectionShown());
        QVERIFY2(richLabels().isEmpty(), qPrintable(richLabels().join(", ")));

        // The viewer screen of that file: its title and the message saying it cannot be read.
        part<QPushButton>("viewFirstButton")->click();
        QCOMPARE(root_->navigation()->depth(), 2);
        auto *fileName = root_->navigation()->top()->findChild<QLabel *>("viewerFileName");
        QVERIFY(fileName);
        QCOMPARE(fileName->text(), name);
        TRY_VERIFY(!messageText().isEmpty());
        QVERIFY2(richLabels().isEmpty(), qPrintable(richLabels().join(", ")));
    }

    // A row whose file is gone says so and names the file, and its button takes it out of the
    // history; rows with the same names show their folders, the full paths in the tooltip.
    void missingAndSameNamedRows()
    {
        // Shares its names with the next entry, "x.pdf vs y.pdf", but has another second path;
        // this is what makes the rows show their folders. The third entry has names of its own and
        // keeps the plain subtitle.
        const RecentComparison gone{file("x.pdf"), dir_.filePath("gone.pdf"), "x.pdf", "y.pdf",
                                    "2025-01-03T10:00:00.000"};
        // Has to precede file("other/y.pdf"), which cannot create the folder itself.
        QDir(dir_.path()).mkpath("other");
        const RecentComparison here{file("x.pdf"), file("other/y.pdf"), "x.pdf", "y.pdf",
                                    "2025-01-02T10:00:00.000"};
        const RecentComparison single{file("p.pdf"), file("q.pdf"), "p.pdf", "q.pdf",
                                      "2025-01-01T10:00:00.000"};
        start({{"recent_comparisons", QStringList{gone.toJson(), here.toJson(), single.toJson()}}});
        TRY_COMPARE(home()->state().recentComparisons.size(), 3);
        auto rows = part<RecentComparisonsSection>("recentComparisons")->rows();
        QCOMPARE(rows.size(), 3);
        const auto subtitle = [&](int row) {
            return rows.at(row)->findChild<QLabel *>("recentComparisonSubtitle")->text();
        };
        QVERIFY2(subtitle(0).contains(" · "), qPrintable(subtitle(0)));
        QVERIFY2(subtitle(1).contains("other"), qPrintable(subtitle(1)));
        QCOMPARE(subtitle(2), QStringLiteral("Last opened: 2025-01-01"));
        QVERIFY(rows.at(1)->toolTip().contains(here.path2));
        // The name comes from the path, gone.pdf, and not from the stored display name, which is
        // y.pdf.
        QCOMPARE(rows.at(0)->findChild<QLabel *>("recentComparisonMissing")->text(),
                 QStringLiteral("File missing: gone.pdf"));
        QVERIFY(!rows.at(1)->findChild<QLabel *>("recentComparisonMissing"));

        // Tapping only reports the missing file; the row stays until its button is used.
        Q_EMIT qobject_cast<TappableFrame *>(rows.at(0))->tapped();
        QCOMPARE(messageText(), "This file no longer exists: " + gone.path2);
        // The button of a missing row removes it without a question, unlike the Delete key on a
        // row whose files exist.
        rows.at(0)->findChild<QToolButton *>("removeRecentComparisonButton")->click();
        TRY_COMPARE(storedHistory(), (QStringList{here.toJson(), single.toJson()}));
        // Asks the section again, because the earlier list still holds the removed row.
        TRY_COMPARE(part<RecentComparisonsSection>("recentComparisons")->rows().size(), 2);
    }

    // The history's rows by keyboard: the arrows move between them, Delete asks with the
    // comparison's name and removes the row only after yes; Tab follows the screen.
    void rowsAndTabByKeyboard()
    {
        const RecentComparison a{file("a.pdf"), file("b.pdf"), "a.pdf", "b.pdf",
                                 "2025-01-03T10:00:00.000"};
        const RecentComparison c{file("c.pdf"), file("d.pdf"), "c.pdf", "d.pdf",
                                 "2025-01-02T10:00:00.000"};
        const RecentComparison e{file("e.pdf"), file("f.pdf"), "e.pdf", "f.pdf",
                                 "2025-01-01T10:00:00.000"};
        start({{"recent_comparisons", QStringList{a.toJson(), c.toJson(), e.toJson()}}});
        // Keyboard focus exists only in an active window; without this,
        // QApplication::focusWidget() could be null and the key clicks would have no target.
        root_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(root_.get()));
        // Tab skips disabled and hidden widgets. Compare, clear and the two view buttons join the
        // tab order only with both slots filled.
        chooseBoth();
        TRY_COMPARE(part<RecentComparisonsSection>("recentComparisons")->rows().size(), 3);
        // The rows are compared by pointer below, so any rebuilding of the list must be over
        // before they are fetched.
        testwait::settle();
        const auto rows = part<RecentComparisonsSection>("recentComparisons")->rows();

        // Tab: the top bar from its start, then the page from top to bottom.
        QWidget *start = part<QWidget>("appearanceButton");
        start->setFocus(Qt::TabFocusReason);
        QList<QWidget *> order{start};
        // Walks until the focus returns to a widget already visited. The expected chain has 13
        // stops; the limit of 40 only keeps a broken chain from looping forever.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            if (!now || now == start || order.contains(now))
                break;
            order.append(now);
        }
        // The lists are compared by pointer and position, so an extra, missing or swapped stop
        // fails the test.
        const QList<QWidget *> expected{start,
                                        part<QWidget>("languageMenu"),
                                        part<QWidget>("clearSelectionButton"),
                                        part<QWidget>("firstDocumentCard"),
                                        part<QWidget>("secondDocumentCard"),
                                        part<QWidget>("compareButton"),
                                        part<QWidget>("viewFirstButton"),
                                        part<QWidget>("viewSecondButton"),
                                        part<QWidget>("clearHistoryButton"),
                                        rows.at(0),
                                        rows.at(1),
                                        rows.at(2),
                                        part<QWidget>("demoCard")};
        QCOMPARE(order, expected);

        rows.at(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(rows.at(0), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), rows.at(1));
        QTest::keyClick(rows.at(1), Qt::Key_Down);
        QTest::keyClick(rows.at(2), Qt::Key_Down); // the last stays
        QCOMPARE(QApplication::focusWidget(), rows.at(2));
        QTest::keyClick(rows.at(2), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), rows.at(1));

        // Delete asks, naming the comparison; No keeps it.
        const auto question = [] {
            QDialog *found = nullptr;
            (void)testwait::until([&found] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                        found = d;
                return found != nullptr;
            });
            return found;
        };
        QTest::keyClick(rows.at(1), Qt::Key_Delete);
        QDialog *dialog = question();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("removeRecentComparisonDialog"));
        QVERIFY(dialog->findChild<QLabel *>("questionText")->text().contains("c.pdf vs d.pdf"));
        // Rejecting stands for the answer No; all three entries must survive it.
        dialog->reject();
        testwait::settle();
        QCOMPARE(storedHistory().size(), 3);

        // Yes by Enter on the button the question focuses.
        QTest::keyClick(rows.at(1), Qt::Key_Delete);
        QVERIFY(dialog = question());
        // The focus may settle after the dialog becomes visible, and the Enter key below goes to
        // whichever widget holds it.
        TRY_VERIFY(dialog->focusWidget() &&
                   dialog->focusWidget()->objectName() == QLatin1String("removeButton"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        // Only the middle entry goes; its neighbours keep their order and content.
        TRY_COMPARE(storedHistory(), (QStringList{a.toJson(), e.toJson()}));
        TRY_COMPARE(part<RecentComparisonsSection>("recentComparisons")->rows().size(), 2);
    }

    void hintsAreReadableInEveryTheme_data()
    {
        QTest::addColumn<VisualTheme>("palette");
        QTest::addColumn<bool>("dark");
        // One row for each theme in light and in dark, so a palette added to kVisualThemes is
        // tested without a change here.
        for (VisualTheme palette : kVisualThemes)
            for (bool dark : {false, true})
                QTest::addRow("%s %s", qPrintable(visualThemeName(palette)),
                              dark ? "dark" : "light")
                    << palette << dark;
    }

    // The grey hints and subtitles reach a 4.5:1 contrast on their card, and stay as faint
    // as that allows.
    void hintsAreReadableInEveryTheme()
    {
        QFETCH(VisualTheme, palette);
        QFETCH(bool, dark);
        start(
            {{"recent_comparisons", QStringList{RecentComparison{"/a.pdf", "/b.pdf", "a.pdf",
                                                                 "b.pdf", "2025-01-01T00:00:00.000"}
                                                    .toJson()}}});
        ServicesFixture::theme()->setVisualTheme(palette);
        ServicesFixture::theme()->setThemeMode(dark ? ThemeMode::dark : ThemeMode::light);
        // Taken after the palette is set, so the colours used for comparison belong to the theme
        // on screen.
        const MaterialTheme theme =
            dark ? ServicesFixture::theme()->darkTheme() : ServicesFixture::theme()->lightTheme();
        TRY_VERIFY(sectionShown());
        // Reads the colour from the widget's own style sheet, and only in the six-digit form.
        // Anything else gives an invalid colour, which the loop below rejects.
        const auto colourOf = [](const QWidget *w) {
            const auto match = QRegularExpression(QStringLiteral("color: *(#[0-9a-fA-F]{6})"))
                                   .match(w->styleSheet());
            return match.hasMatch() ? QColor(match.captured(1)) : QColor();
        };
        const QColor cardColour = theme.cardBackground;
        const QColor hint =
            colourOf(card("firstDocumentCard")->findChild<QWidget *>("cardSubtitle"));
        const auto rows = part<RecentComparisonsSection>("recentComparisons")->rows();
        QVERIFY(!rows.isEmpty());
        const QColor subtitle =
            colourOf(rows.first()->findChild<QWidget *>("recentComparisonSubtitle"));
        for (const QColor &grey : {hint, subtitle}) {
            QVERIFY(grey.isValid());
            // The text must be a pure grey, because the step below uses the red value for all
            // three channels.
            QCOMPARE(grey.red(), grey.green());
            QCOMPARE(grey.green(), grey.blue());
            QVERIFY2(TextContrast::ratio(grey, cardColour) >= TextContrast::MinimumRatio,
                     qPrintable(grey.name() + " on " + cardColour.name()));
            // One step fainter would no longer reach it.
            const int fainter = grey.red() + (dark ? -1 : 1);
            QVERIFY(TextContrast::ratio(QColor(fainter, fainter, fainter), cardColour) <
                    TextContrast::MinimumRatio);
        }
        // Secondary texts of the style take the scheme's onSurfaceVariant.
        QVERIFY(TextContrast::ratio(theme.scheme.onSurfaceVariant, theme.pageBackground) >=
                TextContrast::MinimumRatio);
        // The same colour is used on the page and on cards, whose backgrounds can differ, so it
        // has to reach the ratio on both.
        QVERIFY(TextContrast::ratio(theme.scheme.onSurfaceVariant, cardColour) >=
                TextContrast::MinimumRatio);
    }
};

// Supplies main() and runs the private slots as tests. The class is declared in a .cpp file, so
// its generated moc code has to be included at the end.
QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
