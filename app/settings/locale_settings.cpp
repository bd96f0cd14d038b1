/*
 * Holds the chosen language in memory on top of a LocaleStore. The constructor reads the saved
 * text once, and setLocale writes first and changes the held value only from the success callback.
 * Both paths cut the text down to its language part before holding it, while the store is given
 * the text uncut.
 */
#include "app/settings/locale_settings.h"

#include "app/settings/settings_log.h"

#include <QRegularExpression>

namespace {

// A locale holds only a language code: drop a region or script written by hand.
QString languageCodeOf(const QString &code)
{
    // "tr-TR" and "tr_TR" both give "tr"; text without a separator comes back whole, and upper or
    // lower case is kept.
    return code.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0);
}

} // namespace

LocaleSettings::LocaleSettings(std::shared_ptr<LocaleStore> store, QObject *parent)
    : QObject(parent), store_(std::move(store))
{
    try {
        if (std::optional<QString> code = store_->loadLocale()) {
            locale_ = languageCodeOf(*code);
            qCDebug(lcSettings).noquote() << QStringLiteral("🌍 Loaded saved locale: ") + *code;
        }
    } catch (const std::exception &e) {
        qCDebug(lcSettings).noquote()
            << QStringLiteral("❌ Error loading saved locale: ") + QString::fromUtf8(e.what());
        locale_.reset();
    }
}

void LocaleSettings::setLocale(const QString &code)
{
    qCDebug(lcSettings).noquote() << QStringLiteral("🌍 Changing locale to: ") + code;
    const QString language = languageCodeOf(code);
    store_->saveLocale(code, this, [this, code, language](bool ok) {
        if (!ok) {
            qCDebug(lcSettings).noquote()
                << QStringLiteral("❌ Failed to change locale to: ") + code;
            return;
        }
        // Set before the signal, because listeners read locale() while it is being emitted.
        locale_ = language;
        Q_EMIT changed();
        qCDebug(lcSettings).noquote() << QStringLiteral("✅ Locale changed to: ") + code;
    });
}
