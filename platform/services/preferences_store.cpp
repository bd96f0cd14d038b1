/*
 * Reduces the typed calls on texts and lists to two virtual primitives, value() and write(), which
 * a concrete store supplies. Reads check the stored type and throw PreferencesError on a mismatch
 * instead of converting.
 */
#include "platform/services/preferences_store.h"

std::optional<QString> PreferencesStore::readString(const QString &key) const
{
    const std::optional<QVariant> stored = value(key);
    if (!stored)
        return std::nullopt;
    // An invalid value, which readStringList takes as an empty list, throws here.
    if (stored->typeId() != QMetaType::QString)
        throw PreferencesError(
            QStringLiteral("the value of %1 is not a text").arg(key).toStdString());
    return stored->toString();
}

std::optional<QStringList> PreferencesStore::readStringList(const QString &key) const
{
    const std::optional<QVariant> stored = value(key);
    if (!stored)
        return std::nullopt;
    // INI keeps a list of one text as a plain text and an empty list as an invalid value.
    if (!stored->isValid())
        return QStringList();
    // As a result, a key written with writeString also reads as a list of one, while readString
    // rejects a stored list.
    if (stored->typeId() == QMetaType::QString)
        return QStringList{stored->toString()};
    if (stored->typeId() != QMetaType::QStringList)
        throw PreferencesError(
            QStringLiteral("the value of %1 is not a list of texts").arg(key).toStdString());
    return stored->toStringList();
}

void PreferencesStore::writeString(const QString &key, const QString &text, QObject *context,
                                   Done done)
{
    write(key, QVariant(text), context, std::move(done));
}

void PreferencesStore::writeStringList(const QString &key, const QStringList &list,
                                       QObject *context, Done done)
{
    write(key, QVariant(list), context, std::move(done));
}

void PreferencesStore::remove(const QString &key, QObject *context, Done done)
{
    // An absent optional, not an invalid QVariant, tells write() to drop the key.
    write(key, std::nullopt, context, std::move(done));
}
