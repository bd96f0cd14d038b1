#pragma once

class QThreadPool;

namespace tandrel {

// A process-wide pool of long-lived threads, made on first use. Work still queued when
// the application ends is dropped; running work finishes before the engine's globals go.
QThreadPool *makeProcessPool(int maxThreads);

// For work that waits on a document or a file (links, outlines, find batches, reading files),
// never Qt's global pool: Qt's raster engine hands segments of large fills, conversions and
// scalings to that pool's threads while the UI thread waits for them, so a long job there
// (a book's outline takes a second) stalls painting.
QThreadPool *backgroundPool();

} // namespace tandrel
