#pragma once

class QThreadPool;

namespace tandrel::pdfviewer {

// A process-wide pool of long-lived threads, made on first use. Work still queued when
// the application ends is dropped; running work finishes before the engine's globals go.
QThreadPool *makeProcessPool(int maxThreads);

} // namespace tandrel::pdfviewer
