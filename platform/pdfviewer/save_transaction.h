// Save Annotations of two panels as one transaction on their documents' queues: the UI thread
// starts it once and hears back once.
#pragma once

#include "platform/pdfviewer/pdf_viewer_controller.h"

#include "platform/common/result.h"

#include <QObject>
#include <QString>

#include <functional>

namespace tandrel::pdfviewer {

// What one save of two documents came to, step by step: each document's outcome, since one
// file may be written when the other is not.
struct SaveResult
{
    struct Document
    {
        // The file holds the document with every edit made before the save began.
        bool written = false;
        // Why this document's step failed, in the viewer texts' words; empty when it did not
        // fail (it may also not have been reached, after the other document failed).
        QString error;
        // Edits that could not be carried over onto bytes someone else wrote to the file.
        int lostEdits = 0;
        // The controller's editRevision() when the save began: what a write saved.
        quint64 revision = 0;
    };
    Document first;
    Document second;

    // The failure of the step that ended the save (the first document's before the second's);
    // empty when both were written.
    QString error() const { return first.error.isEmpty() ? second.error : first.error; }
    int lostEdits() const { return first.lostEdits + second.lostEdits; }
};

// Writes both controllers' documents over their files through `write` (which must replace a
// file atomically and return an error text, empty on success), on the documents' own queues.
//
// Both queues are held from the call on: the edits made before it are in the save, the ones
// made after it run after it, and both stay held until the second file was written, so the
// result, which brings both documents' new state to their controllers, comes before anything
// either queue runs later. The steps and their order:
// - two files: both documents are prepared (side by side), then the first file is written,
//   then the second. A document that cannot be prepared leaves both files as they were; a
//   first write that fails leaves the second file as it was.
// - one file (both panels show it): the first document is prepared only once the second queue
//   stands at its hold, so that a comment the second panel wrote before the save is in the
//   file it is read from; it is written, and only then is the second document prepared (on
//   top of the first's markups) and written.
// A document written continues from the written bytes, keeping its view; one whose write
// failed is read again from its session. `done` runs once on the UI thread, after the
// controllers took the new state, while `context` lives, as the controller's operations
// answer (pdf_viewer_controller.h): with the SaveResult once the steps ran, a failed step
// included (its text is in the SaveResult), or with the documentClosed failure when a
// controller went away or opened another document meanwhile.
void saveDocuments(PdfViewerController &first, PdfViewerController &second,
                   PdfViewerController::FileWriter write, QObject *context,
                   tandrel::Completion<SaveResult> done);

} // namespace tandrel::pdfviewer
