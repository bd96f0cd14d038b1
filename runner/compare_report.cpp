/*
 * Turns a list of differences into the text the compare command prints, either translated lines
 * for people or one JSON document for scripts. Both forms take their totals from the same tally
 * and escape document text with the same JSON quoting. The JSON is assembled by hand from nested
 * helpers, each returning a complete value, so member order is the order of concatenation. Nothing
 * here keeps state or writes to a stream; the caller prints the result.
 */
#include "runner/compare_report.h"

#include "app/core/app_strings.h"
#include "app/core/ordered_json.h"
#include "platform/diff/difference_markups.h"

#include <QColor>

#include <cmath>

using tandrel::diff::Difference;
using tandrel::diff::DifferenceKind;
using tandrel::diff::DifferenceSide;

namespace compare_report {

namespace {

// Twelve significant digits in 'g' form drop trailing zeros and binary residue: 72.3456 becomes
// 72.35 and 72.0 becomes 72.
QByteArray number(double value)
{
    // Hundredths of a point are finer than any box the engine reports.
    const double rounded = std::round(value * 100) / 100;
    // Rounding a tiny negative such as -0.004 gives negative zero, which would print as "-0"; the
    // comparison catches it because -0.0 == 0.
    return QByteArray::number(rounded == 0 ? 0.0 : rounded, 'g', 12);
}

QByteArray rectJson(const QRectF &r)
{
    return '[' + number(r.x()) + ',' + number(r.y()) + ',' + number(r.width()) + ',' +
           number(r.height()) + ']';
}

const char *kindName(DifferenceKind kind)
{
    // These names are part of the output scripts read, so they are fixed and untranslated. With no
    // default label, a compiler that checks enum switches can point out a new kind; the return
    // below covers values outside the enum.
    switch (kind) {
    case DifferenceKind::Inserted:
        return "inserted";
    case DifferenceKind::Deleted:
        return "deleted";
    case DifferenceKind::Changed:
        return "changed";
    case DifferenceKind::ChangedArea:
        return "area";
    case DifferenceKind::FormatChanged:
        return "format";
    }
    return "changed";
}

// How a side's words are set: only a formatting change says it, null otherwise.
QByteArray formatJson(DifferenceKind kind, const DifferenceSide &side)
{
    if (kind != DifferenceKind::FormatChanged)
        return "null";
    const tandrel::pdf::TextFormat &f = side.format;
    // QColor::name() gives "#rrggbb" without alpha, so pure red is written as "#FF0000".
    return "{\"font\":" + OrderedJsonObject::quoted(f.font) +
           ",\"bold\":" + (f.bold ? "true" : "false") + ",\"size\":" + QByteArray::number(f.size) +
           ",\"color\":\"" + QColor(f.color).name().toUpper().toLatin1() + "\"}";
}

QByteArray sideJson(DifferenceKind kind, const DifferenceSide &side)
{
    // Pages are counted from 0 inside and from 1 in the output. Each box carries its own page
    // number, separate from the side's.
    QByteArray out = "{\"page\":" + QByteArray::number(side.page + 1) +
                     ",\"text\":" + OrderedJsonObject::quoted(side.text) +
                     ",\"at\":" + rectJson(side.at) + ",\"boxes\":[";
    for (qsizetype i = 0; i < side.boxes.size(); ++i) {
        if (i > 0)
            out += ',';
        out += "{\"page\":" + QByteArray::number(side.boxes[i].page + 1) +
               ",\"rect\":" + rectJson(side.boxes[i].rect) + '}';
    }
    return out + "],\"format\":" + formatJson(kind, side) + '}';
}

QByteArray documentJson(const Document &d)
{
    return "{\"file\":" + OrderedJsonObject::quoted(d.file) +
           ",\"pages\":" + QByteArray::number(d.pages) +
           ",\"words\":" + QByteArray::number(d.words) + '}';
}

const char *boolean(bool value)
{
    return value ? "true" : "false";
}

} // namespace

Counts count(const QVector<Difference> &differences)
{
    Counts counts;
    for (const Difference &d : differences) {
        // A kind without a case here would be missing from the total as well, since the total is
        // the sum of these counters.
        switch (d.kind) {
        case DifferenceKind::Inserted:
            ++counts.inserted;
            break;
        case DifferenceKind::Deleted:
            ++counts.deleted;
            break;
        case DifferenceKind::Changed:
            ++counts.changed;
            break;
        case DifferenceKind::ChangedArea:
            ++counts.areas;
            break;
        case DifferenceKind::FormatChanged:
            ++counts.formats;
            break;
        }
    }
    return counts;
}

QString quoted(const QString &words)
{
    // The quoting yields UTF-8 bytes, so they are decoded as UTF-8 to keep accented letters
    // intact.
    return QString::fromUtf8(OrderedJsonObject::quoted(words));
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("[%1,%2 %3×%4]")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

QString line(const Difference &d)
{
    // Both page numbers go into the line even for an insertion or a deletion, where only one
    // side's text is quoted.
    const int a = d.first.page + 1;
    const int b = d.second.page + 1;
    switch (d.kind) {
    case DifferenceKind::Inserted:
        return AppStrings::cliInsertedLine(a, b, quoted(d.second.text));
    case DifferenceKind::Deleted:
        return AppStrings::cliDeletedLine(a, b, quoted(d.first.text));
    case DifferenceKind::Changed:
        return AppStrings::cliChangedLine(a, b, quoted(d.first.text), quoted(d.second.text));
    case DifferenceKind::ChangedArea:
        return AppStrings::cliAreaLine(a, b, rectText(d.first.at), rectText(d.second.at));
    case DifferenceKind::FormatChanged:
        // One text is enough here, because a formatting change has the same words on both sides.
        return AppStrings::cliFormatLine(
            a, b, quoted(d.first.text),
            tandrel::diff::describeFormatChange(d.first.format, d.second.format));
    }
    return {};
}

QString summary(const Counts &c)
{
    // All six arguments are plain counts, so a swapped pair would still compile and mislabel the
    // numbers.
    return AppStrings::cliSummary(c.total(), c.changed, c.inserted, c.deleted, c.areas, c.formats);
}

QByteArray json(const Document &first, const Document &second, const Compared &compared,
                const QVector<Difference> &differences)
{
    QByteArray out =
        "{\"format\":\"tandrel-compare\",\"version\":1,\n\"first\":" + documentJson(first) +
        ",\n\"second\":" + documentJson(second) +
        ",\n\"compared\":{\"words\":" + boolean(compared.words) +
        ",\"areas\":" + boolean(compared.areas) + ",\"ocr\":" + boolean(compared.ocr) +
        "},\n\"differences\":[";
    for (qsizetype i = 0; i < differences.size(); ++i) {
        const Difference &d = differences[i];
        // The break comes before each entry, so two entries are parted by ",\n" and an empty list
        // stays "[]".
        out += i > 0 ? ",\n" : "\n";
        out += QByteArray("{\"kind\":\"") + kindName(d.kind) +
               "\",\"first\":" + sideJson(d.kind, d.first) +
               ",\"second\":" + sideJson(d.kind, d.second) + '}';
    }
    // Counted from the list just written, so the total matches the number of entries.
    const Counts c = count(differences);
    out += "],\n\"counts\":{\"total\":" + QByteArray::number(c.total()) +
           ",\"changed\":" + QByteArray::number(c.changed) +
           ",\"inserted\":" + QByteArray::number(c.inserted) +
           ",\"deleted\":" + QByteArray::number(c.deleted) +
           ",\"areas\":" + QByteArray::number(c.areas) +
           ",\"formats\":" + QByteArray::number(c.formats) + "}}\n";
    return out;
}

} // namespace compare_report
