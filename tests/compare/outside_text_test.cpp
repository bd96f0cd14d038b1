// Text that comes from outside (file names, strings read from a PDF) is shown as written on
// every screen that shows it: tags are never interpreted and an '&' never becomes a shortcut.
#include "app/compare/markups/annotation_color_dialog.h"
#include "app/compare/markups/annotation_panel.h"
#include "app/compare/markups/clear_annotations_dialog.h"
#include "app/compare/markups/comment_dialog.h"
#include "app/compare/markups/save_annotation_dialog.h"
#include "app/compare/reading/find_bar.h"
#include "app/compare/reading/outline_panel.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/document_viewer_screen.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_startup.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_annotation.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/viewer_popups.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/line_limited_label.h"
#include "platform/toolkit/navigation_stack.h"
#include "platform/toolkit/plain_text.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/pdf/pdf_fixture.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

namespace {

// Runs a data table in which each row names a screen and a text that the screen has to show
// literally. One workspace, built once over two copies of a generated PDF, serves nearly all the
// rows; show() brings up the wanted screen on it and returns the widget to read. readingsOf() then
// collects the texts under that widget twice, as held and as Qt would draw them, and the test
// compares the two. Dialogs opened for a row are deleted after it, while the workspace and its
// loaded documents stay until the end.
const QString FirstName = QStringLiteral("<b>x</b><img src=x.png>&y.pdf");
// Holds no tags, so it tests the '&' alone: a button given this text unchanged would draw
// "TomJerry.pdf".
const QString SecondName = QStringLiteral("Tom&Jerry.pdf");
const QString OutlineTitle = QStringLiteral("<b>Chapter</b><img src=x.png>");
const QString OutlineAddress = QStringLiteral("https://e.com/?q=<b>1</b>&r=2");
// Must match the name written with # escapes in hostilePdf(), because annotationOf() finds the
// annotation by comparing with this string.
const QString Subtype = QStringLiteral("<b>Stamp</b>");
const QString Author = QStringLiteral("<b>author</b><img src=x.png>");
const QString Contents = QStringLiteral("<i>note</i> & <a href=x>link</a>");

// Two pages with the word "needle" on each; an outline whose first title holds tags and whose
// second entry leads to an address with tags; on page 1 a note whose author and contents hold
// tags, an annotation whose /Subtype is "<b>Stamp</b>", and a link to the address.
QByteArray hostilePdf()
{
    // The texts go into PDF strings between parentheses without escaping. That works because they
    // hold no parentheses or backslashes; a new sample text with either would need escaping first.
    const QByteArray uri = OutlineAddress.toLatin1();
    // Entry i of the list is object i + 1, so "7 0 R" means index 6. Inserting an object in the
    // middle shifts the numbers of those after it and breaks the references to them.
    QVector<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >>",
        "<< /Type /Pages /Kids [7 0 R 9 0 R] /Count 2 >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Outlines /First 5 0 R /Last 6 0 R /Count 2 >>",
        "<< /Title (" + OutlineTitle.toLatin1() +
            ") /Parent 4 0 R /Next 6 0 R /Dest [9 0 R /Fit] >>",
        "<< /Title (Site) /Parent 4 0 R /Prev 5 0 R /A << /S /URI /URI (" + uri + ") >> >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
        ">> /Contents 8 0 R /Annots [11 0 R 12 0 R 13 0 R] >>",
        {},
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
        ">> /Contents 10 0 R >>",
        {},
        "<< /Type /Annot /Subtype /Text /Rect [300 700 320 720] /Name /Comment /T (" +
            Author.toLatin1() + ") /Contents (" + Contents.toLatin1() + ") >>",
        "<< /Type /Annot /Subtype /#3Cb#3EStamp#3C#2Fb#3E /Rect [400 700 420 720] "
        "/Contents (stamp) >>",
        "<< /Type /Annot /Subtype /Link /Rect [72 600 300 620] /Border [0 0 0] /A << /S /URI /URI "
        "(" +
            uri + ") >> >>"};
    // Indices 7 and 9 are objects 8 and 10, the content streams of the two pages, left empty in
    // the list above. They are filled here because /Length has to be the exact byte count of the
    // content.
    for (int i : {7, 9}) {
        const QByteArray content = "BT /F1 14 Tf 72 740 Td (needle) Tj ET\n";
        objects[i] = "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" +
                     content + "endstream";
    }
    return tandrel::pdf::testing::assemblePdf(objects);
}

// `text` as Qt shows it in `format`: markup turned into what it draws.
QString rendered(const QString &text, Qt::TextFormat format)
{
    // Auto-detected text without markup is drawn unchanged, just like plain text, so it must not
    // pass through the HTML parser, which would alter white space and entities.
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    // Laying the text out and reading it back drops the tags: "<b>x</b>" comes back as "x", which
    // no longer contains the original.
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// A button's text as drawn: "&&" is one '&', a single '&' only marks the shortcut letter.
QString withoutMnemonics(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A '&' is skipped and the character after it is kept, so "Tom&Jerry" gives "TomJerry" and
        // "Tom&&Jerry" gives "Tom&Jerry". The bounds check keeps a '&' at the very end as it is,
        // where there is no next character to read.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

// One text in both forms. If raw contains the sample and shown does not, the widget has
// interpreted it.
struct Reading
{
    QString raw;
    QString shown;
};

// Every text and tooltip `root` and its children put on the screen, raw and as shown.
QVector<Reading> readingsOf(QWidget *root)
{
    QVector<Reading> out;
    // findChildren() searches all levels but leaves out the root itself, hence the prepend. It
    // does not look at visibility, and it also finds dialogs whose parent lies under the root.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        out.append({w->toolTip(), rendered(w->toolTip(), Qt::AutoText)});
        // Tried before QLabel so that fullText() is what gets read here, and a widget that matches
        // both types is not added twice.
        if (auto *line = qobject_cast<LineLimitedLabel *>(w))
            out.append({line->fullText(), rendered(line->fullText(), line->textFormat())});
        else if (auto *label = qobject_cast<QLabel *>(w))
            out.append({label->text(), rendered(label->text(), label->textFormat())});
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            out.append({button->text(), withoutMnemonics(button->text())});
        // The iterator also reaches entries under closed branches. Item text counts as drawn
        // literally, so raw and shown are the same; a tooltip is auto-detected by Qt and has to be
        // rendered.
        if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                out.append({(*it)->text(0), (*it)->text(0)});
                out.append({(*it)->toolTip(0), rendered((*it)->toolTip(0), Qt::AutoText)});
            }
        }
    }
    return out;
}

} // namespace

// The workspace is shared by the rows, so a row must not leave behind anything that changes what a
// later one reads. QTest calls cleanup() after each row and cleanupTestCase() once at the end.
class OutsideTextTest : public QObject
{
    Q_OBJECT
public:
    enum Screen {
        Header,
        SaveDialog,
        CommentBox,
        DeleteQuestion,
        FindCount,
        PasswordQuestion,
        Outline,
        ClearDialog,
        ColourDialog,
        AnnotationList,
        NotePopup,
        LinkPopup,
    };
    Q_ENUM(Screen)

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void everyScreenShowsOutsideTextAsWritten_data();
    void everyScreenShowsOutsideTextAsWritten();

private:
    QWidget *show(Screen screen);
    std::shared_ptr<PdfViewerAnnotation> annotationOf(const QString &subtype) const;
    // Registers a widget for deletion in cleanup() and passes it through. A null pointer may be
    // passed too: it is stored, does no harm there, and makes the caller's check of the root fail.
    template <typename T> T *made(T *widget)
    {
        made_.append(widget);
        return widget;
    }

    // Declared before the stacks and therefore destroyed after them, so the PDFs still exist while
    // viewers may have them open.
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<NavigationStack> stack_;
    std::unique_ptr<NavigationStack> viewerStack_;
    // Not owning: the test never deletes the workspace directly, it only lets go of the stack it
    // was pushed on.
    ComparisonWorkspace *workspace_ = nullptr;
    // QPointer turns null when its widget is destroyed elsewhere, for example by a dialog that
    // deletes itself or by its parent, so cleanup() cannot delete it twice.
    QList<QPointer<QWidget>> made_;
};

void OutsideTextTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    // The files have plain names on disk and the sample names are handed over as display names.
    // FirstName could not be a file name, since the '/' in its closing tag separates directories.
    path_ = dir_.filePath(QStringLiteral("hostile.pdf"));
    QVERIFY(viewertest::writeFile(path_, hostilePdf()));
    const QString other = dir_.filePath(QStringLiteral("other.pdf"));
    QVERIFY(viewertest::writeFile(other, hostilePdf()));

    stack_ = std::make_unique<NavigationStack>();
    stack_->push(new QWidget);
    stack_->resize(1200, 800);
    stack_->show();
    workspace_ =
        new ComparisonWorkspace(path_, other, FirstName, SecondName, suiteServices().compare());
    stack_->push(workspace_);
    TRY_VERIFY(workspace_->firstController()->isLoaded() &&
               workspace_->secondController()->isLoaded());
    // Annotations can arrive after the document counts as loaded. The delete question and the note
    // popup use annotationOf() without a null check, so both must be there before the first row
    // runs.
    TRY_VERIFY(annotationOf(QStringLiteral("Text")) && annotationOf(Subtype));
}

void OutsideTextTest::cleanupTestCase()
{
    workspace_ = nullptr;
    stack_.reset();
}

// Without this, dialogs would stay children of the shared workspace, and reading the workspace
// would pick up their texts as well.
void OutsideTextTest::cleanup()
{
    for (const QPointer<QWidget> &w : std::as_const(made_))
        delete w.data();
    made_.clear();
    viewerStack_.reset();
}

// Looks in the first document and returns the first match, or null if there is none yet;
// initTestCase() uses that null to keep waiting.
std::shared_ptr<PdfViewerAnnotation> OutsideTextTest::annotationOf(const QString &subtype) const
{
    for (const auto &annotation : workspace_->firstController()->annotations())
        if (annotation->subtype() == subtype)
            return annotation;
    return nullptr;
}

// Returns the widget whose texts are to be read, or null when the screen did not come up. Steps
// that finish later are waited for here, so the caller can read at once.
QWidget *OutsideTextTest::show(Screen screen)
{
    PdfViewerController *first = workspace_->firstController();
    switch (screen) {
    case Header:
        return workspace_;
    case SaveDialog:
        return made(new SaveAnnotationDialog(FirstName, 1, QStringLiteral("words"), workspace_));
    case CommentBox:
        return made(new CommentDialog(FirstName, 1, workspace_));
    case DeleteQuestion: {
        workspace_->confirmDeleteAnnotation({annotationOf(Subtype), first, FirstName, 1});
        // The question is looked up by object name right after the call, so it has to exist by
        // then as a descendant of the workspace.
        return made(workspace_->findChild<QDialog *>(QStringLiteral("deleteAnnotationDialog")));
    }
    case FindCount: {
        FindBar *bar = workspace_->findBar();
        bar->setTypingDelay(0);
        bar->open();
        // Two rows use the same bar, so the text typed by the earlier one has to go first;
        // otherwise the field would hold "needleneedle".
        bar->field()->clear();
        QTest::keyClicks(bar->field(), QStringLiteral("needle"));
        // The word stands once on each of the two pages, so a finished search reads "1 of 2".
        // Seeing it twice means that both panels have reported.
        if (!testwait::until(
                [bar] { return bar->countText().count(QStringLiteral("1 of 2")) == 2; }))
            return nullptr;
        return bar;
    }
    case PasswordQuestion: {
        const QString locked = dir_.filePath(QStringLiteral("locked.pdf"));
        if (!viewertest::writeLockedCopy(path_, locked, QStringLiteral("geheim")))
            return nullptr;
        // The locked file gets its own stack, so the shared workspace keeps its place; cleanup()
        // drops this stack after the row.
        viewerStack_ = std::make_unique<NavigationStack>();
        viewerStack_->push(new QWidget);
        viewerStack_->push(new DocumentViewerScreen(locked, FirstName, QStringLiteral("PDF"),
                                                    suiteServices().compare()));
        viewerStack_->show();
        QWidget *dialog = nullptr;
        const bool asked = testwait::until([&dialog] {
            // The question is a window of its own, so it is searched among the top-level widgets
            // and accepted once it is visible.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("passwordDialog") && w->isVisible())
                    dialog = w;
            return dialog != nullptr;
        });
        return asked ? dialog : nullptr;
    }
    case Outline: {
        QTreeWidget *tree = workspace_->outlinePanel(true)->tree();
        return testwait::until([tree] { return tree->topLevelItemCount() == 2; }) ? tree : nullptr;
    }
    case ClearDialog:
        return made(new ClearAnnotationsDialog(FirstName, SecondName, workspace_));
    case ColourDialog:
        return made(new AnnotationColorDialog(first, workspace_->secondController(), FirstName,
                                              SecondName, workspace_));
    case AnnotationList:
        workspace_->annotationPanel()->refresh();
        return workspace_->annotationPanel();
    case NotePopup: {
        ViewerPopups *popups = workspace_->firstViewer()->popups();
        popups->showNote(annotationOf(QStringLiteral("Text")), QPointF(10, 10));
        return popups->notePopup();
    }
    case LinkPopup: {
        ViewerPopups *popups = workspace_->firstViewer()->popups();
        // The jump comes first because a viewport position depends on the scroll position.
        // jumpToPage() counts pages from 1, viewportPoint() from 0, so both calls mean the same
        // page.
        first->view().jumpToPage(1);
        // The link covers y 600 to 620 measured from the bottom of a page 792 high. Its middle,
        // 610, is 182 from the top, and x 150 lies between 72 and 300.
        const QPointF at = first->view().viewportPoint(0, QPointF(150, 792 - 610));
        // Links become known some time after loading; a click before that would hit no link and
        // open no popup.
        if (!testwait::until([popups, at] { return popups->linkAt(at).has_value(); }))
            return nullptr;
        popups->click(at);
        return popups->linkPopup();
    }
    }
    return nullptr;
}

// A row's text must be one that its screen really shows, since the test also fails when the text
// is found nowhere.
void OutsideTextTest::everyScreenShowsOutsideTextAsWritten_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("text");
    QTest::newRow("workspace header, first name") << Header << FirstName;
    QTest::newRow("workspace header, second name") << Header << SecondName;
    QTest::newRow("save annotation dialog, source line") << SaveDialog << FirstName;
    QTest::newRow("comment dialog, document") << CommentBox << FirstName;
    QTest::newRow("delete question, subtype") << DeleteQuestion << Subtype;
    QTest::newRow("find bar, per-panel count") << FindCount << FirstName;
    QTest::newRow("find bar, second panel") << FindCount << SecondName;
    QTest::newRow("password question, file name") << PasswordQuestion << FirstName;
    QTest::newRow("outline, title") << Outline << OutlineTitle;
    QTest::newRow("outline, address tooltip") << Outline << OutlineAddress;
    QTest::newRow("clear dialog, first button") << ClearDialog << FirstName;
    QTest::newRow("clear dialog, second button") << ClearDialog << SecondName;
    QTest::newRow("colour dialog, first chip") << ColourDialog << FirstName;
    QTest::newRow("colour dialog, second chip") << ColourDialog << SecondName;
    QTest::newRow("annotation list, contents") << AnnotationList << Contents;
    QTest::newRow("note popup, author") << NotePopup << Author;
    QTest::newRow("note popup, contents") << NotePopup << Contents;
    QTest::newRow("link popup, address") << LinkPopup << OutlineAddress;
}

void OutsideTextTest::everyScreenShowsOutsideTextAsWritten()
{
    QFETCH(Screen, screen);
    QFETCH(QString, text);
    QWidget *root = show(screen);
    // Skips when the locked copy could not be made for lack of qpdf. With qpdf present, a missing
    // password question is a failure like that of any other screen.
    if (!root && screen == PasswordQuestion && !viewertest::qpdfAvailable())
        QSKIP("qpdf is needed to make a password-protected file");
    QVERIFY(root);
    bool seen = false;
    // Two checks work together. The first catches a single widget that interprets the text even if
    // another shows it properly; the second catches a screen that lacks it. A button holding
    // "Tom&&Jerry.pdf" passes the first, as its raw form does not contain the name, and satisfies
    // the second with what it draws.
    for (const Reading &r : readingsOf(root)) {
        // Wherever the text is held as written, it is also shown as written.
        QVERIFY2(!r.raw.contains(text) || r.shown.contains(text),
                 qPrintable(QStringLiteral("\"%1\" shows as \"%2\"").arg(r.raw, r.shown)));
        seen = seen || r.shown.contains(text);
    }
    QVERIFY2(seen, qPrintable(QStringLiteral("\"%1\" is not shown").arg(text)));
}

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included after it because
// a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(OutsideTextTest)
#include "outside_text_test.moc"
