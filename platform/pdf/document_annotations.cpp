/*
 * Reads, adds, changes and removes the annotations of a document's pages through MuPDF. The public
 * methods hand a lambda to the document's executor, so engine objects are touched on that one
 * thread; the Impl helpers and the local reader expect to be called from inside such a job. An
 * edit finds or creates the annotation, calls one engine wrapper, turns a reported failure into a
 * PdfError, and only then calls edited() for the page. Annotations are named to callers by page
 * and object number, and engine pointers stay within a single job. Coordinates and text are
 * converted on the way in and out, so callers deal in Qt types only.
 */
#include "platform/pdf/pdf_document_impl.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimeZone>
#include <QUuid>

#include <cmath>

namespace tandrel::pdf {

using namespace detail;

namespace {

// Capacity of the pointer buffer that listAnnotations() and findAnnotation() allocate on each call
// and pass to the engine wrapper as its limit.
constexpr int kMaxAnnotationsPerPage = 8192;

// A PDF date in local time with its offset, e.g. D:20240131142500+01'00'.
QByteArray pdfDateNow()
{
    // The digits are local wall time and the suffix says how far that is from UTC, so both must
    // come from the same QDateTime.
    const QDateTime now = QDateTime::currentDateTime();
    const int offsetMinutes = now.offsetFromUtc() / 60;
    QByteArray date = "D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    if (offsetMinutes == 0)
        return date + "Z";
    // The sign is written separately because dividing a negative offset would put a minus into
    // both parts. An offset of -210 minutes gives a = 210, then 3 and 30, hence -03'30'.
    const int a = std::abs(offsetMinutes);
    return date + (offsetMinutes < 0 ? "-" : "+") +
           QByteArray::number(a / 60).rightJustified(2, '0') + "'" +
           QByteArray::number(a % 60).rightJustified(2, '0') + "'";
}

// Each channel rounded from 0..255 and limited to it; alpha is not part of a PDF colour.
void toRgb(const QColor &color, float rgb[3])
{
    // An invalid colour becomes the default yellow: 255, 235, 59, which is about 1.0, 0.92, 0.23
    // after the division. Callers therefore need not check the colour before a request.
    const QColor c = color.isValid() ? color.toRgb() : QColor(0xFF, 0xEB, 0x3B);
    rgb[0] = float(std::clamp(c.red(), 0, 255)) / 255.0f;
    rgb[1] = float(std::clamp(c.green(), 0, 255)) / 255.0f;
    rgb[2] = float(std::clamp(c.blue(), 0, 255)) / 255.0f;
}

// The number of components decides the colour space: 1 is grey, 3 is RGB, 4 is CMYK. Any other
// count, including 0 for an annotation without a colour, gives an invalid QColor. Note that
// toRgb() would turn that invalid colour into the default yellow if it were written back.
QColor fromComponents(int n, const float *c)
{
    // Values from a file may lie outside 0..1, and QColor's float constructors reject or mishandle
    // those, so each is limited first: 1.2 becomes 1.0.
    auto unit = [](float v) { return std::clamp(double(v), 0.0, 1.0); };
    switch (n) {
    case 1:
        return QColor::fromRgbF(unit(c[0]), unit(c[0]), unit(c[0]));
    case 3:
        return QColor::fromRgbF(unit(c[0]), unit(c[1]), unit(c[2]));
    case 4:
        return QColor::fromCmykF(unit(c[0]), unit(c[1]), unit(c[2]), unit(c[3])).toRgb();
    default:
        return {};
    }
}

enum pdf_annot_type markupType(MarkupKind kind)
{
    // The switch has no default, so the compiler can warn when a new MarkupKind is not handled
    // here. Highlight leaves the switch and shares the final return with any value outside the
    // enum.
    switch (kind) {
    case MarkupKind::Underline:
        return PDF_ANNOT_UNDERLINE;
    case MarkupKind::StrikeOut:
        return PDF_ANNOT_STRIKE_OUT;
    case MarkupKind::Highlight:
        break;
    }
    return PDF_ANNOT_HIGHLIGHT;
}

} // namespace

// Builds the caller's view of one annotation in up to two engine reads: the fixed fields first,
// then the quads once their count is known. Text is copied into QStrings, and geometry goes
// through fromEngine() for this page, the counterpart of the toEngine() used when adding. Throws
// PdfError if either read fails.
AnnotationInfo PdfDocument::Impl::describe(int page, pdf_annot *annot)
{
    RawAnnotation raw;
    FzError err;
    readAnnotation(ctx, annot, &raw, err);
    throwIfFailed(err, "cannot read an annotation");
    AnnotationInfo info;
    info.page = page;
    info.objectNumber = raw.objectNumber;
    info.uniqueName = QString::fromUtf8(raw.uniqueName);
    info.subtype = QString::fromUtf8(raw.subtype);
    info.color = fromComponents(raw.colorComponents, raw.color);
    info.bounds = fromEngine(page, raw.bounds);
    info.contents = QString::fromUtf8(raw.contents);
    // A note written only as rich text is read as its plain text.
    if (info.contents.isEmpty() && raw.richText && *raw.richText)
        info.contents = plainTextFromRichText(QString::fromUtf8(raw.richText));
    info.author = QString::fromUtf8(raw.author);
    info.subject = QString::fromUtf8(raw.subject);
    info.modified = parsePdfDate(QString::fromUtf8(raw.modified));
    if (raw.quadCount > 0) {
        // Sized from the count just read, and the same count is passed to readQuads() as the
        // limit. With no quads, as for a text note, this block is skipped and info.quads stays
        // empty.
        std::vector<fz_quad> quads(size_t(raw.quadCount));
        readQuads(ctx, annot, quads.data(), raw.quadCount, err);
        throwIfFailed(err, "cannot read an annotation's quads");
        info.quads.reserve(raw.quadCount);
        for (const fz_quad &q : quads)
            info.quads.append(fromEngine(page, q));
    }
    return info;
}

QVector<AnnotationInfo> PdfDocument::Impl::listAnnotations(int page)
{
    PageState &state = pageState(page);
    std::vector<pdf_annot *> found(kMaxAnnotationsPerPage);
    FzError err;
    // The detail:: prefix is required: inside this member function the plain name would find
    // Impl::listAnnotations, which hides the free function.
    const int n =
        detail::listAnnotations(ctx, state.page.get(), found.data(), kMaxAnnotationsPerPage, err);
    throwIfFailed(err, "cannot list the annotations");
    QVector<AnnotationInfo> result;
    result.reserve(n);
    for (int i = 0; i < n; ++i)
        result.append(describe(page, found[size_t(i)]));
    return result;
}

// Looks an annotation up by object number with a linear scan and returns the first match. The
// pointer is borrowed, not owned by the caller, so use it within the same executor job and look it
// up again in the next one. It never returns null: no match throws, with the page counted from 1
// in the message, so page 0 is reported as page 1.
pdf_annot *PdfDocument::Impl::findAnnotation(int page, int objectNumber)
{
    PageState &state = pageState(page);
    std::vector<pdf_annot *> found(kMaxAnnotationsPerPage);
    FzError err;
    const int n =
        detail::listAnnotations(ctx, state.page.get(), found.data(), kMaxAnnotationsPerPage, err);
    throwIfFailed(err, "cannot list the annotations");
    for (int i = 0; i < n; ++i) {
        RawAnnotation raw;
        readAnnotation(ctx, found[size_t(i)], &raw, err);
        throwIfFailed(err, "cannot read an annotation");
        if (raw.objectNumber == objectNumber)
            return found[size_t(i)];
    }
    throw PdfError(QStringLiteral("no annotation %1 on page %2")
                       .arg(objectNumber)
                       .arg(page + 1)
                       .toStdString());
}

QVector<AnnotationInfo> PdfDocument::annotations(int page)
{
    return d->executor.call([&] { return d->listAnnotations(page); });
}

namespace {

// More than any page holds; a damaged page with more is checked on its first ones.
constexpr int kMaxEntries = 4096;

// Shared by the two entry readers, which differ only in the engine call they pass as `read`. That
// call fills two parallel arrays and returns how many slots it used. Each entry is the subtype,
// the unit separator U+001F and the contents, so "Text" with contents "Hi" becomes one string
// split by that character. The strings are copied here, while still on the executor's thread.
template <class Read> QStringList readEntries(Read read)
{
    std::vector<const char *> subtypes(kMaxEntries), contents(kMaxEntries);
    FzError err;
    const int n = read(subtypes.data(), contents.data(), err);
    throwIfFailed(err, "cannot read the page's annotations");
    QStringList entries;
    for (int i = 0; i < n; ++i)
        entries << QString::fromUtf8(subtypes[size_t(i)]) + QChar(0x1f) +
                       QString::fromUtf8(contents[size_t(i)]);
    return entries;
}

} // namespace

QStringList PdfDocument::annotationEntries(int page)
{
    return d->executor.call([&] {
        d->checkPage(page);
        // Works from the document and the page number instead of pageState(), so the range is
        // checked explicitly beforehand.
        return readEntries([&](const char **subtypes, const char **contents, FzError &err) {
            return readAnnotationEntries(d->ctx, d->doc.get(), page, subtypes, contents,
                                         kMaxEntries, err);
        });
    });
}

QStringList PdfDocument::annotationEntriesOfObject(int objectNumber)
{
    return d->executor.call([&] {
        return readEntries([&](const char **subtypes, const char **contents, FzError &err) {
            return readObjectAnnotationEntries(d->ctx, d->doc.get(), objectNumber, subtypes,
                                               contents, kMaxEntries, err);
        });
    });
}

int PdfDocument::pageObjectNumber(int page)
{
    return d->executor.call([&] {
        d->checkPage(page);
        FzError err;
        const int number = detail::pageObjectNumber(d->ctx, d->doc.get(), page, err);
        throwIfFailed(err, "cannot read the page");
        return number;
    });
}

int PdfDocument::checkNewestUpdate()
{
    return d->executor.call([&] {
        FzError err;
        const int count = loadNewestSection(d->ctx, d->doc.get(), err);
        throwIfFailed(err, "cannot read the saved update");
        return count;
    });
}

QVector<AnnotationInfo> PdfDocument::allAnnotations()
{
    // A few pages per turn: a page to draw waits for one turn at most, not the whole scan
    // (about 220 ms on a 1,600-page document whose every page holds links). A turn also ends
    // after a few milliseconds, since a damaged file can make one page cost a second: MuPDF
    // inflates a broken object stream again for every object it fails to take from it.
    constexpr int kPagesPerTurn = 32;
    // 20 ms. The time is checked after a page, not during it, so one slow page can exceed it.
    constexpr qint64 kTurnNanoseconds = 20'000'000;
    QVector<AnnotationInfo> all;
    for (int next = 0; next < d->pageCount;) {
        // Each pass is a separate job, which lets other callers' jobs run in between. `next` is
        // captured by reference and advanced inside the job; that works because call() waits for
        // the job to finish. With 100 quick pages the turns end at 32, 64, 96 and 100.
        all += d->executor.call([&] {
            // Most pages of a long document hold no markups; their page objects say so
            // without loading the pages.
            QVector<AnnotationInfo> some;
            QElapsedTimer turn;
            turn.start();
            const int end = std::min(d->pageCount, next + kPagesPerTurn);
            // The body runs before the limits are tested, so each turn handles at least one page
            // and the outer loop always advances.
            do {
                const int page = next++;
                FzError err;
                // A page already in d->pages is listed directly, without the count. In a do-while,
                // `continue` goes to the condition, so skipped pages also use up the turn's page
                // and time limits.
                if (d->pages.count(page) == 0 &&
                    countListedAnnotations(d->ctx, d->doc.get(), page, err) == 0)
                    continue;
                some += d->listAnnotations(page);
            } while (next < end && turn.nsecsElapsed() < kTurnNanoseconds);
            return some;
        });
    }
    return all;
}

AnnotationInfo PdfDocument::addMarkup(int page, MarkupKind kind, const QVector<Quad> &quads,
                                      const QColor &color, const QString &contents,
                                      const QString &author, const QString &subject,
                                      const QString &uniqueName)
{
    return d->executor.call([&] {
        Impl::PageState &state = d->pageState(page);
        if (quads.isEmpty())
            throw PdfError("a markup needs at least one quad");
        // Corners are converted one by one in the order of fz_quad's members: upper left, upper
        // right, lower left, lower right. Swapping the last two would twist the shape.
        std::vector<fz_quad> engineQuads;
        engineQuads.reserve(size_t(quads.size()));
        for (const Quad &q : quads)
            engineQuads.push_back({d->toEngine(page, q.ul), d->toEngine(page, q.ur),
                                   d->toEngine(page, q.ll), d->toEngine(page, q.lr)});
        // The request stores bare pointers into these byte arrays and into engineQuads. They must
        // stay named locals that live past createAnnotation(); a temporary in the assignments
        // below would leave a dangling pointer.
        const QByteArray contentsUtf8 = contents.toUtf8();
        const QByteArray authorUtf8 = author.toUtf8();
        const QByteArray subjectUtf8 = subject.toUtf8();
        const QByteArray nameUtf8 = uniqueName.isEmpty()
                                        ? QUuid::createUuid().toByteArray(QUuid::WithoutBraces)
                                        : uniqueName.toUtf8();
        const QByteArray date = pdfDateNow();
        NewAnnotation request;
        request.type = markupType(kind);
        // An empty subject leaves the request's own default in place, whereas addTextNote() always
        // passes a string, even an empty one.
        if (!subject.isEmpty())
            request.subject = subjectUtf8.constData();
        request.quads = engineQuads.data();
        request.quadCount = int(engineQuads.size());
        toRgb(color, request.rgb);
        request.contents = contentsUtf8.constData();
        request.author = authorUtf8.constData();
        request.uniqueName = nameUtf8.constData();
        request.modificationDate = date.constData();
        FzError err;
        // The handle takes the new annotation first and the error is checked next, so ownership is
        // settled before anything can throw. It also keeps the annotation alive for describe().
        AnnotHandle annot(d->ctx, createAnnotation(d->ctx, state.page.get(), &request, err));
        throwIfFailed(err, "cannot add the markup");
        d->edited(page);
        // Read back from the engine instead of echoing the arguments, so the caller gets the
        // object number and the values as stored.
        return d->describe(page, annot.get());
    });
}

AnnotationInfo PdfDocument::addTextNote(int page, QPointF at, const QString &contents,
                                        const QString &author, const QString &subject,
                                        const QColor &color, const QString &uniqueName)
{
    return d->executor.call([&] {
        Impl::PageState &state = d->pageState(page);
        const fz_point topLeft = d->toEngine(page, at);
        const QByteArray contentsUtf8 = contents.toUtf8();
        const QByteArray authorUtf8 = author.toUtf8();
        const QByteArray subjectUtf8 = subject.toUtf8();
        const QByteArray nameUtf8 = uniqueName.isEmpty()
                                        ? QUuid::createUuid().toByteArray(QUuid::WithoutBraces)
                                        : uniqueName.toUtf8();
        const QByteArray date = pdfDateNow();
        NewAnnotation request;
        request.type = PDF_ANNOT_TEXT;
        // The point is the icon's top-left corner, and y grows downwards in engine space. A note
        // at (100, 50) there covers (100, 50) to (120, 70).
        request.rect = fz_make_rect(topLeft.x, topLeft.y, topLeft.x + 20, topLeft.y + 20);
        toRgb(color, request.rgb);
        request.contents = contentsUtf8.constData();
        request.author = authorUtf8.constData();
        request.subject = subjectUtf8.constData();
        request.iconName = "Comment";
        request.uniqueName = nameUtf8.constData();
        request.modificationDate = date.constData();
        FzError err;
        AnnotHandle annot(d->ctx, createAnnotation(d->ctx, state.page.get(), &request, err));
        // Throws with a WriteProblem code and the engine's message in place of throwIfFailed(), so
        // callers can tell this failure apart by its code.
        if (err.failed)
            throw PdfError(tandrel::WriteProblem::CommentNotAdded, QString::fromUtf8(err.message));
        d->edited(page);
        return d->describe(page, annot.get());
    });
}

// Tells whether an existing annotation already matches a request. Page and author must be equal in
// both cases. A note is then compared by its contents, not its position; a markup by its kind and
// quads, not its contents. Colour, subject and unique name play no part.
bool describesSame(const AnnotationRequest &request, const AnnotationInfo &existing)
{
    if (existing.page != request.page || existing.author != request.author)
        return false;
    if (request.note)
        return existing.subtype == QLatin1String("Text") && existing.contents == request.contents;
    const char *subtype = request.kind == MarkupKind::StrikeOut   ? "StrikeOut"
                          : request.kind == MarkupKind::Underline ? "Underline"
                                                                  : "Highlight";
    // Equal counts are established here, so the loop below can index both lists with the same i.
    // Quads are compared pairwise, so the same ones in another order do not match.
    if (existing.subtype != QLatin1String(subtype) || existing.quads.size() != request.quads.size())
        return false;
    // Quads come back from the file rounded.
    constexpr double tolerance = 0.5;
    // The limit applies to each axis separately and is exclusive: 100.0 and 100.3 match, 100.0 and
    // 100.5 do not.
    const auto near = [](QPointF a, QPointF b) {
        return std::abs(a.x() - b.x()) < tolerance && std::abs(a.y() - b.y()) < tolerance;
    };
    for (qsizetype i = 0; i < request.quads.size(); ++i) {
        const Quad &a = request.quads[i];
        const Quad &b = existing.quads[i];
        if (!near(a.ul, b.ul) || !near(a.ur, b.ur) || !near(a.ll, b.ll) || !near(a.lr, b.lr))
            return false;
    }
    return true;
}

// Chooses by request.note which fields count: a note uses `at` and ignores kind and quads, a
// markup does the reverse.
AnnotationInfo PdfDocument::add(const AnnotationRequest &request)
{
    if (request.note)
        return addTextNote(request.page, request.at, request.contents, request.author,
                           request.subject, request.color, request.uniqueName);
    return addMarkup(request.page, request.kind, request.quads, request.color, request.contents,
                     request.author, request.subject, request.uniqueName);
}

void PdfDocument::setColor(int page, int objectNumber, const QColor &color)
{
    d->executor.call([&] {
        // The lookup and the change share one job, so no other job can remove the annotation
        // between them. setContents() and remove() rely on the same.
        pdf_annot *annot = d->findAnnotation(page, objectNumber);
        float rgb[3];
        toRgb(color, rgb);
        const QByteArray date = pdfDateNow();
        FzError err;
        recolorAnnotation(d->ctx, annot, rgb, date.constData(), err);
        throwIfFailed(err, "cannot change the colour");
        d->edited(page);
    });
}

void PdfDocument::setContents(int page, int objectNumber, const QString &contents)
{
    d->executor.call([&] {
        pdf_annot *annot = d->findAnnotation(page, objectNumber);
        const QByteArray utf8 = contents.toUtf8();
        const QByteArray date = pdfDateNow();
        FzError err;
        rewriteContents(d->ctx, annot, utf8.constData(), date.constData(), err);
        throwIfFailed(err, "cannot change the text");
        d->edited(page);
    });
}

void PdfDocument::remove(int page, int objectNumber)
{
    d->executor.call([&] {
        pdf_annot *annot = d->findAnnotation(page, objectNumber);
        FzError err;
        // After this call `annot` must not be used again; only the page is needed for edited().
        deleteAnnotation(d->ctx, d->pageState(page).page.get(), annot, err);
        throwIfFailed(err, "cannot remove the annotation");
        d->edited(page);
    });
}

} // namespace tandrel::pdf
