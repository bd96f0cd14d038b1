// Scanned pages for tests: a fixture page drawn by the engine to a grey picture and kept as an
// image-only page, so that its words can only be read from the picture.
#pragma once

#include "tests/pdf/pdf_fixture.h"

namespace tandrel::pdf::testing {

// `text` drawn at `dpi` into an inline image over the whole page, no text layer.
FixturePage scannedPage(const FixturePage &text, int dpi);

} // namespace tandrel::pdf::testing
