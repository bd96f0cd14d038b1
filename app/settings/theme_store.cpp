/*
 * Keeps the mode and the palette as two strings in the preferences, with a default for each, so a
 * load always yields a value. Both saves go through save(), which logs the outcome and reports it
 * through an optional callback.
 */
#include "app/settings/theme_store.h"

#include "app/settings/settings_log.h"

ThemeStore::ThemeStore(std::shared_ptr<PreferencesStore> preferences)
    : preferences_(std::move(preferences))
{}

ThemeMode ThemeStore::loadThemeMode() const
{
    try {
        const std::optional<QString> name = preferences_->readString(ModeKey);
        if (!name)
            return ThemeMode::system;
        // Names must match exactly: a stored "Dark" is unknown and reads as system, just like a
        // missing entry.
        return themeModeFromName(*name).value_or(ThemeMode::system);
    } catch (const std::exception &e) {
        qCDebug(lcSettings).noquote()
            << QStringLiteral("❌ Error loading ThemeMode: ") + QString::fromUtf8(e.what());
        return ThemeMode::system;
    }
}

QString ThemeStore::loadVisualThemeName() const
{
    try {
        // Only a missing entry is replaced here; an unknown name passes through, and ThemeSettings
        // maps it to blue.
        return preferences_->readString(VisualKey).value_or(QStringLiteral("blue"));
    } catch (const std::exception &e) {
        qCDebug(lcSettings).noquote()
            << QStringLiteral("❌ Error loading VisualTheme: ") + QString::fromUtf8(e.what());
        return QStringLiteral("blue");
    }
}

void ThemeStore::saveThemeMode(ThemeMode mode, QObject *context, std::function<void(bool)> done)
{
    save(ModeKey, themeModeName(mode), QStringLiteral("💾 Saved ThemeMode: "),
         QStringLiteral("❌ Error saving ThemeMode: "), context, std::move(done));
}

void ThemeStore::saveVisualThemeName(const QString &name, QObject *context,
                                     std::function<void(bool)> done)
{
    save(VisualKey, name, QStringLiteral("💾 Saved VisualTheme: "),
         QStringLiteral("❌ Error saving VisualTheme: "), context, std::move(done));
}

void ThemeStore::save(const QString &key, const QString &value, const QString &savedLine,
                      const QString &errorLine, QObject *context, std::function<void(bool)> done)
{
    try {
        // The callback holds copies because it may run after this call has returned, when the
        // reference parameters are no longer valid.
        preferences_->writeString(key, value, context, [value, savedLine, done](bool ok) {
            if (ok)
                qCDebug(lcSettings).noquote() << savedLine + value;
            // ThemeSettings::setThemeMode passes an empty `done`, and calling an empty
            // std::function throws.
            if (done)
                done(ok);
        });
    } catch (const std::exception &e) {
        qCDebug(lcSettings).noquote() << errorLine + QString::fromUtf8(e.what());
        // Queued, so on this path `done` does not run inside save() itself.
        QMetaObject::invokeMethod(
            context,
            [done] {
                if (done)
                    done(false);
            },
            Qt::QueuedConnection);
    }
}
