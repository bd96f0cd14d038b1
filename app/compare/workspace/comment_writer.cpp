/*
 * Turns a click in a viewer into a page and a point, fits the note's corner onto that page and
 * hands the note to the controller to be written. targetAt gives a 1-based page, write checks it
 * and runs the point through corner, and the calls below that take an index from 0. A target that
 * fails either check is answered through done before the controller is asked to write.
 */
#include "app/compare/workspace/comment_writer.h"

#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"

#include <QPointer>

#include <algorithm>

namespace CommentWriter {

Target targetAt(const PdfViewState &view, std::optional<QPointF> viewportPoint, int currentPage)
{
    const auto &layout = view.layout();
    if (!viewportPoint || layout.pageCount() == 0)
        return {currentPage, viewportPoint};
    const QPointF content = view.scrollOffset() + *viewportPoint;
    int page = layout.pageAtY(content.y());
    const QRectF rect = layout.pageRect(page);
    // A y outside the found page's rect means the click hit no page. Pages count from 1 in
    // currentPage and from 0 in page: with 5 pages, a currentPage of 9 is clamped to 5 and becomes
    // index 4.
    if (content.y() < rect.top() || content.y() > rect.bottom())
        page = std::clamp(currentPage, 1, layout.pageCount()) - 1;
    return {page + 1, layout.contentToPage(page, content)};
}

std::optional<QPointF> corner(QSizeF pageSize, std::optional<QPointF> point)
{
    if (!point)
        return QPointF(DefaultCorner, DefaultCorner);
    const double maxX = pageSize.width() - FarMargin;
    const double maxY = pageSize.height() - FarMargin;
    // std::clamp needs a low bound no higher than the high one. A page 35 points wide gives maxX
    // 5, below Margin, and gets no corner; at 40 points both bounds are 10.
    if (maxX < Margin || maxY < Margin)
        return std::nullopt;
    return QPointF(std::clamp(point->x(), Margin, maxX), std::clamp(point->y(), Margin, maxY));
}

void write(PdfViewerController *controller, const Target &target, const QString &text,
           const QColor &color, const tandrel::FileWriter &writeFile, QObject *context,
           tandrel::Completion<void> done)
{
    if (target.page < 1 || target.page > controller->pageCount()) {
        tandrel::complete(
            QPointer<QObject>(context), std::move(done),
            tandrel::Result<void>(tandrel::Failure{QStringLiteral("Exception: ") +
                                                   AppStrings::invalidPageNumber(target.page)}));
        return;
    }
    const std::optional<QPointF> at =
        corner(controller->view().layout().pagePointSize(target.page - 1), target.point);
    if (!at) {
        tandrel::complete(
            QPointer<QObject>(context), std::move(done),
            tandrel::Result<void>(tandrel::Failure{AppStrings::commentTooSmallPage()}));
        return;
    }
    PdfViewerController::TextNote note;
    note.contents = text;
    note.author = AppStrings::commentAuthor();
    note.subject = AppStrings::commentSubject();
    note.color = color;
    controller->addTextNote(target.page - 1, *at, note, writeFile,
                            [context = QPointer<QObject>(context), done = std::move(done)](
                                tandrel::Result<tandrel::pdf::AnnotationInfo> written) {
                                if (!context || !done)
                                    return;
                                if (written)
                                    done({});
                                else
                                    done(tandrel::Failure{written.error()});
                            });
}

} // namespace CommentWriter
