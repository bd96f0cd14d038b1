/*
 * Reads and writes the language text in the preferences and turns their exceptions into plain
 * results: nothing for a load, false for a save. It also defines the lcSettings logging category
 * that the other settings sources write to.
 */
#include "app/settings/locale_store.h"

#include "app/settings/settings_log.h"

Q_LOGGING_CATEGORY(lcSettings, "tandrel.settings")

LocaleStore::LocaleStore(std::shared_ptr<PreferencesStore> preferences)
    : preferences_(std::move(preferences))
{}

std::optional<QString> LocaleStore::loadLocale() const
{
    try {
        std::optional<QString> code = preferences_->readString(Key);
        if (code)
            qCDebug(lcSettings).noquote() << QStringLiteral("📖 Loaded locale: ") + *code;
        return code;
    } catch (const std::exception &e) {
        qCDebug(lcSettings).noquote()
            << QStringLiteral("❌ Error loading locale: ") + QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

void LocaleStore::saveLocale(const QString &code, QObject *context, std::function<void(bool)> done)
{
    qCDebug(lcSettings).noquote() << QStringLiteral("💾 Saving locale: ") + code;
    try {
        preferences_->writeString(Key, code, context, [code, done](bool ok) {
            qCDebug(lcSettings).noquote() << (ok ? QStringLiteral("✅ Locale saved: ")
                                                 : QStringLiteral("❌ Failed to save locale: ")) +
                                                 code;
            // `done` must hold a callable: unlike ThemeStore::save, this does not test for an
            // empty one.
            done(ok);
        });
    } catch (const std::exception &e) {
        // A write that throws is still answered, with false, so the caller is not left waiting; Qt
        // drops the queued call if `context` is destroyed first.
        qCDebug(lcSettings).noquote()
            << QStringLiteral("❌ Error saving locale: ") + QString::fromUtf8(e.what());
        // Answer on a later turn, as a write that went through would.
        QMetaObject::invokeMethod(
            context, [done] { done(false); }, Qt::QueuedConnection);
    }
}
