// Links, the outline, and the readers of PDF dates and rich text that notes carry.
#include "platform/pdf/pdf_document_impl.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace tandrel::pdf {

using namespace detail;

namespace {

// The engine calls of this file, each inside its own fz_try with nothing that has a destructor.

fz_link *loadLinks(fz_context *ctx, pdf_page *page, FzError &err) noexcept
{
    fz_link *links = nullptr;
    fz_try(ctx) links = fz_load_links(ctx, &page->super);
    fz_catch(ctx)
    {
        err.capture(ctx);
        return nullptr;
    }
    return links;
}

fz_outline *loadOutline(fz_context *ctx, pdf_document *doc, FzError &err) noexcept
{
    fz_outline *outline = nullptr;
    fz_try(ctx) outline = fz_load_outline(ctx, &doc->super);
    fz_catch(ctx)
    {
        err.capture(ctx);
        return nullptr;
    }
    return outline;
}

// Resolves an internal link (explicit or named destination). `page` -1 when it leads nowhere.
struct Destination
{
    int page = -1;
    float x = NAN, y = NAN;
};

Destination resolve(fz_context *ctx, pdf_document *doc, const char *uri) noexcept
{
    Destination d;
    fz_try(ctx)
    {
        const fz_link_dest dest = fz_resolve_link_dest(ctx, &doc->super, uri);
        d.page = fz_page_number_from_location(ctx, &doc->super, dest.loc);
        d.x = dest.x;
        d.y = dest.y;
    }
    fz_catch(ctx) d.page = -1;
    return d;
}

int isExternal(fz_context *ctx, const char *uri) noexcept
{
    int external = 0;
    fz_try(ctx) external = fz_is_external_link(ctx, uri);
    fz_catch(ctx) external = 0;
    return external;
}

void dropLinks(fz_context *ctx, fz_link *links)
{
    fz_drop_link(ctx, links);
}

void dropOutline(fz_context *ctx, fz_outline *outline)
{
    fz_drop_outline(ctx, outline);
}

using LinksHandle = FzHandle<fz_link, dropLinks>;
using OutlineHandle = FzHandle<fz_outline, dropOutline>;

// Outlines of damaged files can loop or nest without end; this is deeper than any real one.
constexpr int kMaxOutlineDepth = 32;
constexpr int kMaxOutlineEntries = 100000;

} // namespace

namespace {

// Where an address leads: fills the page and point (internal) or the address (external).
template <typename Target>
void describeTarget(PdfDocument::Impl &d, const char *uri, int pageCount, Target &target)
{
    if (!uri || !*uri)
        return;
    if (isExternal(d.ctx, uri)) {
        target.uri = QString::fromUtf8(uri);
        return;
    }
    const Destination dest = resolve(d.ctx, d.doc.get(), uri);
    if (dest.page < 0 || dest.page >= pageCount)
        return;
    target.targetPage = dest.page;
    // A destination names x, y, both or neither (fit the page); a missing one is NaN. Only a
    // named height moves the view below the page's top.
    if (std::isfinite(dest.y)) {
        const QPointF p =
            d.fromEngine(dest.page, fz_make_point(std::isfinite(dest.x) ? dest.x : 0, dest.y));
        target.targetPoint = QPointF(std::isfinite(dest.x) ? p.x() : 0.0, p.y());
        target.hasTargetPoint = true;
    }
}

void readOutline(PdfDocument::Impl &d, fz_outline *node, int depth, int &budget,
                 QVector<OutlineEntry> &out)
{
    for (; node && budget > 0; node = node->next) {
        --budget;
        OutlineEntry entry;
        entry.title = QString::fromUtf8(node->title).simplified();
        entry.open = node->is_open != 0;
        describeTarget(d, node->uri, d.pageCount, entry);
        if (node->down && depth + 1 < kMaxOutlineDepth)
            readOutline(d, node->down, depth + 1, budget, entry.children);
        out.append(std::move(entry));
    }
}

} // namespace

QVector<PageLink> PdfDocument::links(int page)
{
    return d->executor.call([&] {
        Impl::PageState &state = d->pageState(page);
        FzError err;
        LinksHandle links(d->ctx, loadLinks(d->ctx, state.page.get(), err));
        throwIfFailed(err, "cannot read the page's links");
        QVector<PageLink> result;
        for (fz_link *link = links.get(); link; link = link->next) {
            PageLink out;
            out.bounds = d->fromEngine(page, link->rect);
            if (out.bounds.isEmpty())
                continue;
            describeTarget(*d, link->uri, d->pageCount, out);
            result.append(std::move(out));
        }
        return result;
    });
}

QVector<OutlineEntry> PdfDocument::outline()
{
    return d->executor.call([&] {
        FzError err;
        OutlineHandle outline(d->ctx, loadOutline(d->ctx, d->doc.get(), err));
        // A broken outline is no reason to refuse the document: it has none then.
        if (err.failed) {
            d->messages.add("outline not read", err.message);
            return QVector<OutlineEntry>();
        }
        QVector<OutlineEntry> entries;
        int budget = kMaxOutlineEntries;
        readOutline(*d, outline.get(), 0, budget, entries);
        return entries;
    });
}

QDateTime parsePdfDate(const QString &date)
{
    // D:YYYYMMDDHHmmSSOHH'mm' with everything after the year optional; O is +, - or Z.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?:D:)?(\d{4})(\d{2})?(\d{2})?(\d{2})?(\d{2})?(\d{2})?(?:([+\-Zz])(\d{2})?'?(\d{2})?'?)?)"));
    const QRegularExpressionMatch m = pattern.match(date.trimmed());
    if (!m.hasMatch())
        return {};
    auto part = [&m](int i, int fallback) {
        return m.captured(i).isEmpty() ? fallback : m.captured(i).toInt();
    };
    const QDate day(part(1, 0), part(2, 1), part(3, 1));
    const QTime time(part(4, 0), part(5, 0), part(6, 0));
    if (!day.isValid() || !time.isValid())
        return {};
    const QString sign = m.captured(7);
    if (sign.isEmpty())
        return QDateTime(day, time); // no zone given: local time, as readers assume
    int offset = (part(8, 0) * 60 + part(9, 0)) * 60;
    if (sign == QLatin1String("-"))
        offset = -offset;
    if (sign.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0)
        offset = 0;
    return QDateTime(day, time, QTimeZone(offset));
}

QString plainTextFromRichText(const QString &richText)
{
    QString text = richText;
    static const QRegularExpression breaks(QStringLiteral(R"(<\s*(br|/p|/div)\b[^>]*>)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral(R"(<[^>]*>)"));
    static const QRegularExpression numeric(QStringLiteral(R"(&#(x[0-9A-Fa-f]+|\d+);)"));
    text.replace(breaks, QStringLiteral("\n"));
    text.remove(tags);
    QString decoded;
    qsizetype last = 0;
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        decoded += text.mid(last, m.capturedStart() - last);
        const QString code = m.captured(1);
        bool ok = false;
        const uint value =
            code.startsWith(QLatin1Char('x')) ? code.mid(1).toUInt(&ok, 16) : code.toUInt(&ok, 10);
        const char32_t c = char32_t(value);
        if (ok && value > 0 && value <= 0x10FFFF)
            decoded += QString::fromUcs4(&c, 1);
        last = m.capturedEnd();
    }
    decoded += text.mid(last);
    decoded.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    // Lines as written, without the blank ones the markup leaves around them.
    QStringList lines = decoded.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.simplified();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    return lines.join(QLatin1Char('\n'));
}

} // namespace tandrel::pdf
