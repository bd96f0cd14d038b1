/*
 * Checks the annotation value type and the record that stores it as JSON: equality and hashing,
 * text forms, exact encoding and decoding. Times come from one fixed local date and second, so
 * expected strings can be written out literally. Where a test has a partner ending in `_data`, Qt
 * Test calls the partner first to fill a table, then runs the test once for each row. Tests share
 * no state; they build their values from two small helpers or from literals.
 */
#include "app/demo/annotation_record.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <unordered_set>

namespace {

// QTime stops at milliseconds, so the microseconds travel as a separate argument: at(42, 7) is
// 14:07:09.042007. `millis` must stay within 0 to 999, or the QTime is invalid.
LocalDateTime at(int millis, int micros = 0)
{
    return LocalDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, millis)), micros);
}

// Builds a new but equal value on each call, which the comparisons below depend on; a current-time
// stamp would break that. `updatedAt` is left unset.
PDFAnnotation sample()
{
    return PDFAnnotation(QStringLiteral("1"), QStringLiteral("doc"), QStringLiteral("Note"),
                         QColor::fromRgba(0xFF2196F3), 1, AnnotationType::underline, at(42));
}

} // namespace

class TestAnnotationEntity : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row repeats the sample with a single field changed, so a field left out of equality or
    // hashing fails under its own row name.
    void differsInOneField_data()
    {
        QTest::addColumn<PDFAnnotation>("other");
        const PDFAnnotation s = sample();
        QTest::newRow("id") << PDFAnnotation("2", s.pdfId(), s.text(), s.color(), 1, s.type(),
                                             s.createdAt());
        QTest::newRow("pdfId") << PDFAnnotation(s.id(), "other", s.text(), s.color(), 1, s.type(),
                                                s.createdAt());
        // Differs from "Note" only in case, so the comparison must be case-sensitive.
        QTest::newRow("text") << PDFAnnotation(s.id(), s.pdfId(), "note", s.color(), 1, s.type(),
                                               s.createdAt());
        // Only the alpha byte changes, 0xFF to 0xFE; comparing red, green and blue alone would
        // miss it.
        QTest::newRow("color") << PDFAnnotation(
            s.id(), s.pdfId(), s.text(), QColor::fromRgba(0xFE2196F3), 1, s.type(), s.createdAt());
        QTest::newRow("pageNumber")
            << PDFAnnotation(s.id(), s.pdfId(), s.text(), s.color(), 2, s.type(), s.createdAt());
        QTest::newRow("type") << PDFAnnotation(s.id(), s.pdfId(), s.text(), s.color(), 1,
                                               AnnotationType::strikethrough, s.createdAt());
        QTest::newRow("createdAt millisecond")
            << PDFAnnotation(s.id(), s.pdfId(), s.text(), s.color(), 1, s.type(), at(43));
        // Both times share millisecond 42, so this row fails if the microsecond part is left out
        // of the comparison.
        QTest::newRow("createdAt microsecond")
            << PDFAnnotation(s.id(), s.pdfId(), s.text(), s.color(), 1, s.type(), at(42, 1));
        // Reuses the creation time as the update time, so what differs is a present value against
        // an absent one.
        QTest::newRow("updatedAt present") << PDFAnnotation(
            s.id(), s.pdfId(), s.text(), s.color(), 1, s.type(), s.createdAt(), s.createdAt());
    }
    // Tests both operators and both hash entry points, qHash for Qt containers and std::hash for
    // standard ones. Unequal values may share a hash in general; this demands distinct hashes only
    // for these fixed rows.
    void differsInOneField()
    {
        QFETCH(PDFAnnotation, other);
        const PDFAnnotation s = sample();
        QVERIFY(s != other);
        QVERIFY(!(s == other));
        QVERIFY(qHash(s) != qHash(other));
        QVERIFY(std::hash<PDFAnnotation>{}(s) != std::hash<PDFAnnotation>{}(other));
    }

    void equalValuesShareTheirHash()
    {
        const PDFAnnotation a = sample();
        // The same colour given as floating-point channels is the same 32-bit colour.
        const PDFAnnotation b(QStringLiteral("1"), QStringLiteral("doc"), QStringLiteral("Note"),
                              QColor::fromRgbF(0x21 / 255.0f, 0x96 / 255.0f, 0xF3 / 255.0f), 1,
                              AnnotationType::underline, at(42));
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        // The set drops the second value only if std::hash and equality agree on it; a differing
        // hash would normally leave two entries.
        std::unordered_set<PDFAnnotation> set{a, b};
        QCOMPARE(set.size(), size_t(1));
    }

    void textForms()
    {
        QCOMPARE(sample().toString(),
                 QStringLiteral("PDFAnnotation(id: 1, text: Note, type: AnnotationType.underline, "
                                "page: 1)"));
        QCOMPARE(AnnotationTypes::toString(AnnotationType::comment),
                 QStringLiteral("AnnotationType.comment"));
        // These indexes are the numbers the JSON `type` member carries: highlight is stored as 0
        // and comment as 3, as the encoding tests below expect.
        QCOMPARE(AnnotationTypes::index(AnnotationType::highlight), 0);
        QCOMPARE(AnnotationTypes::index(AnnotationType::comment), 3);
        QCOMPARE(AnnotationRecord::fromEntity(sample()).toString(), sample().toString());
    }

    // Compares raw bytes because parsing would hide the member order and the escaping. A
    // QJsonObject sorts its keys, which would put `color` first instead of `id`.
    void encodesJsonInMemberOrder()
    {
        const PDFAnnotation comment(QStringLiteral("1712345678901"), QStringLiteral("test-pdf-123"),
                                    QStringLiteral("Say \"hi\"\n"), QColor::fromRgba(0xFFFF9800), 1,
                                    AnnotationType::comment, at(42));
        QCOMPARE(AnnotationRecord::fromEntity(comment).toJson(),
                 QByteArray("{\"id\":\"1712345678901\",\"pdfId\":\"test-pdf-123\",\"text\":\"Say "
                            "\\\"hi\\\"\\n\","
                            "\"color\":4294940672,\"pageNumber\":1,\"type\":3,"
                            "\"createdAt\":\"2024-03-05T14:07:09.042\",\"updatedAt\":null}"));
    }

    // The colour is stored as an unsigned 32-bit ARGB number, so 0x80FF0000 becomes 2164195328.
    // That exceeds a signed int, hence the qint64 column.
    void encodesColorAndTime_data()
    {
        QTest::addColumn<uint>("argb");
        QTest::addColumn<LocalDateTime>("createdAt");
        QTest::addColumn<qint64>("colorNumber");
        QTest::addColumn<QString>("createdText");
        // The fraction has three digits when the microseconds are zero, as in ".000", and six
        // otherwise: 42 ms and 7 µs give ".042007".
        QTest::newRow("yellow, whole milliseconds")
            << 0xFFFFEB3Bu << at(0) << 4294961979LL << "2024-03-05T14:07:09.000";
        QTest::newRow("orange, microseconds")
            << 0xFFFF9800u << at(42, 7) << 4294940672LL << "2024-03-05T14:07:09.042007";
        // The largest fraction must stay .999999 and not round up into second 10.
        QTest::newRow("transparent black")
            << 0x00000000u << at(999, 999) << 0LL << "2024-03-05T14:07:09.999999";
        QTest::newRow("half-transparent red")
            << 0x80FF0000u << at(5) << 2164195328LL << "2024-03-05T14:07:09.005";
    }
    void encodesColorAndTime()
    {
        QFETCH(uint, argb);
        QFETCH(LocalDateTime, createdAt);
        QFETCH(qint64, colorNumber);
        QFETCH(QString, createdText);
        const AnnotationRecord record("a", "d", "t", QColor::fromRgba(argb), 4,
                                      AnnotationType::highlight, createdAt);
        const QJsonObject object = QJsonDocument::fromJson(record.toJson()).object();
        // toInteger() is needed here: yellow's 4294961979 does not fit the int that toInt()
        // returns.
        QCOMPARE(object.value("color").toInteger(), colorNumber);
        QCOMPARE(object.value("createdAt").toString(), createdText);
        // An absent member would be undefined, not null, so this also proves that the member is
        // written out.
        QVERIFY(object.value("updatedAt").isNull());
        QCOMPARE(object.value("type").toInt(), 0);
        QCOMPARE(object.value("pageNumber").toInt(), 4);
        // The stored form reads back into an equal record.
        const auto decoded = AnnotationRecord::fromJson(record.toJson());
        QVERIFY(decoded.has_value());
        QCOMPARE(*decoded, record);
    }

    // Converts entity to record and back without passing through JSON, using non-ASCII text, a
    // microsecond part and a set `updatedAt`, none of which the sample has.
    void roundTripsThroughTheRecord()
    {
        const PDFAnnotation entity(QStringLiteral("x"), QStringLiteral("d"),
                                   QStringLiteral("Ünïcode ✓"), QColor::fromRgba(0xFFF44336), 7,
                                   AnnotationType::strikethrough, at(1, 500), at(2));
        const PDFAnnotation back = AnnotationRecord::fromEntity(entity).toEntity();
        QCOMPARE(back, entity);
        QCOMPARE(back.updatedAt(), entity.updatedAt());
    }

    void rejectsMalformedStoredForms_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not json") << QByteArray("{");
        QTest::newRow("missing id")
            << QByteArray("{\"pdfId\":\"d\",\"text\":\"t\",\"color\":1,\"pageNumber\":1,\"type\":0,"
                          "\"createdAt\":\"2024-03-05T14:07:09.000\"}");
        // comment has index 3, so 4 is the nearest number above it and must be refused, not cast
        // to a type.
        QTest::newRow("type out of range")
            << QByteArray("{\"id\":\"a\",\"pdfId\":\"d\",\"text\":\"t\",\"color\":1,\"pageNumber\":"
                          "1,\"type\":4,\"createdAt\":\"2024-03-05T14:07:09.000\"}");
        QTest::newRow("bad date") << QByteArray(
            "{\"id\":\"a\",\"pdfId\":\"d\",\"text\":\"t\",\"color\":1,\"pageNumber\":1,\"type\":0,"
            "\"createdAt\":\"yesterday\"}");
    }
    // Bad input is reported as an empty optional; an escaping exception would fail the test too.
    void rejectsMalformedStoredForms()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!AnnotationRecord::fromJson(json).has_value());
    }
};

// No GUI application is needed, since QColor works as a plain value. The .moc include below is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestAnnotationEntity)
#include "test_annotation_entity.moc"
