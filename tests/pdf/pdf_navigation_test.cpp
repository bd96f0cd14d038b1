// Links, outline and the notes' author, date and text as the engine reads them from a file that
// holds every kind a reader meets; the readers of PDF dates and rich text.
#include "platform/pdf/pdf_document.h"
#include "tests/pdf/navigation_fixture.h"
#include "tests/pdf/pdf_fixture.h"

#include <QTest>
#include <QTimeZone>

using namespace tandrel::pdf;
using namespace tandrel::pdf::testing;

// The tests share one document and only query it, so no test depends on another having run. Page
// indexes passed in and expected back count from 0; a target page of -1 means no page in this
// document.
class PdfNavigationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot once before the first test, so doc_ is set by the time the others use
    // it.
    void initTestCase() { doc_ = PdfDocument::open(navigationPdf()); }
    void linksLeadWhereTheyPoint_data();
    void linksLeadWhereTheyPoint();
    void outlineKeepsThreeLevels();
    void documentWithoutOutlineOrLinksHasNone();
    void notesCarryAuthorDateAndPlainText();
    void pdfDates_data();
    void pdfDates();
    void richTextBecomesPlain_data();
    void richTextBecomesPlain();

private:
    std::shared_ptr<PdfDocument> doc_;
};

void PdfNavigationTest::linksLeadWhereTheyPoint_data()
{
    // The index picks the rectangle from navigationLinkRect(), not a position in the list of
    // links. Rows 4 and 5 are absent because documentWithoutOutlineOrLinksHasNone() checks those
    // rectangles under looser rules.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("page"); // -1: no internal target
    QTest::addColumn<double>("y"); // -1: no point
    QTest::addColumn<QString>("uri");
    QTest::newRow("explicit destination") << 0 << 2 << 292.0 << QString();
    QTest::newRow("named destination in the name tree") << 1 << 1 << 392.0 << QString();
    QTest::newRow("web address") << 2 << -1 << -1.0
                                 << QStringLiteral("https://example.com/docs?a=1&b=2");
    QTest::newRow("GoTo action with a FitH destination") << 3 << 3 << 592.0 << QString();
    QTest::newRow("broken destination leads nowhere") << 6 << -1 << -1.0 << QString();
}

void PdfNavigationTest::linksLeadWhereTheyPoint()
{
    QFETCH(int, index);
    QFETCH(int, page);
    QFETCH(double, y);
    QFETCH(QString, uri);
    const QVector<PageLink> links = doc_->links(0);
    const QRectF where = navigationLinkRect(index);
    // Links are found by place, not by list order, so the engine may return them in any order. The
    // centre is used because it stays inside the bounds even when the edges differ by a fraction
    // of a point.
    const auto it = std::find_if(links.cbegin(), links.cend(), [&](const PageLink &l) {
        return l.bounds.contains(where.center());
    });
    // Both outcomes are accepted for the broken destination: no entry at all, or an entry that
    // passes the checks below with page -1, no point and an empty address.
    if (page == -1 && uri.isEmpty() && it == links.cend())
        return; // a link that leads nowhere may as well not be listed
    QVERIFY2(it != links.cend(), "no link at its rect");
    // Containing the centre would also hold for a much larger box, so the top edge has to agree
    // within a point as well.
    QVERIFY(std::abs(it->bounds.top() - where.top()) < 1);
    QCOMPARE(it->targetPage, page);
    // The negative y of a row doubles as the expectation that no point is given. Only the height
    // of a point is compared; its x is left open.
    QCOMPARE(it->hasTargetPoint, y >= 0);
    if (y >= 0)
        QVERIFY2(std::abs(it->targetPoint.y() - y) < 1,
                 qPrintable(QString::number(it->targetPoint.y())));
    QCOMPARE(it->uri, uri);
}

void PdfNavigationTest::outlineKeepsThreeLevels()
{
    const QVector<OutlineEntry> outline = doc_->outline();
    // A failed QCOMPARE returns from the test, so each size check also guards the indexing that
    // follows it.
    QCOMPARE(outline.size(), 3);
    QCOMPARE(outline[0].title, QStringLiteral("Chapter 1"));
    QCOMPARE(outline[0].targetPage, 0);
    QCOMPARE(outline[0].children.size(), 1);
    const OutlineEntry &section = outline[0].children[0];
    QCOMPARE(section.title, QStringLiteral("Section 1.1"));
    QCOMPARE(section.targetPage, 1);
    QVERIFY(!section.open);
    QCOMPARE(section.children.size(), 1);
    QCOMPARE(section.children[0].title, QStringLiteral("Detail 1.1.1"));
    QCOMPARE(section.children[0].targetPage, 2);
    QVERIFY(std::abs(section.children[0].targetPoint.y() - 492) < 1);
    QCOMPARE(outline[1].targetPage, 3);
    QVERIFY(!outline[1].hasTargetPoint); // /Fit: the page's top
    // An entry that leads to the web has no page, so its address is the only thing that tells it
    // from a dead entry.
    QCOMPARE(outline[2].targetPage, -1);
    QCOMPARE(outline[2].uri, QStringLiteral("https://example.com/"));
}

void PdfNavigationTest::documentWithoutOutlineOrLinksHasNone()
{
    auto plain = PdfDocument::open(makePdf({textPage({QStringLiteral("Plain words")})}));
    QVERIFY(plain->outline().isEmpty());
    QVERIFY(plain->links(0).isEmpty());
    // Links that only run actions (a program, a script) give no target and no address.
    for (const PageLink &link : doc_->links(0)) {
        // The engine may leave action links out or list them. If one is listed, it must have no
        // internal target, and its address may hold text as long as it doesn't start with "http".
        if (link.bounds.contains(navigationLinkRect(4).center()) ||
            link.bounds.contains(navigationLinkRect(5).center())) {
            QVERIFY(!link.isInternal());
            QVERIFY2(!link.uri.startsWith(QLatin1String("http")), qPrintable(link.uri));
        }
    }
}

void PdfNavigationTest::notesCarryAuthorDateAndPlainText()
{
    const QVector<AnnotationInfo> list = doc_->annotations(1);
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0].subtype, QStringLiteral("Text"));
    QCOMPARE(list[0].author, QStringLiteral("Alice"));
    QCOMPARE(list[0].contents, QStringLiteral("Check the figure"));
    // Compared in UTC, so the result doesn't depend on the offset written in the file or on the
    // machine's time zone.
    QCOMPARE(list[0].modified.toUTC(),
             QDateTime(QDate(2024, 1, 31), QTime(13, 25), QTimeZone::utc()));
    QCOMPARE(list[1].subtype, QStringLiteral("Highlight"));
    QCOMPARE(list[1].author, QStringLiteral("Bob"));
    QCOMPARE(list[1].contents, QStringLiteral("Rich & bold\nsecond line"));
    // A note without a readable date gives an invalid QDateTime, not the current time or the
    // epoch.
    QVERIFY(!list[1].modified.isValid());
    QVERIFY(list[2].contents.isEmpty());
}

void PdfNavigationTest::pdfDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("utc"); // invalid: unreadable
    const QDateTime noon(QDate(2024, 3, 5), QTime(12, 0), QTimeZone::utc());
    // Local time minus the offset gives UTC: 13:30 at +01:30 is 12:00, and in the next row 07:00
    // at -05:00 is 12:00 too.
    QTest::newRow("offset east") << "D:20240305133000+01'30'" << noon;
    QTest::newRow("offset west, no quotes") << "D:20240305070000-0500" << noon;
    QTest::newRow("Z") << "D:20240305120000Z" << noon;
    QTest::newRow("no prefix") << "20240305120000Z" << noon;
    // Missing parts take their lowest value: day 1 and midnight.
    QTest::newRow("year and month only")
        << "D:202403Z" << QDateTime(QDate(2024, 3, 1), QTime(0, 0), QTimeZone::utc());
    // An impossible month makes the whole date invalid; it must not roll over into January 2025.
    QTest::newRow("month 13") << "D:20241305120000Z" << QDateTime();
    QTest::newRow("not a date") << "yesterday" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void PdfNavigationTest::pdfDates()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, utc);
    const QDateTime parsed = parsePdfDate(text);
    // Validity is compared first, so rows with an unreadable date end here, and a readable one
    // can't pass by luck.
    QCOMPARE(parsed.isValid(), utc.isValid());
    if (utc.isValid())
        QCOMPARE(parsed.toUTC(), utc);
}

void PdfNavigationTest::richTextBecomesPlain_data()
{
    QTest::addColumn<QString>("rich");
    QTest::addColumn<QString>("plain");
    // Covers named, decimal and hexadecimal entities. The line break stands between the
    // paragraphs, with none after the last.
    QTest::newRow("paragraphs and entities")
        << "<body><p>a &lt;b&gt; &amp; c</p><p>d&#233;&#x20AC;</p></body>"
        << QStringLiteral("a <b> & c\ndé€");
    // A span is inline and adds no break, while its attributes vanish with the tag.
    QTest::newRow("break and spans") << "<p>one<br/>two <span style=\"x\">three</span></p>"
                                     << "one\ntwo three";
    QTest::newRow("plain stays") << "just text"
                                 << "just text";
}

void PdfNavigationTest::richTextBecomesPlain()
{
    QFETCH(QString, rich);
    QFETCH(QString, plain);
    QCOMPARE(plainTextFromRichText(rich), plain);
}

QTEST_GUILESS_MAIN(PdfNavigationTest)
#include "pdf_navigation_test.moc"
