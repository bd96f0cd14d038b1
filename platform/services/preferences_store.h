#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>

// A failed read or write of the preferences (the storage failed, or a value of
// another kind sits under the key).
class PreferencesError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The key-value preferences store, opened once at start-up: texts and lists of
// texts by key. Reads answer from memory; writes are asynchronous and report
// success on the UI thread through `done`. A write that cannot even start throws
// PreferencesError.
class PreferencesStore
{
public:
    using Done = std::function<void(bool ok)>;

    virtual ~PreferencesStore() = default;

    // Nothing when absent; throws PreferencesError when the value is not a text.
    std::optional<QString> readString(const QString &key) const;
    // Nothing when absent; throws PreferencesError when the value is not a list of texts.
    std::optional<QStringList> readStringList(const QString &key) const;

    // `done` runs later on the thread of `context` (never inside the call), and not
    // at all if `context` died meanwhile.
    void writeString(const QString &key, const QString &value, QObject *context, Done done);
    void writeStringList(const QString &key, const QStringList &value, QObject *context, Done done);
    void remove(const QString &key, QObject *context, Done done);

protected:
    // The stored value, nothing when absent; throws PreferencesError when reading fails.
    virtual std::optional<QVariant> value(const QString &key) const = 0;
    // Stores `value`, or removes the key when it is nothing.
    virtual void write(const QString &key, const std::optional<QVariant> &value, QObject *context,
                       Done done) = 0;
};
