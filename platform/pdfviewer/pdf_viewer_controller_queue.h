// The controller's way onto its serial queue, shared by its source files: the templates that
// post work there and bring results back to the UI thread.
#pragma once

#include "platform/pdfviewer/document_session.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/pdf_viewer_texts.h"
#include "platform/pdfviewer/serial_queue.h"

#include "platform/common/deliver.h"

#include <QPointer>
#include <QPromise>

#include <exception>

namespace tandrel::pdfviewer {
// UI thread only (the texts are the viewer's current ones).
inline QString errorText(const std::exception_ptr &error)
{
    return PdfViewerTexts::current().failure(error);
}
} // namespace tandrel::pdfviewer

template <typename T, typename F, typename Done>
QFuture<T> PdfViewerController::post(F work, Done done)
{
    return postAt<T>(nullptr, std::move(work), std::move(done));
}

template <typename T, typename F, typename Done>
QFuture<T> PdfViewerController::postAt(const std::shared_ptr<QueueHold> &hold, F work, Done done)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QPointer<PdfViewerController> guard(this);
    auto task = [promise, future, guard, session = session_, work = std::move(work),
                 done = std::move(done)]() mutable {
        try {
            if constexpr (std::is_void_v<T>)
                work(*session);
            else
                promise->addResult(work(*session));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
        if constexpr (!std::is_same_v<Done, std::nullptr_t>) {
            if constexpr (requires { static_cast<bool>(done); }) {
                if (!static_cast<bool>(done))
                    return; // an empty std::function
            }
            // Back on the UI thread, and only while the controller lives.
            tandrel::deliverTo(
                std::move(guard),
                [future, done = std::move(done)](PdfViewerController *) mutable { done(future); });
        }
    };
    if (hold)
        hold->run(std::move(task));
    else
        queue_->post(std::move(task));
    return future;
}
