// Finding text in documents, and opening documents that need a password.
#include "pdf_fixture.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/text_match.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tandrel::pdf;
using namespace tandrel::pdf::testing;
using tandrel::LoadProblem;

namespace {

// The matched pieces of `text`, joined with "|".
QString found(const QString &text, const QString &query, FindOptions options)
{
    // The pieces are cut from the original text, not from the query, so the result shows what was
    // really covered: "strasse" on "die Straße" gives "Straße". A range's end is the position
    // after its last character.
    QStringList pieces;
    for (const TextMatcher::Range &r : TextMatcher(query, options).matches(text))
        pieces << text.mid(r.start, r.end - r.start);
    return pieces.join(QLatin1Char('|'));
}

// The fixture with a user password, made by qpdf; empty when qpdf is missing.
QByteArray encrypted(const QByteArray &plain, const QString &userPassword, QTemporaryDir &dir)
{
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty())
        return {};
    QFile in(dir.filePath(QStringLiteral("plain.pdf")));
    if (!in.open(QIODevice::WriteOnly) || in.write(plain) != plain.size())
        return {};
    // Closing writes out what is still buffered. Without it qpdf could read an incomplete file.
    in.close();
    const QString out = dir.filePath(QStringLiteral("locked.pdf"));
    QProcess p;
    p.start(qpdf, {QStringLiteral("--encrypt"), userPassword, QStringLiteral("owner-secret"),
                   QStringLiteral("256"), QStringLiteral("--"), in.fileName(), out});
    // Waits without a time limit. A failed start or a nonzero exit code gives an empty array, like
    // the other failures in this function, and the caller skips its test on that.
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return {};
    QFile result(out);
    return result.open(QIODevice::ReadOnly) ? result.readAll() : QByteArray();
}

} // namespace

// The table test exercises TextMatcher on plain strings. The other tests go through
// PdfDocument::findText(), which adds page ranges, rectangles, aborting and the text as the engine
// extracts it.
class PdfFindTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void matchesAsAReaderExpects_data();
    void matchesAsAReaderExpects();
    void hitsCarryPageAndLineRectangles();
    void findStopsOnAbort();
    void passwordOpensAProtectedDocument();
};

// Each row gives a text, a query, the two options and the matched pieces joined by "|". An empty
// expectation means that nothing may match.
void PdfFindTest::matchesAsAReaderExpects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("turkish");
    QTest::addColumn<QString>("expected");

    QTest::newRow("case ignored by default") << "Alpha alpha ALPHA"
                                             << "alpha" << false << false << "Alpha|alpha|ALPHA";
    QTest::newRow("match case") << "Alpha alpha ALPHA"
                                << "alpha" << true << false << "alpha";
    // With case ignored, ß and ss are equal in both directions, so a match can be longer or
    // shorter than the query: the six letters of "straße" cover the seven of "STRASSE".
    QTest::newRow("ß finds ss") << "Straße STRASSE Strasse"
                                << "straße" << false << false << "Straße|STRASSE|Strasse";
    QTest::newRow("ss finds ß") << "die Straße"
                                << "strasse" << false << false << "Straße";
    QTest::newRow("capital ẞ") << "STRAẞE"
                               << "straße" << false << false << "STRAẞE";
    // Matching case also switches off the equality of ß and ss, so "Strasse" is left out.
    QTest::newRow("ß with match case") << "Straße Strasse"
                                       << "Straße" << true << false << "Straße";
    // ß counts as two letters when compared, but a match may not begin or end inside it.
    QTest::newRow("s is not half of ß") << "Maß"
                                        << "s" << false << false << "";
    QTest::newRow("umlaut as typed") << "Ubung Übung übung"
                                     << "übung" << false << false << "Übung|übung";
    QTest::newRow("plain letter misses umlaut") << "Übung"
                                                << "ubung" << false << false << "";
    // An e followed by the combining accent U+0301 equals the single letter é. The piece returned
    // includes the accent, so a highlight would cover the whole letter.
    QTest::newRow("decomposed accent equals precomposed")
        << QStringLiteral("cafe\u0301 café") << "café" << false << false
        << QStringLiteral("cafe\u0301|café");
    // The counterpart: a match may not stop between a letter and the accent that belongs to it.
    QTest::newRow("e misses decomposed é")
        << QStringLiteral("cafe\u0301") << "cafe" << false << false << "";
    // Any language but Turkish: I, İ and i are one letter, ı is a letter of its own.
    QTest::newRow("i finds I and İ")
        << "Istanbul İstanbul istanbul ıstanbul"
        << "istanbul" << false << false << "Istanbul|İstanbul|istanbul";
    QTest::newRow("ı finds only ı") << "Istanbul ıstanbul"
                                    << "ıstanbul" << false << false << "ıstanbul";
    // Turkish: i/İ and ı/I are two pairs.
    QTest::newRow("tr: i finds i and İ") << "İstanbul istanbul Istanbul ıstanbul"
                                         << "istanbul" << false << true << "İstanbul|istanbul";
    QTest::newRow("tr: ı finds ı and I") << "Işık ışık İşik"
                                         << "ışık" << false << true << "Işık|ışık";
    QTest::newRow("tr: I finds ı") << "ılık ILIK ilik"
                                   << "ILIK" << false << true << "ılık|ILIK";
    QTest::newRow("decomposed İ") << QStringLiteral("I\u0307stanbul") << "istanbul" << false << true
                                  << QStringLiteral("I\u0307stanbul");
    QTest::newRow("line break matches a space") << "two\nwords"
                                                << "two words" << false << false << "two\nwords";
    // One character of the text can stand for two of the query: the ligature U+FB01 matches "fi"
    // and is returned whole.
    QTest::newRow("ligature") << QStringLiteral("\uFB01nal") << "final" << false << false
                              << QStringLiteral("\uFB01nal");
    // The search goes on after the end of a match, so "aaaa" gives the matches at 0 and 2 but not
    // the one at 1.
    QTest::newRow("no overlap") << "aaaa"
                                << "aa" << false << false << "aa|aa";
    // The text does contain a space, yet a query made only of spaces finds nothing.
    QTest::newRow("blank query") << "a b"
                                 << "  " << false << false << "";
}

void PdfFindTest::matchesAsAReaderExpects()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(bool, matchCase);
    QFETCH(bool, turkish);
    QFETCH(QString, expected);
    // The braces fill FindOptions by position, case first and Turkish second. Both are bool, so
    // swapping them would still compile and silently test the wrong rule.
    QCOMPARE(found(text, query, {matchCase, turkish}), expected);
}

void PdfFindTest::hitsCarryPageAndLineRectangles()
{
    FixturePage first = textPage(germanAndTurkishLines());
    FixturePage second;
    second.words = {{"Fußnoten", {100, 700}, 12}, {"FUSSNOTEN", {100, 400}, 12}};
    auto doc = PdfDocument::open(makePdf({first, second, textPage({"nothing here"})}));

    const QVector<FindHit> hits = doc->findText(TextMatcher(QStringLiteral("fussnoten"), {}), 0, 3);
    // The three hits are "Fußnoten" in the sample lines of the first page and both spellings on
    // the second. They must come in page order and, within the second page, from top to bottom.
    QCOMPARE(hits.size(), 3);
    QCOMPARE(hits[0].page, 0);
    QCOMPARE(hits[1].page, 1);
    QCOMPARE(hits[2].page, 1);
    // Page points with the origin at the top: the word at baseline 700 sits near y = 92.
    QCOMPARE(hits[1].rects.size(), 1);
    const QRectF r = hits[1].rects.first();
    QVERIFY2(
        r.left() > 95 && r.left() < 105 && r.top() > 75 && r.bottom() < 100,
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    // The word at baseline 400 is lower on the page than the one at 700. Since y grows downwards
    // in page points, its top must have the larger value.
    QVERIFY(hits[2].rects.first().top() > r.bottom());

    // Turkish letters through the engine's text: "ı" is not "i" outside Turkish.
    QCOMPARE(doc->findText(TextMatcher(QStringLiteral("ışığı"), {}), 0, 3).size(), 1);
    QCOMPARE(doc->findText(TextMatcher(QStringLiteral("isigi"), {}), 0, 3).size(), 0);
    // Under the Turkish rules the lower-case query finds İstanbul in the sample lines, so the
    // options reach the search over engine text as well.
    QCOMPARE(doc->findText(TextMatcher(QStringLiteral("istanbul"), {false, true}), 0, 3).size(), 1);
    // A range past the end is clamped; an empty query finds nothing.
    QCOMPARE(doc->findText(TextMatcher(QStringLiteral("nothing"), {}), 2, 50).size(), 1);
    QCOMPARE(doc->findText(TextMatcher(QString(), {}), 0, 3).size(), 0);
}

void PdfFindTest::findStopsOnAbort()
{
    // Twenty pages with "word" twice on each give the 40 hits expected once the flag is cleared.
    QVector<FixturePage> pages(20, textPage({"word word"}));
    auto doc = PdfDocument::open(makePdf(pages));
    std::atomic<bool> abort{true};
    // With the flag set from the start the search returns no hits, and it does so without an
    // exception.
    QCOMPARE(doc->findText(TextMatcher(QStringLiteral("word"), {}), 0, 20, &abort).size(), 0);
    abort = false;
    QCOMPARE(doc->findText(TextMatcher(QStringLiteral("word"), {}), 0, 20, &abort).size(), 40);
    // After close() a search must throw PdfError; an empty result would look like a text that was
    // not found.
    doc->close();
    QVERIFY_THROWS_EXCEPTION(PdfError,
                             doc->findText(TextMatcher(QStringLiteral("word"), {}), 0, 20));
}

void PdfFindTest::passwordOpensAProtectedDocument()
{
    QTemporaryDir dir;
    const QByteArray locked = encrypted(makePdf({textPage({"secret words"})}), "geheim", dir);
    if (locked.isEmpty())
        QSKIP("qpdf is needed to make a password-protected file");
    // A missing and a wrong password must both report PasswordProtected, so a caller can ask again
    // in either case.
    for (const QString &wrong : {QString(), QStringLiteral("wrong")}) {
        try {
            PdfDocument::open(locked, wrong);
            QFAIL("opened without the right password");
        } catch (const PdfError &e) {
            QCOMPARE(e.problem(), LoadProblem::PasswordProtected);
        }
    }
    auto doc = PdfDocument::open(locked, QStringLiteral("geheim"));
    QCOMPARE(doc->pageCount(), 1);
    // Finding a word shows that the page contents were decrypted too, not just that the file could
    // be opened.
    QCOMPARE(doc->findText(TextMatcher(QStringLiteral("secret"), {}), 0, 1).size(), 1);
    // The owner password opens it as well.
    QCOMPARE(PdfDocument::open(locked, QStringLiteral("owner-secret"))->pageCount(), 1);
}

QTEST_GUILESS_MAIN(PdfFindTest)
#include "pdf_find_test.moc"
