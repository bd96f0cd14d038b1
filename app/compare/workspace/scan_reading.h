// How the application reads pages without text (scans) from their picture, for the
// comparison and for the viewers alike.
#pragma once

#include "platform/ocr/page_ocr.h"

#include <QString>
#include <QStringList>

class PreferencesStore;

// The preference of languages to read scans in besides the interface's and English: Tesseract's
// names, e.g. ["fra", "ita"]; those not installed are left out.
inline constexpr char ScanLanguagesKey[] = "scans/languages";

// In the interface language `languageCode`, the `extra` languages and English; what was read
// is kept in the user's cache folder. The command line reads scans with these too.
tandrel::ocr::OcrOptions scanReadingOptions(const QString &languageCode, const QStringList &extra);
// The same in the application's interface language with the languages the preference adds
// (none without `preferences`).
tandrel::ocr::OcrOptions scanReadingOptions(const PreferencesStore *preferences);
