#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <QObject>
#include <QStringList>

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
    virtual std::optional<QString> readString(const QString &key) const = 0;
    // Nothing when absent; throws PreferencesError when the value is not a list of texts.
    virtual std::optional<QStringList> readStringList(const QString &key) const = 0;

    // `done` runs later on the thread of `context` (never inside the call), and not
    // at all if `context` died meanwhile.
    virtual void writeString(const QString &key, const QString &value, QObject *context,
                             Done done) = 0;
    virtual void writeStringList(const QString &key, const QStringList &value, QObject *context,
                                 Done done) = 0;
    virtual void remove(const QString &key, QObject *context, Done done) = 0;
};
