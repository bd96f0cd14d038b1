#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <utility>

namespace tandrel {

// Hands a result from any thread to the UI thread: `fn(receiver)` runs on a later turn of the
// UI event loop, and only if `receiver` still lives then. Objects are destroyed on the UI thread,
// so the check and the call cannot race with a destruction. The one way results of worker
// threads, serial queues and the document executor come back.
template <class Receiver, class Fn> void deliverTo(QPointer<Receiver> receiver, Fn fn)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [receiver = std::move(receiver), fn = std::move(fn)]() mutable {
            if (receiver)
                fn(receiver.data());
        },
        Qt::QueuedConnection);
}

// Runs `fn()` on the UI thread on a later turn of its event loop, whatever lives by then.
template <class Fn> void deliverToUi(Fn fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

} // namespace tandrel
