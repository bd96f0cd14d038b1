// How a run of text is set, as the text layer tells it: for telling a change of formatting
// from a change of words.
#pragma once

#include <QRgb>
#include <QString>

namespace tandrel::pdf {

struct TextFormat
{
    QString font; // the font's name, without a subset's "ABCDEF+" prefix
    bool bold = false;
    double size = 0;         // points, to a tenth
    QRgb color = 0xff000000; // opaque
    friend bool operator==(const TextFormat &, const TextFormat &) = default;
};

} // namespace tandrel::pdf
