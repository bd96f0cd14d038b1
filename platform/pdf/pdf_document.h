// The PDF engine's public face: one open document, its pages, text, annotations and saving.
// Nothing here exposes MuPDF; every engine object stays inside the library.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QVector>

#include "platform/common/file_reader.h"
#include "platform/common/saved_file.h"
#include "platform/common/write_problem.h"
#include "platform/pdf/text_format.h"

#include <atomic>
#include <memory>
#include <stdexcept>

namespace tandrel::pdf {

// A failure with a readable text, e.g. "the document is password-protected". Failures to open
// a document or to write a change carry their reason, so that the application can show its
// own text for it, and a detail (the engine's or the system's message).
class PdfError : public std::runtime_error
{
public:
    using runtime_error::runtime_error;
    PdfError(tandrel::LoadProblem problem, const QString &detail)
        : runtime_error(tandrel::loadProblemText(problem)), problem_(problem), detail_(detail)
    {}
    // A change that could not be written; the detail (the engine's or the system's message)
    // follows the reason's text.
    PdfError(tandrel::WriteProblem problem, const QString &detail = {})
        : runtime_error(detail.isEmpty() ? std::string(tandrel::writeProblemText(problem))
                                         : std::string(tandrel::writeProblemText(problem)) + ": " +
                                               detail.toStdString()),
          writeProblem_(problem), detail_(detail)
    {}
    tandrel::LoadProblem problem() const { return problem_; }
    tandrel::WriteProblem writeProblem() const { return writeProblem_; }
    QString detail() const { return detail_; }

private:
    tandrel::LoadProblem problem_ = tandrel::LoadProblem::Other;
    tandrel::WriteProblem writeProblem_ = tandrel::WriteProblem::None;
    QString detail_;
};

// Page points, origin top-left of the visible (cropped, rotated) page, y down.
struct Quad
{
    QPointF ul, ur, ll, lr;
};

enum class MarkupKind { Highlight, Underline, StrikeOut };

struct AnnotationInfo
{
    int page = 0;         // 0-based
    int objectNumber = 0; // identity within one document version
    QString uniqueName;   // /NM, may be empty
    QString subtype;      // PDF subtype name: "Highlight", "Underline", "StrikeOut", "Text", ...
    QColor color;         // /C (invalid if none)
    QRectF bounds;        // page points, as displayed
    QString contents;     // /Contents
    QString author;       // /T
    QString subject;      // /Subj
    QDateTime modified;   // /M (invalid if none or unreadable)
    QVector<Quad> quads;  // markups only
};

// A link on a page: an internal one names a target page (and maybe a point on it), an external
// one an address. Links that lead nowhere (a broken destination, an action we never run) have
// neither.
struct PageLink
{
    QRectF bounds;       // page points, as displayed
    int targetPage = -1; // 0-based; -1 for none
    QPointF targetPoint; // page points on the target page, when hasTargetPoint
    bool hasTargetPoint = false;
    QString uri; // the address of an external link
    bool isInternal() const { return targetPage >= 0; }
};

// One entry of the document's outline (bookmarks), with its children.
struct OutlineEntry
{
    QString title;
    int targetPage = -1; // 0-based; -1 when the entry leads to no page of the document
    QPointF targetPoint;
    bool hasTargetPoint = false;
    QString uri; // an external address, if that is where it leads
    bool open = false;
    QVector<OutlineEntry> children;
};

// One match of a find: its page and one rectangle per line it covers, in page points.
struct FindHit
{
    int page = 0; // 0-based
    QVector<QRectF> rects;
};

class TextMatcher;

// A word as read for comparing documents: blank-delimited, with a word hyphenated at a line's
// end joined again, ligatures spelled out and the text in Unicode composed form (NFC).
struct PageWord
{
    QString text;
    QRectF box;        // page points, as displayed
    QRectF tail;       // the part on the next line of a word joined over a line break; else empty
    TextFormat format; // of its first character
    // Read from the page's picture (OCR) rather than its text layer; such a word has no format.
    bool fromImage = false;
};

// A markup over quads, or a comment note at a point, before it is added to a document.
struct AnnotationRequest
{
    int page = 0;      // 0-based
    bool note = false; // a Text note at `at` instead of a markup over `quads`
    MarkupKind kind = MarkupKind::Highlight;
    QVector<Quad> quads;
    QPointF at; // the note's top-left corner, page points as displayed
    QColor color;
    QString contents;
    QString author;
    QString subject; // /Subj; none when empty
    // /NM; a new one when empty. An annotation taken out and brought back keeps its own, so
    // that whoever still knows it by that name (the other panel's edits of the same file)
    // finds it again.
    QString uniqueName;
};

// Whether `existing` is what `request` adds: the same page, kind and author, and the same quads
// (a markup) or text (a note). Tells what was added before by the same requests.
bool describesSame(const AnnotationRequest &request, const AnnotationInfo &existing);

struct TextSelection
{
    QString text;
    QVector<Quad> quads;
};

// A recorded page (or its annotation layer). Immutable once built; rendering it is safe on
// any thread, concurrently.
class DisplayList
{
public:
    struct Impl;
    explicit DisplayList(std::unique_ptr<Impl> impl);
    ~DisplayList();
    DisplayList(const DisplayList &) = delete;
    DisplayList &operator=(const DisplayList &) = delete;

    // Draws into `target` (QImage::Format_ARGB32_Premultiplied, or Format_Grayscale8, which
    // is drawn over as it is: fill it first) with `pageToImage` mapping page points to image
    // pixels (scale and tile offset). Returns false when aborted or when the target has
    // another format.
    bool render(QImage &target, const QTransform &pageToImage,
                const std::atomic<bool> *abort = nullptr) const;

    // Page points covered by what the list draws.
    QRectF bounds() const;

    // The resolution of a scanned page: pixels per point of the image drawn over most of the
    // page (at least half of `pageArea`, in square points), or 0 when no image covers that much.
    double scanPixelsPerPoint(double pageArea) const;

private:
    std::unique_ptr<Impl> d;
};

// One open document. Every member may be called from any thread; calls are serialised on the
// document's own executor (one thread per document), which owns every engine object of it.
class PdfDocument
{
public:
    struct Impl;
    explicit PdfDocument(std::unique_ptr<Impl> impl); // use open() / openFile()
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    // Throws PdfError. JavaScript is never enabled. A document that needs a password opens
    // only with its user or owner password; without one, or with a wrong one, it fails with
    // LoadProblem::PasswordProtected. The password is used for opening only and not kept.
    static std::shared_ptr<PdfDocument> open(const QByteArray &bytes, const QString &password = {});
    // Reads the bytes first (the engine never opens by path). Throws PdfError.
    static std::shared_ptr<PdfDocument> openFile(const QString &path, const QString &password = {});

    QByteArray bytes() const; // the bytes it was opened from
    int pageCount() const;
    // Points, after /Rotate and CropBox. Page 1's box is read at open; any other is read when
    // first asked for (16 at a time). Empty size for a bad index. Like every call that needs
    // the document's thread, it throws PdfError once the document was closed.
    QSizeF pageSize(int page) const;
    // Every page's size, read a few pages per turn of the document's thread, so that other
    // calls (a page to draw) wait for one such turn at most.
    QVector<QSizeF> pageSizes() const;
    // Takes what was read already of `earlier`, a document whose pages this one has unchanged
    // (this is its incremental save): its page boxes and the words read from its pages'
    // pictures (setImageWords). Nothing when the page counts differ.
    void adoptReadPages(const PdfDocument &earlier);

    // Stops all work for this document at once: queued calls are dropped, a page being read
    // or recorded aborts, and every later call throws PdfError ("the document was closed").
    // Display lists already handed out stay valid. Any thread; never waits.
    void close();
    bool isClosed() const;

    // The page contents without annotations; built once, kept. Throws PdfError on a bad page.
    // Returns null as soon as *abort turns true while it waits for the document's thread.
    std::shared_ptr<const DisplayList> contentsList(int page,
                                                    const std::atomic<bool> *abort = nullptr);
    // A digest of what the page's contents draw (contents streams, resources, boxes): two pages
    // with the same digest, in this document or another, draw the same contents. Empty when
    // the page has none to trust (it cannot be read this way), or when *abort turned true.
    // Shared objects (fonts, images) are read once per document. Throws PdfError on a bad page.
    QByteArray contentsDigest(int page, const std::atomic<bool> *abort = nullptr);
    // The annotations of the page; rebuilt after an edit on that page.
    std::shared_ptr<const DisplayList> annotationList(int page,
                                                      const std::atomic<bool> *abort = nullptr);
    // Bumps on every edit of that page.
    int annotationRevision(int page) const;

    TextSelection selectText(int page, QPointF from, QPointF to);
    TextSelection selectWord(int page, QPointF at);
    QString pageText(int page);
    // The matches on pages first..first+count-1 (clamped to the document), in page and reading
    // order, read in one turn of the document's thread. Stops at the next page once *abort
    // turns true and returns what was found so far. Throws PdfError.
    QVector<FindHit> findText(const TextMatcher &matcher, int first, int count,
                              const std::atomic<bool> *abort = nullptr);
    // The page's words in reading order. Throws PdfError on a bad page or a closed document.
    // Leaves the pages kept for drawing as they are, so that reading every page of a long
    // document does not push the shown pages out.
    QVector<PageWord> pageWords(int page);

    // Words read from the page's picture (OCR), for a page whose own text has no words: from
    // then on the page's text queries (selectText, selectWord, pageText, findText, pageWords)
    // answer from them, each word's box shared evenly among its letters. A page with its own
    // words keeps them. Kept in memory only, never saved into the file; replaces what was
    // handed for the page before (an empty list: a page read and found blank). Throws PdfError
    // on a bad page or a closed document.
    void setImageWords(int page, QVector<PageWord> words);
    // The page has no words of its own and none were handed with setImageWords(): only its
    // picture can tell what it says. Throws PdfError as pageWords() does.
    bool wantsImageWords(int page);

    // Drops what the engine keeps parsed of the file and nothing uses now (reading every page
    // of a 1,600-page book leaves about 100 MiB of it), when the document has no edit and was
    // not repaired; the engine reads it again when needed. For after reading every page, as a
    // comparison does. Returns whether it dropped anything. Throws PdfError once closed.
    bool dropParsedObjects();

    // Markups and notes, not links, popups or form widgets.
    QVector<AnnotationInfo> annotations(int page);
    // Page order, then file order. Read a few pages per turn of the document's thread.
    QVector<AnnotationInfo> allAnnotations();
    // Every annotation dictionary the page's /Annots names, links and popups too, as
    // "Subtype<U+001F>Contents" in file order; read without loading the page, so cheap on a
    // document just opened. For checking written bytes against the document they came from.
    QStringList annotationEntries(int page);
    // The same for the page dictionary with this object number (as pageObjectNumber() of the
    // document the bytes were saved from gives it), without walking the page tree: an
    // incremental save keeps every object number.
    QStringList annotationEntriesOfObject(int objectNumber);
    int pageObjectNumber(int page);
    // Reads every object of the last update appended to the file; throws PdfError when one
    // cannot be read. Returns how many there are.
    int checkNewestUpdate();

    // Throws PdfError when quads is empty or the page does not exist.
    AnnotationInfo addMarkup(int page, MarkupKind kind, const QVector<Quad> &quads,
                             const QColor &color, const QString &contents, const QString &author,
                             const QString &subject = {}, const QString &uniqueName = {});
    // The comment note: a Text annotation with Name "Comment", /T, /Subj, /M and /C.
    // `uniqueName`: its /NM, a new one when empty.
    AnnotationInfo addTextNote(int page, QPointF at, const QString &contents, const QString &author,
                               const QString &subject, const QColor &color,
                               const QString &uniqueName = {});
    // The markup or note the request describes (addMarkup or addTextNote). Throws PdfError.
    AnnotationInfo add(const AnnotationRequest &request);
    // These throw PdfError when no such annotation exists on the page.
    void setColor(int page, int objectNumber, const QColor &color);
    void setContents(int page, int objectNumber, const QString &contents);
    void remove(int page, int objectNumber);

    // Links of the page (document_navigation.cpp). Throws PdfError on a bad page.
    QVector<PageLink> links(int page);
    // The outline, empty when the document has none.
    QVector<OutlineEntry> outline();

    // Incremental save (full rewrite when the file was repaired) to bytes: the bytes the
    // document was opened from with one update holding every edit since. The document stays
    // as it was, so it can be edited and saved again (after a failed save too); each save
    // writes the original bytes with the update of all edits so far. The update is read back
    // from the returned bytes (its cross-reference and every object it lists, compared with
    // the document's; an encrypted file's objects only read) before they are returned.
    // The file comes in its two pieces, the original shared with the document, not copied
    // (a full rewrite: all of it in `base`).
    SavedFile saveFile();
    // The same file in one array.
    QByteArray save();
    bool wasRepaired() const;
    // Problems the engine reported and repaired by itself while this document was used.
    QStringList warnings() const;

private:
    std::unique_ptr<Impl> d;
};

// A PDF date ("D:20240131142500+01'00'", parts from the year on optional) as a point in time;
// invalid when it cannot be read.
QDateTime parsePdfDate(const QString &date);
// The plain text of a rich-text string (/RC, XHTML): tags dropped, paragraphs and breaks as
// line breaks, entities decoded.
QString plainTextFromRichText(const QString &richText);

// Root context and locks; idempotent. Called once at start-up by the runner; open() calls it too.
void initEngine();

} // namespace tandrel::pdf
