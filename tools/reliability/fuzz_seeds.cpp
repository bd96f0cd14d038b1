// Writes the fuzz target's seed corpus: documents from the test fixtures' generator (text,
// a rotated and a cropped page, several pages) into the folder given.
#include "tests/pdf/pdf_fixture.h"

#include <QDir>
#include <QFile>

#include <cstdio>

using namespace tandrel::pdf::testing;

// Builds all the page sets in memory first, then writes one PDF per set. Returns 2 for a wrong
// argument count and 1 at the first file that can't be opened or written, leaving earlier files in
// place.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tandrel-fuzz-seeds DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too and accepts a folder that already exists.
    QDir().mkpath(dir);
    FixturePage rotated = textPage({QStringLiteral("Rotated page"), QStringLiteral("second")});
    rotated.rotate = 90;
    FixturePage cropped = textPage(germanAndTurkishLines());
    // QRectF takes x, y, width and height, so this box spans x 50 to 450 and y 100 to 600.
    cropped.cropBox = QRectF(50, 100, 400, 500);
    FixturePage wide = textPage({QStringLiteral("wide")}, QSizeF(1200, 300));
    // The list copies the pages, so their rotation and crop box must be set before this point.
    const QVector<QPair<QString, QVector<FixturePage>>> seeds = {
        {QStringLiteral("text"), {textPage({QStringLiteral("Hello fuzzing world")})}},
        {QStringLiteral("languages"), {textPage(germanAndTurkishLines())}},
        {QStringLiteral("rotated"), {rotated}},
        {QStringLiteral("cropped"), {cropped}},
        {QStringLiteral("pages"), {textPage({QStringLiteral("one")}), wide, rotated, cropped}},
        {QStringLiteral("empty_page"), {FixturePage{}}},
    };
    for (const auto &[name, pages] : seeds) {
        QFile file(dir + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        // Opening with WriteOnly truncates, so a second run replaces seeds of the same name.
        if (!file.open(QIODevice::WriteOnly) || file.write(makePdf(pages)) < 0)
            return 1;
    }
    return 0;
}
