/*
 * Shows a ComparisonResult as a flat list with one row per difference. setResult() keeps the
 * shared result and calls recount(), which derives a kind for each row and the totals per kind;
 * data() then reads result_ and kinds_ at the same index. The two must therefore change together,
 * and rowCount() is the size of kinds_. Views are told of inserted rows when a result extends the
 * last one, and of a reset when it does not.
 */
#include "app/compare/differences_list_model.h"

#include "app/compare/workspace_differences.h"
#include "app/core/app_strings.h"
#include "platform/toolkit/plain_text.h"

#include <QPainter>
#include <QSet>
#include <QPixmap>

using tandrel::diff::ComparisonResult;
using tandrel::diff::Difference;
using tandrel::diff::DifferenceBox;
using tandrel::diff::DifferenceKind;

namespace {
constexpr int MarkSize = 12;
constexpr QRgb OtherColor = 0xFF2196F3;

// Two differences count as the same row when kind and position agree on both sides; words and
// boxes are not compared.
bool sameDifference(const Difference &a, const Difference &b)
{
    return a.kind == b.kind && a.first.page == b.first.page && a.first.at == b.first.at &&
           a.second.page == b.second.page && a.second.at == b.second.at;
}

// Whether some of the words lie on a page that has no counterpart in the other document: the
// words of a removed page may come in several pieces, and with a few words of the pages
// around it.
bool onUnmatchedPage(const QVector<DifferenceBox> &boxes, const QVector<int> &pageMap)
{
    // -1 marks a page without counterpart, and one such box is enough. With the map {0, -1, 1},
    // boxes on pages 0 and 1 give true; a page outside the map is skipped.
    for (const DifferenceBox &box : boxes)
        if (box.page >= 0 && box.page < pageMap.size() && pageMap[box.page] == -1)
            return true;
    return false;
}

} // namespace

DifferencesListModel::DifferencesListModel(QObject *parent) : QAbstractListModel(parent) {}

DifferencesListModel::RowKind DifferencesListModel::rowKind(const Difference &d,
                                                            const ComparisonResult &result)
{
    // Deletions are looked up in the first document's map and insertions in the second's, each
    // with the boxes of that side. A change stays Changed even on a page without counterpart.
    switch (d.kind) {
    case DifferenceKind::Changed:
        return RowKind::Changed;
    case DifferenceKind::Deleted:
        return onUnmatchedPage(d.first.boxes, result.firstToSecondPage) ? RowKind::PageRemoved
                                                                             : RowKind::Deleted;
    case DifferenceKind::Inserted:
        return onUnmatchedPage(d.second.boxes, result.secondToFirstPage)
                   ? RowKind::PageInserted
                   : RowKind::Inserted;
    case DifferenceKind::ChangedArea:
        return RowKind::ChangedArea;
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
    default:
        return AppStrings::differenceOther();
    }
}

QColor DifferencesListModel::kindColor(RowKind kind)
{
    QRgb rgb = OtherColor;
    switch (kind) {
    case RowKind::Changed:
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
    // The three-argument form drops the tint's alpha, so the mark is opaque even if the tint is
    // translucent.
    return QColor::fromRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QString DifferencesListModel::shortened(const QString &text, int length)
{
    // simplified() turns line breaks into spaces, which keeps the words on one line of the row.
    QString flat = text.simplified();
    if (flat.size() <= length)
        return flat;
    // `length` includes the ellipsis: at length 10 a text of 12 characters keeps 9 and gains one.
    // Trimming avoids a space before it.
    return flat.left(length - 1).trimmed() + QChar(0x2026);
}

void DifferencesListModel::setResult(std::shared_ptr<const ComparisonResult> result)
{
    if (result == result_)
        return;
    // The rows on show can stay only if both page maps are equal as well, since rowKind() depends
    // on them and a changed map could give a row another kind.
    const int before = rowCount();
    // A longer list that starts with the rows shown keeps them (and the view's place).
    bool appended = result_ && result && result->differences.size() >= before &&
                    result->firstToSecondPage == result_->firstToSecondPage &&
                    result->secondToFirstPage == result_->secondToFirstPage;
    for (int i = 0; appended && i < before; ++i)
        appended = sameDifference(result_->differences[i], result->differences[i]);
    if (appended) {
        // Growing from 40 rows to 55 announces rows 40 to 54. With an equal length there is
        // nothing to announce, yet the new result still replaces the old.
        const int after = int(result->differences.size());
        if (after > before)
            beginInsertRows(QModelIndex(), before, after - 1);
        result_ = std::move(result);
        // Has to run between the begin and end calls, as it is what makes rowCount() grow.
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
    // Cleared before the null test, so a null result leaves an empty list with zero counts.
    kinds_.clear();
    counts_.fill(0);
    if (!result_)
        return;
    kinds_.reserve(result_->differences.size());
    // Whole pages count once each, however many rows their words take.
    QSet<int> pages[2];
    for (const Difference &d : result_->differences) {
        const RowKind kind = rowKind(d, *result_);
        kinds_.append(kind);
        if (kind != RowKind::PageRemoved && kind != RowKind::PageInserted) {
            ++counts_[size_t(kind)];
            continue;
        }
        const bool removed = kind == RowKind::PageRemoved;
        const QVector<int> &map = removed ? result_->firstToSecondPage : result_->secondToFirstPage;
        // A row may also hold boxes of neighbouring pages that do have a counterpart; these are
        // skipped. value() gives 0 for a page outside the map, so that is not counted either. Two
        // removed rows with boxes on the same page count as one.
        for (const DifferenceBox &box : removed ? d.first.boxes : d.second.boxes)
            if (map.value(box.page) == -1)
                pages[removed ? 0 : 1].insert(box.page);
    }
    counts_[size_t(RowKind::PageRemoved)] = int(pages[0].size());
    counts_[size_t(RowKind::PageInserted)] = int(pages[1].size());
}

int DifferencesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kinds_.size());
}

DifferencesListModel::RowKind DifferencesListModel::kindAt(int row) const
{
    return row >= 0 && row < kinds_.size() ? kinds_[row] : RowKind::Other;
}

QVariant DifferencesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // result_ is not null here, since recount() leaves no rows without a result.
    const Difference &d = result_->differences[index.row()];
    const RowKind kind = kinds_[index.row()];
    switch (role) {
    case Qt::DisplayRole: {
        // Two lines: what and where, then the words (both sides of a change).
        const QString heading = kindText(kind) + QStringLiteral(" · ") +
                                AppStrings::differencePages(d.first.page + 1, d.second.page + 1);
        // A change reads as old → new, a one-sided difference as its own words, and one without
        // words as a dash.
        QStringList words;
        for (const QString &text : {d.first.text, d.second.text})
            if (!text.isEmpty())
                words.append(shortened(text));
        // Every row has its two lines: the list measures one row for all.
        return heading + QLatin1Char('\n') +
               (words.isEmpty() ? QString(QChar(0x2014)) : words.join(QStringLiteral(" → ")));
    }
    case Qt::ToolTipRole: {
        QStringList lines{kindText(kind)};
        // Unlike the row, the tooltip carries the words in full, labelled as was and now when both
        // sides have some.
        if (!d.first.text.isEmpty() && !d.second.text.isEmpty()) {
            lines.append(AppStrings::differenceWas(d.first.text));
            lines.append(AppStrings::differenceNow(d.second.text));
        } else {
            for (const QString &text : {d.first.text, d.second.text})
                if (!text.isEmpty())
                    lines.append(text);
        }
        return PlainText::toolTip(lines.join(QLatin1Char('\n')));
    }
    case Qt::DecorationRole: {
        // Drawn on first use and kept per kind, so showing a row again needs no new pixmap.
        QIcon &icon = icons_[size_t(kind)];
        if (icon.isNull()) {
            QPixmap mark(MarkSize, MarkSize);
            mark.fill(Qt::transparent);
            QPainter painter(&mark);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(kindColor(kind));
            painter.drawRoundedRect(QRectF(mark.rect()), 3, 3);
            // The drawing has to be finished before the pixmap is copied into the icon.
            painter.end();
            icon = QIcon(mark);
        }
        return icon;
    }
    case KindRole:
        return int(kind);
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

QString DifferencesListModel::summary() const
{
    QStringList parts;
    // `one` is null for kinds without a singular text, which then use `many` even for 1. Kinds
    // with a count of 0 are left out, so a list without differences gives an empty string.
    const auto add = [&](RowKind kind, QString (*many)(int), QString (*one)()) {
        const int n = count(kind);
        if (n > 0)
            parts.append(n == 1 && one ? one() : many(n));
    };
    add(RowKind::Changed, &AppStrings::changedCount, nullptr);
    add(RowKind::Inserted, &AppStrings::insertedCount, nullptr);
    add(RowKind::Deleted, &AppStrings::deletedCount, nullptr);
    add(RowKind::PageInserted, &AppStrings::pagesInsertedCount, &AppStrings::onePageInserted);
    add(RowKind::PageRemoved, &AppStrings::pagesRemovedCount, &AppStrings::onePageRemoved);
    add(RowKind::ChangedArea, &AppStrings::changedAreasCount, &AppStrings::oneChangedArea);
    add(RowKind::Other, &AppStrings::otherDifferencesCount, nullptr);
    return parts.join(QStringLiteral(" · "));
}
