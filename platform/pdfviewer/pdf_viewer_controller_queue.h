// The controller's way onto its serial queue, shared by its source files: the templates that
// post work there and bring results back to the UI thread.
#pragma once

#include "platform/pdfviewer/document_session.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/pdf_viewer_texts.h"
#include "platform/pdfviewer/serial_queue.h"

#include "platform/common/deliver.h"
#include "platform/common/result.h"

#include <QPointer>

#include <exception>
#include <optional>
#include <type_traits>

namespace tandrel::pdfviewer {
// UI thread only (the texts are the viewer's current ones).
inline QString errorText(const std::exception_ptr &error)
{
    return PdfViewerTexts::current().failure(error);
}

inline tandrel::Failure failureOf(const std::exception_ptr &error)
{
    return tandrel::Failure{errorText(error)};
}

// What a task on the queue came to, carried to the UI thread untranslated: the failure's
// text is made there, in the viewer texts' current language.
template <typename T> struct QueueOutcome
{
    std::optional<T> value;
    std::exception_ptr error;

    template <typename F, typename... Args> void run(F &work, Args &&...args)
    {
        try {
            value.emplace(work(std::forward<Args>(args)...));
        } catch (...) {
            error = std::current_exception();
        }
    }
    tandrel::Result<T> result() &&
    {
        if (error)
            return failureOf(error);
        return tandrel::Result<T>(std::move(*value));
    }
};

template <> struct QueueOutcome<void>
{
    std::exception_ptr error;

    template <typename F, typename... Args> void run(F &work, Args &&...args)
    {
        try {
            work(std::forward<Args>(args)...);
        } catch (...) {
            error = std::current_exception();
        }
    }
    tandrel::Result<void> result() &&
    {
        if (error)
            return failureOf(error);
        return {};
    }
};
} // namespace tandrel::pdfviewer

template <typename T, typename F, typename Done> void PdfViewerController::post(F work, Done done)
{
    postAt<T>(nullptr, std::move(work), std::move(done));
}

template <typename T, typename F, typename Done>
void PdfViewerController::postAt(const std::shared_ptr<QueueHold> &hold, F work, Done done)
{
    QPointer<PdfViewerController> guard(this);
    auto task = [guard, session = session_, work = std::move(work),
                 done = std::move(done)]() mutable {
        tandrel::pdfviewer::QueueOutcome<T> outcome;
        outcome.run(work, *session);
        // Back on the UI thread, and only while the controller lives.
        tandrel::deliverTo(std::move(guard), [outcome = std::move(outcome), done = std::move(done)](
                                                 PdfViewerController *) mutable {
            done(std::move(outcome).result());
        });
    };
    if (hold)
        hold->run(std::move(task));
    else
        queue_->post(std::move(task));
}

template <typename T>
void PdfViewerController::answer(quint64 generation, const tandrel::Completion<T> &done,
                                 tandrel::Result<T> result) const
{
    if (!done)
        return;
    if (generation != loadGeneration_)
        done(tandrel::Failure{PdfViewerTexts::current().documentClosed});
    else
        done(std::move(result));
}

template <typename T>
void PdfViewerController::answerLater(tandrel::Completion<T> done, tandrel::Failure failure)
{
    tandrel::complete(QPointer<PdfViewerController>(this), std::move(done),
                      tandrel::Result<T>(std::move(failure)));
}
