// How the application reads pages without text (scans) from their picture, for the
// comparison and for the viewers alike.
#pragma once

#include "platform/ocr/page_ocr.h"

class PreferencesStore;

// In the interface's language, the languages the preference "scans/languages" adds (Tesseract's
// names, those installed; none without `preferences`) and English; what was read is kept in the
// user's cache folder.
tandrel::ocr::OcrOptions scanReadingOptions(const PreferencesStore *preferences);
