/*
 * Gathers the options for reading scans: the languages, from the interface language and the stored
 * preference, and the cache folder the results are kept in.
 */
#include "app/compare/workspace/scan_reading.h"

#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "platform/ocr/ocr_cache.h"
#include "platform/services/preferences_store.h"

namespace {
QStringList extraLanguages(const PreferencesStore *preferences)
{
    if (!preferences)
        return {};
    // A preference that was not set and one that cannot be read both give an empty list, so the
    // options are still built.
    try {
        return preferences->readStringList(QString::fromLatin1(ScanLanguagesKey))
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

tandrel::ocr::OcrOptions scanReadingOptions(const PreferencesStore *preferences)
{
    const auto localizations = AppStrings::current();
    // With no current localizations the language code is a null string.
    return scanReadingOptions(localizations ? localizations->languageCode() : QString(),
                              extraLanguages(preferences));
}
