// Links and notes in the viewer: the hand over a link, internal jumps through the controller,
// external addresses that open only from their popup (and only web and mail ones), a drag that
// starts on a link selecting text instead, and the popup of a note with author, date and text.
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/viewer_popups.h"
#include "platform/services/platform_services.h"
#include "tests/common/test_wait.h"
#include "tests/pdf/navigation_fixture.h"
#include "viewer_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tandrel::pdf::testing;

namespace {

// Takes the place of the real opener, so no browser starts during the tests. It records each
// address and reports success, and a test can then check exactly what would have been opened,
// including nothing at all.
class FakeLinkOpener : public LinkOpener
{
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

void sendMouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    // Qt separates the button that caused an event from the buttons held during it. A move is
    // caused by none, even in a drag where the left button is down.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    // sendEvent() delivers before it returns, so whatever the viewer does directly in its handler
    // can be checked on the next line.
    QCoreApplication::sendEvent(w, &event);
}

void click(QWidget *w, QPointF pos)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    // After the release no button is held any more, hence the empty set. A press and release at
    // the same point is a click and not a drag.
    sendMouse(w, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

// A move with no button held. The same move with the left button down is part of a text selection,
// as in the drag test.
void hover(QWidget *w, QPointF pos)
{
    sendMouse(w, QEvent::MouseMove, pos, Qt::NoButton);
}

} // namespace

// Each test drives a real, shown viewer with synthetic mouse events and looks at the controller's
// view, the popups and the fake opener for the effect. Viewer and controller are new for each
// test.
class PdfViewerLinksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void handShowsOverLinksOnly();
    void internalLinksJumpThroughTheController_data();
    void internalLinksJumpThroughTheController();
    void externalAddressOpensOnlyFromItsPopup();
    void programLaunchIsNeverOpened();
    void dragStartingOnALinkSelectsInstead();
    void notesShowAuthorDateAndText();
    void aNotesPopupClosesWhenItsNoteChangesOrTheFocusLeaves();
    void outlineStaysAcrossSaveAndFollowsTheFileOnDisk();

private:
    QPointF linkPoint(int index) const
    {
        // Computed at each call, so the point is right for the current scroll position and zoom.
        // The links all lie on the first page, index 0.
        return viewer_->pageToViewport(0, navigationLinkRect(index).center());
    }
    // Shared by the tests, but init() writes the file anew each time, which matters because one
    // test replaces it on disk.
    QTemporaryDir dir_;
    std::unique_ptr<PdfViewerController> controller_;
    // Declared after the controller it points to, so it would also be destroyed before it if
    // cleanup() did not run.
    std::unique_ptr<PdfViewer> viewer_;
    std::shared_ptr<FakeLinkOpener> opener_;
};

// Builds the viewer on a fresh file and returns only when links can be clicked, so the tests need
// no waiting of their own for that.
void PdfViewerLinksTest::init()
{
    const QString path = dir_.filePath(QStringLiteral("links.pdf"));
    QVERIFY(viewertest::writeFile(path, navigationPdf()));
    controller_ = std::make_unique<PdfViewerController>();
    viewer_ = std::make_unique<PdfViewer>(path, controller_.get());
    opener_ = std::make_shared<FakeLinkOpener>();
    viewer_->setLinkOpener(opener_);
    // Connected before the viewer is shown, so that a load that starts with the showing cannot
    // finish unseen.
    QSignalSpy loaded(viewer_.get(), &PdfViewer::documentLoaded);
    viewer_->resize(600, 800);
    viewer_->show();
    QVERIFY(loaded.wait(testwait::kUntilDone));
    // Links are read separately from the load. Until they are known, a hover or click on one would
    // behave as on plain text.
    TRY_VERIFY(controller_->linksKnown(0));
}

// The viewer holds a plain pointer to the controller, so it has to go first.
void PdfViewerLinksTest::cleanup()
{
    viewer_.reset();
    controller_.reset();
}

void PdfViewerLinksTest::handShowsOverLinksOnly()
{
    QWidget *port = viewer_->viewport();
    hover(port, linkPoint(0));
    QCOMPARE(port->cursor().shape(), Qt::PointingHandCursor);
    // Moving off the link must bring the arrow back, not merely leave the hand out in places never
    // hovered.
    hover(port, linkPoint(0) + QPointF(0, 30)); // between two links
    QCOMPARE(port->cursor().shape(), Qt::ArrowCursor);
    // A link that leads nowhere is no link to the user.
    hover(port, linkPoint(6));
    QCOMPARE(port->cursor().shape(), Qt::ArrowCursor);
}

// The page counts from 1, and the target is a point on that page in displayed coordinates. The
// rows cover a direct destination, one looked up by name, and one that gives only a vertical
// position.
void PdfViewerLinksTest::internalLinksJumpThroughTheController_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("page");
    QTest::addColumn<QPointF>("target");
    QTest::newRow("explicit") << 0 << 3 << QPointF(0, 292);
    QTest::newRow("named") << 1 << 2 << QPointF(0, 392);
    QTest::newRow("FitH") << 3 << 4 << QPointF(0, 592);
}

void PdfViewerLinksTest::internalLinksJumpThroughTheController()
{
    QFETCH(int, index);
    QFETCH(int, page);
    QFETCH(QPointF, target);
    int notified = 0;
    controller_->view().addChangeListener([&notified] { ++notified; });
    QSignalSpy pages(&controller_->view(), &PdfViewState::pageChanged);
    // The jump happens within the click, so the checks that follow read the new state without
    // waiting.
    click(viewer_->viewport(), linkPoint(index));
    QCOMPARE(controller_->view().currentPage(), page);
    QVERIFY(notified > 0); // listeners (the workspace's synchronisation) see the move
    QVERIFY(!pages.isEmpty());
    // The target line sits just below the viewport's top, unless the column ends before.
    const double y = viewer_->pageToViewport(page - 1, target).y();
    // Near the end of the document the view cannot scroll far enough to bring the target to the
    // top. It may then sit lower, but never above the visible area.
    const bool atEnd =
        controller_->view().scrollOffset().y() == controller_->view().maxScrollOffset().y();
    QVERIFY2(y >= 0 && (y < 20 || atEnd), qPrintable(QString::number(y)));
    QVERIFY(!viewer_->popups()->linkPopup()->isVisible());
}

// The first click on an external link only shows the address; opening takes a second, deliberate
// click on the address in the popup.
void PdfViewerLinksTest::externalAddressOpensOnlyFromItsPopup()
{
    const QPointF before = controller_->view().scrollOffset();
    click(viewer_->viewport(), linkPoint(2));
    ViewerPopup *popup = viewer_->popups()->linkPopup();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->address(), QStringLiteral("https://example.com/docs?a=1&b=2"));
    QVERIFY(opener_->opened.isEmpty());
    // An external link must not move the document either.
    QCOMPARE(controller_->view().scrollOffset(), before);
    popup->addressButton()->click();
    // The list is compared as a whole, so a second opening would fail as well as a wrong address.
    // The "&" in the query must arrive unchanged, although button texts treat that character
    // specially.
    QCOMPARE(opener_->opened,
             QList<QUrl>{QUrl(QStringLiteral("https://example.com/docs?a=1&b=2"))});
    QVERIFY(!popup->isVisible());
    // A click elsewhere closes a popup without opening anything.
    click(viewer_->viewport(), linkPoint(2));
    QVERIFY(popup->isVisible());
    // The point 30 below the link is the gap between two links, so this click hits neither.
    click(viewer_->viewport(), linkPoint(2) + QPointF(0, 30));
    QVERIFY(!popup->isVisible());
    QCOMPARE(opener_->opened.size(), 1);
}

void PdfViewerLinksTest::programLaunchIsNeverOpened()
{
    QVERIFY(!ViewerPopups::isOpenable(QUrl(QStringLiteral("file:///usr/bin/calc"))));
    QVERIFY(!ViewerPopups::isOpenable(QUrl(QStringLiteral("javascript:alert(1)"))));
    QVERIFY(ViewerPopups::isOpenable(QUrl(QStringLiteral("mailto:a@example.com"))));
    click(viewer_->viewport(), linkPoint(4));
    ViewerPopup *popup = viewer_->popups()->linkPopup();
    // The viewer may show no popup at all, or show the address with its button disabled. In the
    // second case the click is tried anyway: a disabled button ignores it, and the opener must
    // stay unused.
    if (popup->isVisible()) {
        QVERIFY(!popup->addressButton()->isEnabled());
        popup->addressButton()->click();
    }
    click(viewer_->viewport(), linkPoint(5));
    QVERIFY(opener_->opened.isEmpty());
    // The view must still be on the first page, so neither link was taken for a jump inside the
    // document.
    QCOMPARE(controller_->view().currentPage(), 1);
}

void PdfViewerLinksTest::dragStartingOnALinkSelectsInstead()
{
    QWidget *port = viewer_->viewport();
    // Starts left of the first link's centre and ends right of the second's, so the selection
    // spans the text of both.
    const QPointF from = linkPoint(0) - QPointF(50, 0);
    const QPointF to = linkPoint(1) + QPointF(40, 0);
    QSignalSpy selected(viewer_.get(), &PdfViewer::textSelectionChanged);
    sendMouse(port, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Moves in quarters of the way. The last step lands exactly on the end point, so the release
    // adds no further movement.
    for (int i = 1; i <= 4; ++i)
        sendMouse(port, QEvent::MouseMove, from + (to - from) * i / 4.0, Qt::LeftButton);
    sendMouse(port, QEvent::MouseButtonRelease, to, Qt::NoButton);
    // The selected text arrives after the mouse events, so it is waited for. The signal can come
    // several times during one drag, and only the last value counts.
    TRY_VERIFY(!selected.isEmpty());
    QVERIFY2(selected.last().first().toString().contains(QLatin1String("page three")),
             qPrintable(selected.last().first().toString()));
    // Releasing over the second link must not follow it: a press that turned into a drag is no
    // longer a click.
    QCOMPARE(controller_->view().currentPage(), 1);
    QVERIFY(!viewer_->popups()->linkPopup()->isVisible());
}

void PdfViewerLinksTest::notesShowAuthorDateAndText()
{
    // The notes can be found under the mouse only once the annotations have been read.
    QVERIFY(viewertest::waitForAnnotations(*controller_, 3));
    // Scrolls the notes' page into view first, because the points computed from it must lie inside
    // the viewport.
    controller_->view().jumpToPage(2);
    QWidget *port = viewer_->viewport();
    ViewerPopup *popup = viewer_->popups()->notePopup();
    hover(port, viewer_->pageToViewport(1, navigationNoteRect().center()));
    QVERIFY(popup->isVisible());
    // The title joins author and date with a dot. A note without a date, like Bob's below, shows
    // the author alone.
    QVERIFY2(popup->title().startsWith(QStringLiteral("Alice · ")), qPrintable(popup->title()));
    QVERIFY(popup->title().contains(QLatin1String("24"))); // the year in any short format
    QCOMPARE(popup->text(), QStringLiteral("Check the figure"));
    // A markup whose text is only rich text, shown plain.
    hover(port, viewer_->pageToViewport(1, navigationHighlightRect().center()));
    // The popup goes straight from one note to the next, so title and text must both be replaced.
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->title(), QStringLiteral("Bob"));
    QCOMPARE(popup->text(), QStringLiteral("Rich & bold\nsecond line"));
    // A note without text has nothing to show.
    hover(port, viewer_->pageToViewport(1, navigationEmptyNoteRect().center()));
    QVERIFY(!popup->isVisible());
    // A click on a note selects it and shows its text as well.
    QSignalSpy selected(viewer_.get(), &PdfViewer::annotationSelected);
    click(port, viewer_->pageToViewport(1, navigationNoteRect().center()));
    // One click must give exactly one selection, even though the hover alone already shows the
    // same popup.
    QCOMPARE(selected.size(), 1);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->text(), QStringLiteral("Check the figure"));
}

// The popup never outlives what it shows: an edit or removal of its note, or a click elsewhere
// (which takes the focus away from the viewer), closes it.
void PdfViewerLinksTest::aNotesPopupClosesWhenItsNoteChangesOrTheFocusLeaves()
{
    QVERIFY(viewertest::waitForAnnotations(*controller_, 3));
    controller_->view().jumpToPage(2);
    QWidget *port = viewer_->viewport();
    ViewerPopup *popup = viewer_->popups()->notePopup();
    const QPointF note = viewer_->pageToViewport(1, navigationNoteRect().center());
    // A window of its own that can take the focus, standing in for the rest of the application.
    QLineEdit elsewhere;
    elsewhere.show();
    viewer_->activateWindow();
    viewer_->setFocus();

    click(port, note);
    QVERIFY(popup->isVisible());
    elsewhere.activateWindow();
    elsewhere.setFocus();
    // Activation and focus changes go through the window system, so the popup closes a little
    // later and not within the call.
    TRY_VERIFY(!popup->isVisible());

    // The focus has to return to the viewer first; otherwise the second popup could be closed by
    // the focus and the removal would not be what is tested.
    viewer_->activateWindow();
    viewer_->setFocus();
    click(port, note);
    QVERIFY(popup->isVisible());
    // The click that opened the popup also selected its note, which gives access to the very
    // annotation being shown.
    const std::shared_ptr<PdfViewerAnnotation> shown = viewer_->selectedAnnotation();
    QVERIFY(shown);
    controller_->removeAnnotation(shown);
    TRY_VERIFY(!popup->isVisible());
}

QTEST_MAIN(PdfViewerLinksTest)
void PdfViewerLinksTest::outlineStaysAcrossSaveAndFollowsTheFileOnDisk()
{
    // Reads the controller's outline anew at each call, so the waiting comparison below sees it
    // change.
    auto titles = [this] {
        QStringList all;
        for (const auto &entry : controller_->outline())
            all << entry.title;
        return all;
    };
    const QStringList chapters{QStringLiteral("Chapter 1"), QStringLiteral("Chapter 2"),
                               QStringLiteral("Website")};
    TRY_COMPARE(titles(), chapters);

    // Our own save continues from the saved bytes: the outline is still there, right away.
    QSignalSpy replaced(controller_.get(), &PdfViewerController::documentReplaced);
    QSignalSpy outlineChanges(controller_.get(), &PdfViewerController::outlineChanged);
    QString error;
    const QByteArray saved = viewertest::save(*controller_, &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    TRY_VERIFY(!replaced.isEmpty());
    // A plain comparison without waiting: an outline that vanished and was read again a moment
    // later would fail here.
    QCOMPARE(titles(), chapters);
    // Outline targets count pages from 0, so the first chapter leads to the first page.
    QCOMPARE(controller_->outline().first().targetPage, 0);

    // Someone else writes a file without an outline over it: the list follows the file.
    QVERIFY(viewertest::writeFile(dir_.filePath(QStringLiteral("links.pdf")),
                                  viewertest::numberedPages(2)));
    // The controller has to notice the new file by itself. An empty outline shows that the old
    // entries were dropped and not kept for want of new ones.
    TRY_VERIFY(controller_->outline().isEmpty());
    QVERIFY(!outlineChanges.isEmpty());
    // The page count has already followed as well, so the outline is not emptied ahead of the
    // document it belongs to.
    QCOMPARE(controller_->pageCount(), 2);
}

#include "pdf_viewer_links_test.moc"
