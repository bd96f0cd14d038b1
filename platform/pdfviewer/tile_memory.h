// The memory of page images: mapped for each image, kept for reuse while a few screens' worth
// wait, and given back to the system from a thread of its own.
#pragma once

#include <QImage>
#include <QSize>

namespace tandrel::pdfviewer {

// An image whose memory goes back to this pool when the last copy of it is dropped, from any
// thread. Its pixels are left as they were: fill before drawing. At most 24 MiB wait to be
// drawn into again; the rest goes back to the system on the releaser's thread.
QImage allocateTileImage(QSize size);
// Gives all the waiting memory back to the system (on the releaser's thread).
void releaseTileMemory();
// The bytes waiting to be reused.
qint64 recycledTileBytes();

} // namespace tandrel::pdfviewer
