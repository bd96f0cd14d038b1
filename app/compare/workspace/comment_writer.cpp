#include "app/compare/workspace/comment_writer.h"

#include "app/compare/workspace/failure_text.h"
#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/file_access.h"

#include <QFutureWatcher>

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
    if (maxX < Margin || maxY < Margin)
        return std::nullopt;
    return QPointF(std::clamp(point->x(), Margin, maxX), std::clamp(point->y(), Margin, maxY));
}

void write(PdfViewerController *controller, const Target &target, const QString &text,
           const QColor &color, QObject *context, std::function<void(const QString &error)> done)
{
    if (target.page < 1 || target.page > controller->pageCount()) {
        done(QStringLiteral("Exception: ") + AppStrings::invalidPageNumber(target.page));
        return;
    }
    const std::optional<QPointF> at =
        corner(controller->view().layout().pagePointSize(target.page - 1), target.point);
    if (!at) {
        done(AppStrings::commentTooSmallPage());
        return;
    }
    PdfViewerController::TextNote note;
    note.contents = text;
    note.author = AppStrings::commentAuthor();
    note.subject = AppStrings::commentSubject();
    note.color = color;
    auto *watcher = new QFutureWatcher<tandrel::pdf::AnnotationInfo>(context);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::move(done)] {
            watcher->deleteLater();
            auto f = watcher->future();
            try {
                f.waitForFinished();
                done(f.resultCount() > 0 ? QString() : AppStrings::commentNotWritten());
            } catch (...) {
                done(failureText(std::current_exception()));
            }
        });
    watcher->setFuture(controller->addTextNote(target.page - 1, *at, note, &FileAccess::writeNow));
}

} // namespace CommentWriter
