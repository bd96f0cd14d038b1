#include "platform/services/memory_preferences_store.h"

#include <QCoreApplication>
#include <QTimer>

std::optional<QString> MemoryPreferencesStore::readString(const QString &key) const
{
    if (failReads)
        throw PreferencesError("reading the preferences failed");
    auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    if (it->typeId() != QMetaType::QString)
        throw PreferencesError(QStringLiteral("the value of %1 is not a text").arg(key).toStdString());
    return it->toString();
}

std::optional<QStringList> MemoryPreferencesStore::readStringList(const QString &key) const
{
    if (failReads)
        throw PreferencesError("reading the preferences failed");
    auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    if (it->typeId() != QMetaType::QStringList)
        throw PreferencesError(
            QStringLiteral("the value of %1 is not a list of texts").arg(key).toStdString());
    return it->toStringList();
}

void MemoryPreferencesStore::writeString(const QString &key, const QString &value,
                                         QObject *context, Done done)
{
    write(key, QVariant(value), context, std::move(done));
}

void MemoryPreferencesStore::writeStringList(const QString &key, const QStringList &value,
                                             QObject *context, Done done)
{
    write(key, QVariant(value), context, std::move(done));
}

void MemoryPreferencesStore::remove(const QString &key, QObject *context, Done done)
{
    write(key, std::nullopt, context, std::move(done));
}

void MemoryPreferencesStore::write(const QString &key, const std::optional<QVariant> &value,
                                   QObject *context, Done done)
{
    if (throwOnWrite)
        throw PreferencesError("writing the preferences failed");
    ++writeCount;
    const bool ok = !failWrites;
    if (ok) {
        if (value)
            values.insert(key, *value);
        else
            values.remove(key);
    }
    QTimer::singleShot(0, context ? context : QCoreApplication::instance(), [done = std::move(done), ok] {
        if (done)
            done(ok);
    });
}
