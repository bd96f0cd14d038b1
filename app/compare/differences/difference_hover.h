#pragma once

#include "platform/diff/comparison_result.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QVector>

#include <memory>
#include <optional>

class PdfViewer;
class ViewerPopup;
class WorkspaceDifferences;

// Explains a tinted word: with the pointer over it (or after a click on it), a popup in the
// viewer's own style says what the other document has there ("was: …", "now: …") or that the
// words are only on this side. Plain text: the words come from the files.
class DifferenceHover : public QObject
{
    Q_OBJECT
public:
    // Texts in the popup are shortened to this many characters.
    static constexpr int PopupTextLength = 200;

    DifferenceHover(WorkspaceDifferences *differences, PdfViewer *first, PdfViewer *second,
                    QObject *parent = nullptr);

    // The difference whose words in one panel cover `pagePoint` on `page` (0-based).
    std::optional<int> differenceAt(bool first, int page, QPointF pagePoint);
    // What the popup says over one side of a difference: a title and a line, and a line more
    // for words read from a scan's picture.
    static QPair<QString, QString> explanation(const tandrel::diff::ComparisonResult &result,
                                               int index, bool first);
    ViewerPopup *popup(bool first) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QPair<QString, QString> explainWords(const tandrel::diff::ComparisonResult &result,
                                                int index, bool first);
    void pointAt(bool first, QPointF viewportPoint);
    void hide();
    void index();

    QPointer<WorkspaceDifferences> differences_;
    QPointer<PdfViewer> first_;
    QPointer<PdfViewer> second_;
    // Children of the viewers' viewports, which may go first.
    QPointer<ViewerPopup> firstPopup_;
    QPointer<ViewerPopup> secondPopup_;
    // Per side, per page: the boxes of the words and their difference.
    std::shared_ptr<const tandrel::diff::ComparisonResult> indexed_;
    QHash<int, QVector<QPair<QRectF, int>>> boxes_[2];
    std::optional<int> shown_[2];
    QPointF pressed_;
};
