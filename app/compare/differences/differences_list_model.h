#pragma once

#include "platform/diff/comparison_result.h"
#include "platform/diff/page_runs.h"

#include <QAbstractListModel>
#include <QColor>
#include <QIcon>
#include <QString>

#include <array>
#include <memory>

// The differences of a comparison as rows of a list, in reading order, one row per difference
// (row i is difference i, so a row and the workspace's step share one index). Takes the results
// as they grow while comparing; rows only appended are inserted, anything else resets.
class DifferencesListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // What a row says a difference is. A whole page of words only one document has is told
    // apart from a few words; a kind the engine adds later shows as Other until it gets a text.
    enum class RowKind {
        Changed,
        Inserted,
        Deleted,
        PageInserted,
        PageRemoved,
        ChangedArea,
        FormatChanged,
        Other
    };
    static constexpr int RowKindCount = 8;

    enum Role {
        KindRole = Qt::UserRole + 1, // RowKind as int
        FirstPageRole,               // 1-based
        SecondPageRole,              // 1-based
        FirstTextRole,               // the words in full
        SecondTextRole,
    };

    // Row texts longer than this are shortened with an ellipsis; the tooltip has them whole.
    static constexpr int ShortTextLength = 60;

    explicit DifferencesListModel(QObject *parent = nullptr);

    // Null clears the list.
    void setResult(std::shared_ptr<const tandrel::diff::ComparisonResult> result);
    std::shared_ptr<const tandrel::diff::ComparisonResult> result() const { return result_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    RowKind kindAt(int row) const;
    // The rows of a kind; for whole pages inserted or removed, the pages.
    int count(RowKind kind) const { return counts_[size_t(kind)]; }
    // "1 changed · 2 inserted · 1 page removed": the kinds present, in the order of RowKind.
    QString summary() const;

    static RowKind rowKind(const tandrel::diff::Difference &difference,
                           const tandrel::diff::ComparisonResult &result);
    static QString kindText(RowKind kind);
    // The tint colour of a kind, opaque, for the row's mark and the overview strip.
    static QColor kindColor(RowKind kind);
    static QString shortened(const QString &text, int length = ShortTextLength);
    // What a formatting change changed ("font A → B, colour #000000 → #FF0000"), translated;
    // empty for any other kind.
    static QString formatChange(const tandrel::diff::Difference &difference);

private:
    void recount();
    // The run of whole pages a page row stands for (empty for other rows).
    tandrel::diff::PageSpan pagesOf(const tandrel::diff::Difference &d, RowKind kind) const;

    std::shared_ptr<const tandrel::diff::ComparisonResult> result_;
    QVector<RowKind> kinds_;
    std::array<int, RowKindCount> counts_{};
    mutable std::array<QIcon, RowKindCount> icons_;
};
