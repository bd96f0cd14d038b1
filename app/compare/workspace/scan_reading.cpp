#include "app/compare/workspace/scan_reading.h"

#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "platform/ocr/ocr_cache.h"
#include "platform/services/preferences_store.h"

namespace {
// Tesseract's names of languages to read scans in besides the interface's and English, e.g.
// ["fra", "ita"]; those not installed are left out.
constexpr char ExtraLanguagesKey[] = "scans/languages";

QStringList extraLanguages(const PreferencesStore *preferences)
{
    if (!preferences)
        return {};
    try {
        return preferences->readStringList(QString::fromLatin1(ExtraLanguagesKey))
            .value_or(QStringList());
    } catch (const std::exception &) {
        return {}; // a value of another kind: none
    }
}
} // namespace

tandrel::ocr::OcrOptions scanReadingOptions(const PreferencesStore *preferences)
{
    tandrel::ocr::OcrOptions options;
    const auto localizations = AppStrings::current();
    options.languages = tandrel::ocr::languagesFor(
        localizations ? localizations->languageCode() : QString(), extraLanguages(preferences));
    options.cacheFolder = tandrel::ocr::OcrCache::defaultFolder();
    return options;
}
