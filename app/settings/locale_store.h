#pragma once

#include "platform/services/preferences_store.h"

#include <memory>
#include <optional>

// Persistence of the chosen interface language under "app_locale".
class LocaleStore
{
public:
    static inline const QString Key = QStringLiteral("app_locale");

    explicit LocaleStore(std::shared_ptr<PreferencesStore> preferences);

    // The stored code, or nothing when absent or unreadable. Never throws.
    std::optional<QString> loadLocale() const;
    // Writes `code`; `done` gets whether the store reported success. Never throws.
    void saveLocale(const QString &code, QObject *context, std::function<void(bool)> done);

private:
    std::shared_ptr<PreferencesStore> preferences_;
};
