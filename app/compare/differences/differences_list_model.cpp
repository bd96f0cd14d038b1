/*
 * Presents a comparison result as a flat list with one row per difference, each with a two-line
 * text, a tooltip, a coloured mark and roles for its kind, pages and words. setResult() takes a
 * new result and either appends rows or resets the model; recount() then derives the kind of each
 * row and the number of rows per kind. data(), rowCount() and summary() read these derived values
 * next to the result, so `kinds_` must stay parallel to `result_->differences`, and the two may
 * change only together, between the begin and end calls of the model.
 */
#include "app/compare/differences/differences_list_model.h"

#include "app/compare/differences/workspace_differences.h"
#include "app/core/app_strings.h"
#include "platform/diff/page_runs.h"
#include "platform/toolkit/plain_text.h"

#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSet>

using tandrel::diff::ComparisonResult;
using tandrel::diff::Difference;
using tandrel::diff::DifferenceBox;
using tandrel::diff::DifferenceKind;

namespace {
constexpr int MarkSize = 12;
constexpr QRgb OtherColor = 0xFF2196F3;

// Two differences count as the same row when kind, page and place agree on both sides. Their texts
// and formats are not compared.
bool sameDifference(const Difference &a, const Difference &b)
{
    return a.kind == b.kind && a.first.page == b.first.page && a.first.at == b.first.at &&
           a.second.page == b.second.page && a.second.at == b.second.at;
}

// Whether some of the words lie on a page that has no counterpart in the other document: the
// words of a removed page may come with a few words of the pages around it.
bool onUnmatchedPage(const QVector<DifferenceBox> &boxes, const QVector<int> &pageMap)
{
    return !tandrel::diff::unmatchedPages(boxes, pageMap).isEmpty();
}

// "63–65" or "63": a run of whole pages, 1-based.
QString pageRange(const tandrel::diff::PageSpan &span)
{
    // Spans count pages from 0 and include both ends: from 62 to 64 becomes "63–65", and from 62
    // to 62 becomes "63".
    return span.from == span.to
               ? QString::number(span.from + 1)
               : QString::number(span.from + 1) + QChar(0x2013) + QString::number(span.to + 1);
}

} // namespace

DifferencesListModel::DifferencesListModel(QObject *parent) : QAbstractListModel(parent) {}

// The kind of a row is finer than the kind of its difference: deleted or inserted words become a
// removed or inserted page when some of them lie on a page without a counterpart. Deleted words
// are looked up on the first side, inserted ones on the second, each with the map that starts from
// that side. The answer thus depends on the page maps as well as on the difference, which is why
// setResult() compares the maps before it keeps rows.
DifferencesListModel::RowKind DifferencesListModel::rowKind(const Difference &d,
                                                            const ComparisonResult &result)
{
    switch (d.kind) {
    case DifferenceKind::Changed:
        return RowKind::Changed;
    case DifferenceKind::Deleted:
        return onUnmatchedPage(d.first.boxes, result.firstToSecondPage) ? RowKind::PageRemoved
                                                                        : RowKind::Deleted;
    case DifferenceKind::Inserted:
        return onUnmatchedPage(d.second.boxes, result.secondToFirstPage) ? RowKind::PageInserted
                                                                         : RowKind::Inserted;
    case DifferenceKind::ChangedArea:
        return RowKind::ChangedArea;
    case DifferenceKind::FormatChanged:
        return RowKind::FormatChanged;
    default:
        return RowKind::Other;
    }
}

QString DifferencesListModel::kindText(RowKind kind)
{
    switch (kind) {
    case RowKind::Changed:
        return AppStrings::differenceChanged();
    case RowKind::Inserted:
        return AppStrings::differenceInserted();
    case RowKind::Deleted:
        return AppStrings::differenceDeleted();
    case RowKind::PageInserted:
        return AppStrings::differencePageInserted();
    case RowKind::PageRemoved:
        return AppStrings::differencePageRemoved();
    case RowKind::ChangedArea:
        return AppStrings::differenceChangedArea();
    case RowKind::FormatChanged:
        return AppStrings::differenceFormatChanged();
    default:
        return AppStrings::differenceOther();
    }
}

// Page rows share the colour of inserted or deleted words, and format changes that of changed
// words. The colour is rebuilt from red, green and blue alone, so the mark is opaque whatever
// alpha the tint carries.
QColor DifferencesListModel::kindColor(RowKind kind)
{
    QRgb rgb = OtherColor;
    switch (kind) {
    case RowKind::Changed:
    case RowKind::FormatChanged:
        rgb = WorkspaceDifferences::ChangedTint;
        break;
    case RowKind::Inserted:
    case RowKind::PageInserted:
        rgb = WorkspaceDifferences::InsertedTint;
        break;
    case RowKind::Deleted:
    case RowKind::PageRemoved:
        rgb = WorkspaceDifferences::DeletedTint;
        break;
    case RowKind::ChangedArea:
        rgb = WorkspaceDifferences::AreaOutline;
        break;
    default:
        break;
    }
    return QColor::fromRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Lists just the aspects that differ, in the fixed order font, weight, size, colour, joined by
// commas. Any other kind of difference gives an empty string. Sizes are written in the default
// locale, and colours as upper-case hex without alpha, so 0xFFCC0000 reads "#CC0000".
QString DifferencesListModel::formatChange(const Difference &d)
{
    if (d.kind != DifferenceKind::FormatChanged)
        return {};
    const tandrel::pdf::TextFormat &was = d.first.format, &now = d.second.format;
    const tandrel::diff::FormatAspects aspects = tandrel::diff::formatAspects(was, now);
    const auto weight = [](bool bold) {
        return bold ? AppStrings::formatBold() : AppStrings::formatRegular();
    };
    const auto color = [](QRgb rgb) { return QColor(rgb).name().toUpper(); };
    QStringList parts;
    if (aspects.font)
        parts.append(AppStrings::formatFontChange(was.font, now.font));
    if (aspects.weight)
        parts.append(AppStrings::formatWeightChange(weight(was.bold), weight(now.bold)));
    if (aspects.size)
        parts.append(AppStrings::formatSizeChange(QLocale().toString(was.size),
                                                  QLocale().toString(now.size)));
    if (aspects.color)
        parts.append(AppStrings::formatColorChange(color(was.color), color(now.color)));
    return parts.join(QStringLiteral(", "));
}

QString DifferencesListModel::shortened(const QString &text, int length)
{
    // simplified() also turns line breaks into single spaces. The row text relies on that, since a
    // break inside the words would add a third line.
    QString flat = text.simplified();
    if (flat.size() <= length)
        return flat;
    // One character is kept back for the ellipsis, and a space at the cut is dropped. With length
    // 8, "annual report" is cut to "annual " and becomes "annual…"; a text of exactly 8 characters
    // is returned whole.
    return flat.left(length - 1).trimmed() + QChar(0x2026);
}

// Takes a new result, or null to empty the list. Rows already shown survive only if the new result
// has the same page maps and begins with the same differences; otherwise, and for the first
// result, the model is reset and views lose their selection and place.
void DifferencesListModel::setResult(std::shared_ptr<const ComparisonResult> result)
{
    if (result == result_)
        return;
    const int before = rowCount();
    // A longer list that starts with the rows shown keeps them (and the view's place).
    bool appended = result_ && result && result->differences.size() >= before &&
                    result->firstToSecondPage == result_->firstToSecondPage &&
                    result->secondToFirstPage == result_->secondToFirstPage;
    // Stops at the first row that differs. The size test above guarantees that the new list has at
    // least `before` entries to index.
    for (int i = 0; appended && i < before; ++i)
        appended = sameDifference(result_->differences[i], result->differences[i]);
    if (appended) {
        const int after = int(result->differences.size());
        // With 3 rows shown and 5 in the new result, rows 3 to 4 are announced. With equal counts
        // there is nothing to insert, and the range would end before it starts, so the result is
        // exchanged without the begin and end calls.
        if (after > before)
            beginInsertRows(QModelIndex(), before, after - 1);
        // rowCount() reads `kinds_`, so the result and the recount both have to fall between
        // beginInsertRows() and endInsertRows(), where Qt expects the count to change.
        result_ = std::move(result);
        recount();
        if (after > before)
            endInsertRows();
        return;
    }
    beginResetModel();
    result_ = std::move(result);
    recount();
    endResetModel();
}

void DifferencesListModel::recount()
{
    // Clearing comes before the null test, so that a null result leaves no rows and all counts at
    // zero.
    kinds_.clear();
    counts_.fill(0);
    if (!result_)
        return;
    kinds_.reserve(result_->differences.size());
    // One row, one difference: a run of removed pages is one row that names its pages, so the
    // chip, the list, the summary and F3 count alike.
    for (const Difference &d : result_->differences) {
        const RowKind kind = rowKind(d, *result_);
        kinds_.append(kind);
        // The enum value is the index, here and for `icons_`, so a new RowKind needs a slot in
        // both.
        ++counts_[size_t(kind)];
    }
}

// The whole pages that a page row stands for, without the neighbouring pages its words may touch.
// Other kinds give an empty span, which callers test for. It reads `result_` unchecked and so may
// be called only for an existing row.
tandrel::diff::PageSpan DifferencesListModel::pagesOf(const Difference &d, RowKind kind) const
{
    if (kind == RowKind::PageRemoved)
        return tandrel::diff::unmatchedPages(d.first.boxes, result_->firstToSecondPage);
    if (kind == RowKind::PageInserted)
        return tandrel::diff::unmatchedPages(d.second.boxes, result_->secondToFirstPage);
    return {};
}

int DifferencesListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(kinds_.size());
}

DifferencesListModel::RowKind DifferencesListModel::kindAt(int row) const
{
    // A row out of range gives Other instead of failing.
    return row >= 0 && row < kinds_.size() ? kinds_[row] : RowKind::Other;
}

QVariant DifferencesListModel::data(const QModelIndex &index, int role) const
{
    // This test also covers a missing result: without one `kinds_` is empty, so no index passes
    // and `result_` is not dereferenced.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Difference &d = result_->differences[index.row()];
    const RowKind kind = kinds_[index.row()];
    switch (role) {
    case Qt::DisplayRole: {
        // Two lines: what and where, then the words (both sides of a change).
        QString where = AppStrings::differencePages(d.first.page + 1, d.second.page + 1);
        // A run of whole pages names them all on its side.
        if (const auto span = pagesOf(d, kind); !span.isEmpty() && span.from != span.to)
            where = kind == RowKind::PageRemoved
                        ? AppStrings::differencePagesText(pageRange(span),
                                                          QString::number(d.second.page + 1))
                        : AppStrings::differencePagesText(QString::number(d.first.page + 1),
                                                          pageRange(span));
        // Pages are stored from 0 and shown from 1. For a removed run of 63–65 with the second
        // side on stored page 61, the place is built from "63–65" and "62".
        QString heading = kindText(kind) + QStringLiteral(" · ") + where;
        // Only a run of several pages swaps the heading for the plural one; a single removed or
        // inserted page keeps the text of its kind.
        if (const auto span = pagesOf(d, kind); !span.isEmpty() && span.from != span.to)
            heading = (kind == RowKind::PageRemoved ? AppStrings::differencePagesRemoved()
                                                    : AppStrings::differencePagesInserted()) +
                      QStringLiteral(" · ") + where;
        if (d.first.fromImage || d.second.fromImage)
            heading += QStringLiteral(" · ") + AppStrings::differenceReadFromImage();
        QStringList words;
        if (kind == RowKind::FormatChanged) {
            // The same words on both sides: once, and what changed in how they are set.
            words.append(shortened(d.second.text) + QStringLiteral(" · ") + formatChange(d));
        } else {
            for (const QString &text : {d.first.text, d.second.text})
                if (!text.isEmpty())
                    words.append(shortened(text));
        }
        // Every row has its two lines: the list measures one row for all. An area has no
        // words: its size stands there.
        QString second = words.join(QStringLiteral(" → "));
        // The size is taken from the first side and rounded to whole numbers: 120.4 by 59.5 is
        // passed as 120 and 60.
        if (second.isEmpty() && kind == RowKind::ChangedArea)
            second = AppStrings::changedAreaSize(qRound(d.first.at.width()),
                                                 qRound(d.first.at.height()));
        // A dash stands in when there is nothing to say, so the second line is never blank.
        return heading + QLatin1Char('\n') + (second.isEmpty() ? QString(QChar(0x2014)) : second);
    }
    case Qt::ToolTipRole: {
        // The tooltip gives the words in full where the row shortens them. Both sides are labelled
        // as before and now only when both have text; otherwise the one that exists stands alone.
        QStringList lines{kindText(kind)};
        if (kind == RowKind::FormatChanged) {
            lines.append(d.second.text);
            lines.append(formatChange(d));
        } else if (!d.first.text.isEmpty() && !d.second.text.isEmpty()) {
            lines.append(AppStrings::differenceWas(d.first.text));
            lines.append(AppStrings::differenceNow(d.second.text));
        } else {
            for (const QString &text : {d.first.text, d.second.text})
                if (!text.isEmpty())
                    lines.append(text);
        }
        if (d.first.fromImage || d.second.fromImage)
            lines.append(AppStrings::differenceReadFromImage());
        return PlainText::toolTip(lines.join(QLatin1Char('\n')));
    }
    case Qt::DecorationRole: {
        // One icon per kind, painted when a row of that kind is first drawn and reused afterwards,
        // since views ask for the decoration on every repaint.
        QIcon &icon = icons_[size_t(kind)];
        if (icon.isNull()) {
            QPixmap mark(MarkSize, MarkSize);
            mark.fill(Qt::transparent);
            QPainter painter(&mark);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(kindColor(kind));
            painter.drawRoundedRect(QRectF(mark.rect()), 3, 3);
            // The painter must let go of the pixmap before the icon copies it.
            painter.end();
            icon = QIcon(mark);
        }
        return icon;
    }
    case KindRole:
        return int(kind);
    // The page roles count from 1, like the row text, while the differences store pages from 0.
    case FirstPageRole:
        return d.first.page + 1;
    case SecondPageRole:
        return d.second.page + 1;
    case FirstTextRole:
        return d.first.text;
    case SecondTextRole:
        return d.second.text;
    default:
        return {};
    }
}

// One line for the whole result, in a fixed order and without the kinds that do not occur. An
// empty list gives an empty string.
QString DifferencesListModel::summary() const
{
    QStringList parts;
    // `one` is the wording for exactly one, where the language needs its own. A null `one` means
    // that the counting text also serves for 1.
    const auto add = [&](RowKind kind, QString (*many)(int), QString (*one)()) {
        const int n = count(kind);
        if (n > 0)
            parts.append(n == 1 && one ? one() : many(n));
    };
    add(RowKind::Changed, &AppStrings::changedCount, nullptr);
    add(RowKind::Inserted, &AppStrings::insertedCount, nullptr);
    add(RowKind::Deleted, &AppStrings::deletedCount, nullptr);
    // Runs of whole pages by their pages, one name per row: "Pages removed: 63–65, 70".
    for (const RowKind kind : {RowKind::PageInserted, RowKind::PageRemoved}) {
        QStringList ranges;
        // A page kind is given only to a difference with unmatched pages, so the span handed to
        // pageRange() is not empty. `kinds_` is empty without a result, so the loop does not touch
        // `result_` then.
        for (int row = 0; row < kinds_.size(); ++row)
            if (kinds_[row] == kind)
                ranges.append(pageRange(pagesOf(result_->differences[row], kind)));
        if (!ranges.isEmpty())
            parts.append(kind == RowKind::PageRemoved
                             ? AppStrings::pagesRemovedList(ranges.join(QStringLiteral(", ")))
                             : AppStrings::pagesInsertedList(ranges.join(QStringLiteral(", "))));
    }
    add(RowKind::ChangedArea, &AppStrings::changedAreasCount, &AppStrings::oneChangedArea);
    add(RowKind::FormatChanged, &AppStrings::formatChangesCount, &AppStrings::oneFormatChange);
    add(RowKind::Other, &AppStrings::otherDifferencesCount, nullptr);
    return parts.join(QStringLiteral(" · "));
}
