// What `tandrel compare` prints: one line per difference and a summary in the interface
// language, or one JSON document whose member names and order stay the same for scripts
// (the schema is in the manual page, packaging/tandrel.1).
#pragma once

#include "platform/diff/comparison_result.h"

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QVector>

namespace compare_report {

struct Counts
{
    int changed = 0;
    int inserted = 0;
    int deleted = 0;
    int areas = 0;
    int formats = 0; // the same words set differently
    int total() const { return changed + inserted + deleted + areas + formats; }
};
Counts count(const QVector<tandrel::diff::Difference> &differences);

// `words` between double quotes, with quotes, backslashes and control characters escaped as
// in JSON, so that spaces and quotes inside stay unambiguous; other characters as they are.
QString quoted(const QString &words);
// "[x,y width×height]" in points, one decimal.
QString rectText(const QRectF &rect);

// One line without its line break; pages counted from 1.
QString line(const tandrel::diff::Difference &difference);
QString summary(const Counts &counts);

struct Document
{
    QString file;
    int pages = 0;
    int words = 0;
};

struct Compared
{
    bool words = true;
    bool areas = true;
    bool ocr = false; // the text of scanned pages was read
};

QByteArray json(const Document &first, const Document &second, const Compared &compared,
                const QVector<tandrel::diff::Difference> &differences);

} // namespace compare_report
