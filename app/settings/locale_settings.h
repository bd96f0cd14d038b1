#pragma once

#include "app/settings/locale_store.h"

#include <QObject>
#include <memory>
#include <optional>

// The chosen interface language while the program runs: a language code, or
// nothing to follow the system's preferred languages. A choice is adopted only
// once it is saved, so the interface never shows a language lost at the next start.
class LocaleSettings : public QObject
{
    Q_OBJECT
public:
    // Loads the saved language before the object is handed out; notifies nobody.
    explicit LocaleSettings(std::shared_ptr<LocaleStore> store, QObject *parent = nullptr);

    // The language code as stored (any text, not checked against the supported ones).
    std::optional<QString> locale() const { return locale_; }

    // Saves `code`, then adopts it and notifies. Choosing the language already held
    // saves and notifies again.
    void setLocale(const QString &code);

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<LocaleStore> store_;
    std::optional<QString> locale_;
};
