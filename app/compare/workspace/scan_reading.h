// How the application reads pages without text (scans) from their picture, for the
// comparison and for the viewers alike.
#pragma once

#include "platform/ocr/page_ocr.h"

// In the interface's language, the languages the preference "scans/languages" adds (Tesseract's
// names, those installed) and English; what was read is kept in the user's cache folder.
tandrel::ocr::OcrOptions scanReadingOptions();
