// Files from outside the program: names on the command line and PDFs dropped on the cards.
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/document_viewer_screen.h"
#include "app/home/document_selection_card.h"
#include "app/home/home_screen.h"
#include "home_test_support.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"

#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// Feeds files to the home screen by its two outside routes, argument lists given to openFiles()
// and simulated drags onto the document cards, and checks which screen, selection and message
// follow. A scratch folder filled once serves all the tests, while the services fixture and the
// root window are rebuilt around each test and each data row, so selections and history start
// afresh. Tests then read the outcome from the top of the navigation stack, the home screen's
// state, the message overlay or the stored preferences.
class TestOpenFromOutside : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServicesFixture> services_;
    // Built after services_ and destroyed before it, so the window never outlives the fixture it
    // runs with.
    std::unique_ptr<AppRoot> root_;
    QTemporaryDir dir_;

    // Index 0 is the bottom of the stack, so this still finds the home screen when another screen
    // is on top of it.
    HomeScreen *home() const { return qobject_cast<HomeScreen *>(root_->navigation()->widget(0)); }
    // An empty result covers both a window with no overlay and an overlay whose message has no
    // text.
    QString messageText() const
    {
        MessageOverlay *overlay = MessageOverlay::of(root_.get());
        return overlay ? overlay->message().text : QString();
    }
    QString path(const QString &name) const { return dir_.filePath(name); }
    // Sends a drag of `files` over `card` and drops it there; returns whether it was accepted.
    static bool drop(DocumentSelectionCard *card, const QStringList &files)
    {
        // The events hold only a pointer to this object, so it has to live until both have been
        // delivered.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &f : files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        const QPoint at = card->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(card, &enter);
        // A refused enter ends the drag, as it would on a desktop, so no drop event is sent and
        // the state must stay as it was.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(card, &dropped);
        return dropped.isAccepted();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // All three files get the same nine bytes. The text file thus differs from the PDFs by
        // name alone, and its refusal in the drop test cannot come from its content.
        for (const char *name : {"a.pdf", "b.pdf", "notes.txt"}) {
            QFile f(path(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        // The folder bears a PDF's extension, so a check of the name alone would let it through.
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("folder.pdf")));
        QFile empty(path(QStringLiteral("empty.pdf")));
        // Opening for writing creates the file, and with nothing written it stays at zero bytes.
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    void init()
    {
        services_ = std::make_unique<ServicesFixture>();
        root_ = std::make_unique<AppRoot>(ServiceRegistry::instance());
        root_->resize(700, 1000);
        root_->show();
    }
    void cleanup()
    {
        root_.reset();
        services_.reset();
    }

    void twoFilesOpenTheComparisonAndRecordIt()
    {
        // This changes the whole process and is not undone; the other tests pass absolute paths or
        // URLs, so they do not depend on it.
        QDir::setCurrent(dir_.path());
        root_->openFiles({QStringLiteral("a.pdf"), path(QStringLiteral("b.pdf"))});
        auto *workspace = qobject_cast<ComparisonWorkspace *>(root_->navigation()->top());
        QVERIFY(workspace);
        // A relative name is taken from the current folder.
        QCOMPARE(workspace->firstFile(), path(QStringLiteral("a.pdf")));
        QCOMPARE(workspace->secondName(), QStringLiteral("b.pdf"));
        TRY_COMPARE(services_->prefs->values.value("recent_comparisons").toStringList().size(), 1);
    }

    void oneFileOpensTheViewer()
    {
        // The argument is a file URL in text form, so this also covers names that are not plain
        // paths.
        root_->openFiles({QUrl::fromLocalFile(path(QStringLiteral("a.pdf"))).toString()});
        QVERIFY(qobject_cast<DocumentViewerScreen *>(root_->navigation()->top()));
        QVERIFY(services_->prefs->values.value("recent_comparisons").toStringList().isEmpty());
    }

    // Each row must stream its values in the order of these columns and with their types.
    void unusableArgumentLeavesTheHomeScreen_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("firstSelected");
        QTest::addColumn<bool>("secondSelected");
        QTest::newRow("missing") << QStringList{"/no/such/file.pdf"}
                                 << "Cannot open “/no/such/file.pdf”: the file does not exist"
                                 << false << false;
        QTest::newRow("folder") << QStringList{path("folder.pdf")}
                                << QStringLiteral("Cannot open “%1”: this is a folder, not a file")
                                       .arg(path("folder.pdf"))
                                << false << false;
        QTest::newRow("empty")
            << QStringList{path("empty.pdf")}
            << QStringLiteral("Cannot open “%1”: the file is empty").arg(path("empty.pdf")) << false
            << false;
        QTest::newRow("second missing")
            << QStringList{path("a.pdf"), "/gone.pdf"}
            << "Cannot open “/gone.pdf”: the file does not exist" << true << false;
        // Places follow argument positions: b.pdf came second, so it fills the second card and
        // does not move up into the empty first one.
        QTest::newRow("first missing, the second stays chosen")
            << QStringList{"/gone.pdf", path("b.pdf")}
            << "Cannot open “/gone.pdf”: the file does not exist" << false << true;
        // The third name does not stand in for the failed second: b.pdf exists, yet the second
        // place stays empty.
        QTest::newRow("a third file is not opened")
            << QStringList{path("a.pdf"), "/gone.pdf", path("b.pdf")}
            << "Cannot open “/gone.pdf”: the file does not exist" << true << false;
    }
    void unusableArgumentLeavesTheHomeScreen()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QFETCH(bool, firstSelected);
        QFETCH(bool, secondSelected);
        root_->openFiles(arguments);
        // Depth 1 means that no viewer or workspace was pushed over the home screen.
        QCOMPARE(root_->navigation()->depth(), 1);
        QCOMPARE(messageText(), message);
        // The usable file is selected, so one more pick completes the pair.
        QCOMPARE(home()->state().firstDocument.has_value(), firstSelected);
        QCOMPARE(home()->state().secondDocument.has_value(), secondSelected);
    }

    void droppedPdfsFillTheCards()
    {
        auto *first =
            home()->findChild<DocumentSelectionCard *>(QStringLiteral("firstDocumentCard"));
        auto *second =
            home()->findChild<DocumentSelectionCard *>(QStringLiteral("secondDocumentCard"));
        QVERIFY(first && second);
        QVERIFY(!drop(first, {path("notes.txt")}));
        QVERIFY(!home()->state().firstDocument);

        QVERIFY(drop(second, {path("b.pdf")}));
        QCOMPARE(home()->state().secondDocument, path("b.pdf"));
        QCOMPARE(second->subtitle(), QStringLiteral("b.pdf"));
        QVERIFY(!home()->state().firstDocument);

        // Two at once fill both cards in their order.
        QVERIFY(drop(first, {path("b.pdf"), path("a.pdf")}));
        // b.pdf was the second document until now. The pair replaces that choice, and the order of
        // the dropped list decides the places.
        QCOMPARE(home()->state().firstDocument, path("b.pdf"));
        QCOMPARE(home()->state().secondDocument, path("a.pdf"));
        QVERIFY(home()->bothSelected());
    }
};

// The tests show widgets, so they need the application object this macro creates, which a guiless
// main would not provide.
QTEST_MAIN(TestOpenFromOutside)
#include "tst_open_from_outside.moc"
