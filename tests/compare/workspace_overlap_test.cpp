// Saves, comments and edits that overlap: each document's work runs on its own queue in the
// order the user made it, so nothing written is lost and no edit is reverted. The test holds
// both queues while it starts the save and the other action, then lets them go: the order is
// fixed, not a matter of timing.
#include "app/compare/workspace/comment_writer.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/workspace_saving.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_startup.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/pdf_viewer_annotation.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/file_access.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/compare/workspace_files.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using tandrel::pdf::AnnotationInfo;
using tandrel::pdf::MarkupKind;
using tandrel::pdf::PdfDocument;

namespace {

const QColor Recoloured(0x00, 0xC8, 0x53);
const QString MarkupText = QStringLiteral("text of the overlapping markup");

QStringList subtypes(const QString &path)
{
    QStringList list;
    for (const AnnotationInfo &a : PdfDocument::openFile(path)->allAnnotations())
        list << a.subtype;
    list.sort();
    return list;
}

std::optional<AnnotationInfo> annotationOf(const QString &path, const QString &subtype)
{
    for (const AnnotationInfo &a : PdfDocument::openFile(path)->allAnnotations())
        if (a.subtype == subtype)
            return a;
    return std::nullopt;
}

// The subtypes an independent reader finds in the pages' annotation arrays; empty without
// mutool.
std::optional<QStringList> subtypesByMutool(const QString &path)
{
    if (!workspacefiles::toolAvailable(QStringLiteral("mutool")))
        return std::nullopt;
    QProcess process;
    process.start(QStringLiteral("mutool"),
                  {QStringLiteral("show"), path, QStringLiteral("pages/*/Annots/*/Subtype")});
    process.waitForFinished(-1);
    QStringList list;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        // A note's pop-up window is part of the note, not an annotation of its own.
        if (line.startsWith(QLatin1Char('/')) && line.trimmed() != QLatin1String("/Popup"))
            list << line.mid(1).trimmed();
    list.sort();
    return list;
}

} // namespace

class WorkspaceOverlapTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void actionDuringSaveLosesNothing_data();
    void actionDuringSaveLosesNothing();
    void leaveSaveDuringSaveFollowsIt();
    void editLostOntoAChangedFileIsReported();
    void editLostOnReloadIsNotUnsaved();
    void savedMarkupDeletedElsewhereStaysDeleted();
    void markupDuringCommentStaysUnsavedAndIsSavedLater();
    void commentsOfBothPanelsOnOneFileAreBothWritten();
    void undoneDeletionKeepsTheOtherPanelsEdit_data();
    void undoneDeletionKeepsTheOtherPanelsEdit();
    void redoneMarkupKeepsTheOtherPanelsEdit();

private:
    bool open(const QString &first, const QString &second);
    MessageOverlay::Message message() const;

    QTemporaryDir dir_;
    std::unique_ptr<NavigationStack> stack_;
    ComparisonWorkspace *workspace_ = nullptr;
};

void WorkspaceOverlapTest::initTestCase()
{
    QVERIFY(dir_.isValid());
}

void WorkspaceOverlapTest::init()
{
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    stack_ = std::make_unique<NavigationStack>();
    stack_->push(new QWidget);
    stack_->resize(1200, 800);
    stack_->show();
}

void WorkspaceOverlapTest::cleanup()
{
    workspace_ = nullptr;
    stack_.reset();
}

bool WorkspaceOverlapTest::open(const QString &first, const QString &second)
{
    workspace_ = new ComparisonWorkspace(first, second, QStringLiteral("first.pdf"),
                                         QStringLiteral("second.pdf"), suiteServices().compare());
    stack_->push(workspace_);
    const WorkspaceSync::State &s = workspace_->sync()->state();
    return testwait::until([&] { return s.firstPageCount > 0 && s.secondPageCount > 0; });
}

MessageOverlay::Message WorkspaceOverlapTest::message() const
{
    MessageOverlay *overlay = MessageOverlay::of(stack_.get());
    return overlay ? overlay->message() : MessageOverlay::Message{};
}

void WorkspaceOverlapTest::actionDuringSaveLosesNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("panel"); // 0 first, 1 second
    QTest::addColumn<bool>("sameFile");
    // "outside": someone else adds a note to the file, the panel reloads, then the save runs.
    for (const char *action : {"comment", "recolour", "delete", "markup", "save", "outside"}) {
        for (const int panel : {0, 1}) {
            for (const bool same : {false, true}) {
                if (QByteArray(action) == "save" && panel == 1)
                    continue; // the workspace's save, not a panel's
                QTest::addRow("%s in %s panel, %s", action, panel == 0 ? "first" : "second",
                              same ? "one file" : "two files")
                    << QString::fromLatin1(action) << panel << same;
            }
        }
    }
}

void WorkspaceOverlapTest::actionDuringSaveLosesNothing()
{
    QFETCH(QString, action);
    QFETCH(int, panel);
    QFETCH(bool, sameFile);
    const QString tag = QString::fromLatin1(QTest::currentDataTag())
                            .replace(QRegularExpression(QStringLiteral("[^a-z]+")), "-");
    const QString first = workspacefiles::numbered(dir_, tag + QStringLiteral("-1"), 2);
    const QString second =
        sameFile ? first : workspacefiles::numbered(dir_, tag + QStringLiteral("-2"), 2);
    QVERIFY(open(first, second));
    PdfViewerController *controllers[] = {workspace_->firstController(),
                                          workspace_->secondController()};
    QVERIFY(workspacefiles::addMarkup(*controllers[0], MarkupKind::Highlight, 0));
    QVERIFY(workspacefiles::addMarkup(*controllers[1], MarkupKind::Underline, 1));
    PdfViewerController *actor = controllers[panel];
    const QString ownSubtype =
        panel == 0 ? QStringLiteral("Highlight") : QStringLiteral("Underline");
    // What the markup action selects is read before the queues are held.
    const auto word = testwait::await<PdfTextSelection>([&](auto done) {
        actor->selectWord({0, QPointF(85, 92)}, done);
    });
    QVERIFY(word.ok());

    std::optional<bool> saved;
    std::optional<bool> savedAgain;
    std::optional<QString> commented;
    {
        const auto firstHold = controllers[0]->holdQueue();
        const auto secondHold = controllers[1]->holdQueue();
        if (action == QLatin1String("outside")) {
            const QString path = panel == 0 ? first : second;
            auto doc = PdfDocument::openFile(path);
            doc->addTextNote(0, QPointF(100, 300), QStringLiteral("outside"),
                             QStringLiteral("someone"), QString(), QColor(Qt::red));
            QVERIFY(viewertest::writeFile(path, doc->save()));
            actor->checkFileOnDisk();
        }
        workspace_->saving()->saveAnnotatedDocuments([&](bool ok) { saved = ok; });
        if (action == QLatin1String("comment")) {
            CommentWriter::write(actor, {1, QPointF(100, 300)}, QStringLiteral("note"),
                                 QColor(0xFF, 0xEB, 0x3B), &FileAccess::writeNow, workspace_,
                                 [&](tandrel::Result<void> note) { commented = note.error(); });
        } else if (action == QLatin1String("recolour")) {
            actor->annotationAt(0)->setColor(Recoloured);
        } else if (action == QLatin1String("delete")) {
            actor->removeAnnotationAt(0);
        } else if (action == QLatin1String("markup")) {
            actor->addMarkup(MarkupKind::StrikeOut, word.value(), MarkupText);
        } else {
            // Never dropped: it follows the running save.
            workspace_->saving()->saveAnnotatedDocuments([&](bool ok) { savedAgain = ok; });
        }
    } // both queues go on from here
    TRY_VERIFY(saved.has_value());
    QVERIFY(*saved);
    QStringList firstExpected{QStringLiteral("Highlight")};
    QStringList secondExpected{QStringLiteral("Underline")};
    QStringList &own = panel == 0 ? firstExpected : secondExpected;

    if (action == QLatin1String("comment")) {
        TRY_VERIFY(commented.has_value());
        QCOMPARE(*commented, QString());
        own << QStringLiteral("Text");
        // The panel shows the note beside the markups.
        TRY_VERIFY(
            std::any_of(actor->annotations().cbegin(), actor->annotations().cend(),
                        [](const auto &a) { return a->subtype() == QLatin1String("Text"); }));
    } else if (action == QLatin1String("outside")) {
        own << QStringLiteral("Text");
    } else if (action == QLatin1String("save")) {
        TRY_VERIFY(savedAgain.has_value());
        QVERIFY(*savedAgain);
    } else {
        // The edit ran after the save, so it is unsaved until the next one.
        TRY_VERIFY(workspace_->saving()->hasUnsavedChanges());
        QVERIFY(workspacefiles::saveAll(workspace_));
        QCOMPARE(message().text, QStringLiteral("✅ Annotations saved to PDF!"));
        if (action == QLatin1String("delete"))
            own.removeAll(ownSubtype);
        if (action == QLatin1String("markup"))
            own << QStringLiteral("StrikeOut");
    }
    QVERIFY(!workspace_->saving()->hasUnsavedChanges());

    QStringList expected[] = {firstExpected, secondExpected};
    if (sameFile)
        expected[0] = expected[1] = firstExpected + secondExpected;
    for (int i = 0; i < 2; ++i) {
        const QString path = i == 0 ? first : second;
        expected[i].sort();
        QCOMPARE(subtypes(path), expected[i]);
        if (const auto byMutool = subtypesByMutool(path))
            QCOMPARE(*byMutool, expected[i]);
    }
    const QString actorFile = panel == 0 ? first : second;
    if (action == QLatin1String("recolour")) {
        QCOMPARE(annotationOf(actorFile, ownSubtype)->color, Recoloured);
        // The save's older view of the document did not put the old colour back.
        QCOMPARE(actor->annotationAt(0)->color(), Recoloured);
    }
    if (action == QLatin1String("markup")) {
        QCOMPARE(annotationOf(actorFile, QStringLiteral("StrikeOut"))->contents, MarkupText);
        const auto added = std::find_if(actor->annotations().cbegin(), actor->annotations().cend(),
                                        [](const auto &a) { return a->subtype() == "StrikeOut"; });
        QVERIFY(added != actor->annotations().cend());
        QCOMPARE((*added)->text(), std::optional<QString>(MarkupText));
    }
}

void WorkspaceOverlapTest::leaveSaveDuringSaveFollowsIt()
{
    // Save chosen in the leave prompt while a save runs is not dropped: it follows, and the
    // page is left once it succeeded.
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("leave1"), 1);
    const QString second = workspacefiles::numbered(dir_, QStringLiteral("leave2"), 1);
    QVERIFY(open(first, second));
    QVERIFY(workspacefiles::addMarkup(*workspace_->firstController(), MarkupKind::Highlight, 0));
    std::optional<bool> saved;
    std::optional<bool> followed;
    {
        const auto hold = workspace_->firstController()->holdQueue();
        workspace_->saving()->saveAnnotatedDocuments([&](bool ok) { saved = ok; });
        QVERIFY(workspace_->saving()->isSaving());
        workspace_->saving()->saveAnnotatedDocuments([&](bool ok) { followed = ok; });
        QVERIFY(!saved.has_value());
    }
    TRY_VERIFY(followed.has_value());
    QVERIFY(*saved);
    QVERIFY(*followed);
    QCOMPARE(subtypes(first), QStringList{QStringLiteral("Highlight")});
}

void WorkspaceOverlapTest::editLostOntoAChangedFileIsReported()
{
    // The file already holds a highlight; the user recolours it, and meanwhile someone else
    // rewrites the file without it. The recolour has nothing to go onto: the save says so
    // instead of reporting success.
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("lost1"), 1);
    const QString second = workspacefiles::numbered(dir_, QStringLiteral("lost2"), 1);
    const QByteArray plain = viewertest::readFile(first);
    {
        auto doc = PdfDocument::open(plain);
        const auto word = doc->selectWord(0, QPointF(85, 92));
        QVERIFY(!word.quads.isEmpty());
        doc->addMarkup(0, MarkupKind::Highlight, word.quads, QColor(0xFF, 0xEB, 0x3B), {}, {});
        QVERIFY(viewertest::writeFile(first, doc->save()));
    }
    QVERIFY(open(first, second));
    PdfViewerController *controller = workspace_->firstController();
    TRY_COMPARE(controller->annotationCount(), 1);
    std::optional<bool> saved;
    {
        const auto hold = controller->holdQueue();
        controller->annotationAt(0)->setColor(Recoloured);
        QVERIFY(viewertest::writeFile(first, plain));
        workspace_->saving()->saveAnnotatedDocuments([&](bool ok) { saved = ok; });
    }
    TRY_VERIFY(saved.has_value());
    QVERIFY(!*saved);
    QCOMPARE(message().text,
             QStringLiteral("❌ Error: 1 edits could not be carried over into the changed file"));
    QCOMPARE(message().background, QColor::fromRgba(MessageOverlay::Red));
    QCOMPARE(subtypes(first), QStringList());
}

void WorkspaceOverlapTest::editLostOnReloadIsNotUnsaved()
{
    // The user recolours a highlight of the file; someone else rewrites the file without it
    // and the panel reloads. The recolour is said to be lost, and nothing is left unsaved.
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("reload1"), 1);
    const QString second = workspacefiles::numbered(dir_, QStringLiteral("reload2"), 1);
    const QByteArray plain = viewertest::readFile(first);
    {
        auto doc = PdfDocument::open(plain);
        const auto word = doc->selectWord(0, QPointF(85, 92));
        doc->addMarkup(0, MarkupKind::Highlight, word.quads, QColor(0xFF, 0xEB, 0x3B), {}, {});
        QVERIFY(viewertest::writeFile(first, doc->save()));
    }
    QVERIFY(open(first, second));
    PdfViewerController *controller = workspace_->firstController();
    TRY_COMPARE(controller->annotationCount(), 1);
    QList<QPair<PdfViewerController::EditFailure, int>> failed;
    connect(controller, &PdfViewerController::editFailed, this,
            [&failed](PdfViewerController::EditFailure failure, int count) {
                failed.append({failure, count});
            });
    {
        const auto hold = controller->holdQueue();
        controller->annotationAt(0)->setColor(Recoloured);
        QVERIFY(workspace_->saving()->hasUnsavedChanges());
        QVERIFY(viewertest::writeFile(first, plain));
        controller->checkFileOnDisk();
    }
    TRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed[0].first, PdfViewerController::EditFailure::Replay);
    QCOMPARE(failed[0].second, 1);
    QCOMPARE(message().text, AppStrings::editsNotReplayedError(1));
    TRY_COMPARE(controller->annotationCount(), 0);
    QVERIFY(!workspace_->saving()->hasUnsavedChanges());
}

void WorkspaceOverlapTest::savedMarkupDeletedElsewhereStaysDeleted()
{
    // A markup saved into the file is taken out by someone else (another program, or the other
    // panel's save of the same file). What the file holds of ours is not replayed onto that
    // version: the markup stays deleted, in the file and in the view.
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("elsewhere1"), 1);
    const QString second = workspacefiles::numbered(dir_, QStringLiteral("elsewhere2"), 1);
    const QByteArray plain = viewertest::readFile(first);
    QVERIFY(open(first, second));
    PdfViewerController *controller = workspace_->firstController();
    QVERIFY(workspacefiles::addMarkup(*controller, MarkupKind::Highlight, 0));
    std::optional<bool> saved;
    std::shared_ptr<PdfViewerController::QueueHold> hold;
    workspace_->saving()->saveAnnotatedDocuments([&](bool ok) {
        saved = ok;
        // Whatever the panel does next (its file watcher's look) sees the other version.
        hold = controller->holdQueue();
    });
    TRY_VERIFY(saved.has_value());
    QVERIFY(*saved);
    QCOMPARE(subtypes(first), QStringList{QStringLiteral("Highlight")});
    QSignalSpy reloaded(controller, &PdfViewerController::documentReplaced);
    QVERIFY(viewertest::writeFile(first, plain));
    controller->checkFileOnDisk();
    hold.reset();
    TRY_VERIFY(!reloaded.isEmpty());
    QCOMPARE(controller->annotationCount(), 0);
    QVERIFY(!workspace_->saving()->hasUnsavedChanges());
    QVERIFY(workspacefiles::saveAll(workspace_));
    QCOMPARE(subtypes(first), QStringList());
    QCOMPARE(controller->annotationCount(), 0);
}

void WorkspaceOverlapTest::markupDuringCommentStaysUnsavedAndIsSavedLater()
{
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("during1"), 1);
    const QString second = workspacefiles::numbered(dir_, QStringLiteral("during2"), 1);
    QVERIFY(open(first, second));
    PdfViewerController *controller = workspace_->firstController();
    const auto word = testwait::await<PdfTextSelection>([&](auto done) {
        controller->selectWord({0, QPointF(85, 92)}, done);
    });
    QVERIFY(word.ok());
    std::optional<QString> commented;
    QSignalSpy added(controller, &PdfViewerController::annotationAdded);
    {
        const auto hold = controller->holdQueue();
        CommentWriter::write(controller, {1, QPointF(100, 300)}, QStringLiteral("note"),
                             QColor(0xFF, 0xEB, 0x3B), &FileAccess::writeNow, workspace_,
                             [&](tandrel::Result<void> note) { commented = note.error(); });
        controller->addMarkup(MarkupKind::Highlight, word.value(), MarkupText);
    }
    TRY_VERIFY(commented.has_value() && added.count() == 1);
    QCOMPARE(*commented, QString());
    // The comment went into the file; the markup made after it waits for a save.
    QCOMPARE(subtypes(first), QStringList{QStringLiteral("Text")});
    QVERIFY(workspace_->saving()->hasUnsavedChanges());
    QVERIFY(workspacefiles::saveAll(workspace_));
    QCOMPARE(subtypes(first), (QStringList{QStringLiteral("Highlight"), QStringLiteral("Text")}));
    if (const auto byMutool = subtypesByMutool(first))
        QCOMPARE(*byMutool, (QStringList{QStringLiteral("Highlight"), QStringLiteral("Text")}));
    QCOMPARE(annotationOf(first, QStringLiteral("Highlight"))->contents, MarkupText);
}

void WorkspaceOverlapTest::commentsOfBothPanelsOnOneFileAreBothWritten()
{
    // Both panels show one file, and each writes a comment into it; the two panels' queues run
    // side by side. Each comment reads the whole file and writes it back: neither may go over
    // the other.
    const QString file = workspacefiles::numbered(dir_, QStringLiteral("bothnotes"), 2);
    QVERIFY(open(file, file));
    std::optional<QString> firstDone;
    std::optional<QString> secondDone;
    for (int round = 0; round < 5; ++round) {
        firstDone.reset();
        secondDone.reset();
        {
            // Released together, the two comments start at once.
            const auto firstHold = workspace_->firstController()->holdQueue();
            const auto secondHold = workspace_->secondController()->holdQueue();
            CommentWriter::write(workspace_->firstController(), {1, QPointF(100, 300)},
                                 QStringLiteral("first %1").arg(round), QColor(Qt::red),
                                 &FileAccess::writeNow, workspace_,
                                 [&](tandrel::Result<void> note) { firstDone = note.error(); });
            CommentWriter::write(workspace_->secondController(), {2, QPointF(100, 300)},
                                 QStringLiteral("second %1").arg(round), QColor(Qt::blue),
                                 &FileAccess::writeNow, workspace_,
                                 [&](tandrel::Result<void> note) { secondDone = note.error(); });
        }
        TRY_VERIFY(firstDone.has_value() && secondDone.has_value());
        QCOMPARE(*firstDone, QString());
        QCOMPARE(*secondDone, QString());
        QCOMPARE(subtypes(file), QStringList(2 * (round + 1), QStringLiteral("Text")));
    }
}

void WorkspaceOverlapTest::undoneDeletionKeepsTheOtherPanelsEdit_data()
{
    QTest::addColumn<bool>("recolour"); // the second panel's edit: recolour, or else delete
    QTest::addColumn<bool>("commentBetween");
    // With a comment of the second panel in between, the first panel takes over the file it
    // wrote, its deletion and the undo replayed onto the highlight still there.
    for (const bool recolour : {true, false})
        for (const bool comment : {false, true})
            QTest::addRow("%s, %s", recolour ? "recoloured" : "deleted",
                          comment ? "comment between" : "nothing between")
                << recolour << comment;
}

void WorkspaceOverlapTest::undoneDeletionKeepsTheOtherPanelsEdit()
{
    // Both panels show one file with a highlight. The second panel recolours or deletes it; the
    // first deletes it and takes that back. The first panel's undo brings back the highlight
    // the second panel's edit is about, not a new one beside it: Save Annotations keeps that
    // edit.
    QFETCH(bool, recolour);
    QFETCH(bool, commentBetween);
    const QString tag = QString::fromLatin1(QTest::currentDataTag())
                            .replace(QRegularExpression(QStringLiteral("[^a-z]+")), "-");
    const QString file = workspacefiles::numbered(dir_, QStringLiteral("undone-") + tag, 2);
    {
        auto doc = PdfDocument::openFile(file);
        const auto word = doc->selectWord(0, QPointF(85, 92));
        QVERIFY(!word.quads.isEmpty());
        doc->addMarkup(0, MarkupKind::Highlight, word.quads, QColor(0xFF, 0xEB, 0x3B),
                       QStringLiteral("earlier"), QStringLiteral("someone"));
        QVERIFY(viewertest::writeFile(file, doc->save()));
    }
    QVERIFY(open(file, file));
    PdfViewerController *first = workspace_->firstController();
    PdfViewerController *second = workspace_->secondController();
    TRY_VERIFY(first->annotationCount() == 1 && second->annotationCount() == 1);

    if (recolour)
        second->annotationAt(0)->setColor(Recoloured);
    else
        second->removeAnnotationAt(0);
    first->removeAnnotationAt(0);
    first->undo();
    TRY_COMPARE(first->annotationCount(), 1);
    QStringList expected;
    if (commentBetween) {
        std::optional<QString> commented;
        CommentWriter::write(second, {2, QPointF(100, 300)}, QStringLiteral("note"),
                             QColor(Qt::red), &FileAccess::writeNow, workspace_,
                             [&](tandrel::Result<void> note) { commented = note.error(); });
        TRY_VERIFY(commented.has_value());
        QCOMPARE(*commented, QString());
        QSignalSpy replaced(first, &PdfViewerController::documentReplaced);
        first->checkFileOnDisk();
        TRY_VERIFY(!replaced.isEmpty());
        // Taken over onto the new file, the highlight is still there once.
        TRY_COMPARE(first->annotationCount(), 2);
        expected << QStringLiteral("Text");
    }
    QVERIFY(workspacefiles::saveAll(workspace_));
    QCOMPARE(message().text, QStringLiteral("✅ Annotations saved to PDF!"));
    if (recolour)
        expected << QStringLiteral("Highlight");
    expected.sort();
    QCOMPARE(subtypes(file), expected);
    if (const auto byMutool = subtypesByMutool(file))
        QCOMPARE(*byMutool, expected);
    if (recolour)
        QCOMPARE(annotationOf(file, QStringLiteral("Highlight"))->color, Recoloured);
    // Both panels show what the file holds.
    for (PdfViewerController *controller : {first, second}) {
        TRY_COMPARE(controller->annotationCount(), int(expected.size()));
        TRY_VERIFY(std::all_of(controller->annotations().cbegin(), controller->annotations().cend(),
                               [](const auto &a) {
                                   return a->subtype() != QLatin1String("Highlight") ||
                                          a->color() == Recoloured;
                               }));
    }
    QVERIFY(!workspace_->saving()->hasUnsavedChanges());
}

void WorkspaceOverlapTest::redoneMarkupKeepsTheOtherPanelsEdit()
{
    // Both panels show one file. The first panel's saved highlight is undone there and made
    // again by a redo, while the second panel recolours it: the redo makes the highlight the
    // recolour is about, and the save keeps the colour.
    const QString file = workspacefiles::numbered(dir_, QStringLiteral("redone"), 2);
    QVERIFY(open(file, file));
    PdfViewerController *first = workspace_->firstController();
    PdfViewerController *second = workspace_->secondController();
    QVERIFY(workspacefiles::addMarkup(*first, MarkupKind::Highlight, 0));
    QVERIFY(workspacefiles::saveAll(workspace_));
    TRY_COMPARE(second->annotationCount(), 1);
    first->undo();
    second->annotationAt(0)->setColor(Recoloured);
    first->redo();
    TRY_COMPARE(first->annotationCount(), 1);
    QVERIFY(workspacefiles::saveAll(workspace_));
    QCOMPARE(subtypes(file), QStringList{QStringLiteral("Highlight")});
    QCOMPARE(annotationOf(file, QStringLiteral("Highlight"))->color, Recoloured);
    TRY_COMPARE(first->annotationAt(0)->color(), Recoloured);
}

QTEST_MAIN(WorkspaceOverlapTest)
#include "workspace_overlap_test.moc"
