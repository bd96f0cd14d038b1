#include "app/compare/workspace/scan_reading.h"

#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/core/service_registry.h"
#include "platform/ocr/ocr_cache.h"
#include "platform/services/preferences_store.h"

namespace {
QStringList extraLanguages()
{
    if (!ServiceRegistry::instance().isRegistered<PreferencesStore>())
        return {};
    try {
        return ServiceRegistry::instance()
            .get<PreferencesStore>()
            ->readStringList(QString::fromLatin1(ScanLanguagesKey))
            .value_or(QStringList());
    } catch (const std::exception &) {
        return {}; // a value of another kind: none
    }
}
} // namespace

tandrel::ocr::OcrOptions scanReadingOptions(const QString &languageCode, const QStringList &extra)
{
    tandrel::ocr::OcrOptions options;
    options.languages = tandrel::ocr::languagesFor(languageCode, extra);
    options.cacheFolder = tandrel::ocr::OcrCache::defaultFolder();
    return options;
}

tandrel::ocr::OcrOptions scanReadingOptions()
{
    const auto localizations = AppStrings::current();
    return scanReadingOptions(localizations ? localizations->languageCode() : QString(),
                              extraLanguages());
}
