// `tandrel compare`, run as the installed program is: its own process, no display at all
// (QT_QPA_PLATFORM names a display platform that cannot start, so anything that tried to
// connect would end the program), English texts, a home of its own.
#include "platform/pdf/pdf_document.h"
#include "tests/ocr/scan_fixture.h"
#include "tests/pdf/pdf_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tandrel::pdf::testing;

namespace {

// The status stays -1 when the program did not end normally, which matches none of the statuses
// the cases expect (0, 1 and 2).
struct Run
{
    int status = -1;
    QString out;
    QString err;
    // Skipping empty parts keeps the final newline from adding an empty last line; blank lines in
    // between are not seen either.
    QStringList outLines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QStringList errLines() const { return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

QVector<QStringList> pages(int count)
{
    return numberedLinePages(count, 8);
}

// A short write counts as a failure too, not just a file that cannot be opened.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so a comparison with known, non-empty bytes fails
// for it.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts by opening the file again with the application's own PDF classes and adding up the
// annotations page by page.
int markupCount(const QString &path)
{
    const auto document = tandrel::pdf::PdfDocument::openFile(path);
    int count = 0;
    for (int page = 0; page < document->pageCount(); ++page)
        count += int(document->annotations(page).size());
    return count;
}

} // namespace

// Cases write their PDFs into dir_ and start the program through run(), which makes home_ its
// home. Both folders last for the whole suite, so a preference file left in home_ would change the
// cases after it.
class TestCompareCommand : public QObject
{
    Q_OBJECT
    QTemporaryDir home_;
    // Shared by the cases. File names are built from the kind, so rows of one kind write the same
    // bytes to the same paths again.
    QTemporaryDir dir_;

    // Starts the program with "compare" before the given arguments, waits for it to end and
    // collects both outputs. A failed start, a crash or two minutes without an end give the
    // default Run.
    Run run(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home_.path());
        // Set besides HOME because an inherited XDG_CONFIG_HOME would take precedence and bring in
        // the settings of whoever runs the suite.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        // UTF-8 is needed for the "→" and "×" in the expected lines, while the C locale asks for
        // no translation. LANGUAGE and LC_ALL are cleared below because either could override this
        // choice.
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LANGUAGE"), QString());
        env.remove(QStringLiteral("LC_ALL"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TANDREL_BINARY), QStringList{"compare"} + arguments);
        Run result;
        // waitForFinished() is also false when the program could not be started. On this return
        // the QProcess is destroyed, which kills a child that is still running.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.status = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // Returns the full path, or an empty string when the write failed.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        return write(path, bytes) ? path : QString();
    }

    // The fixture pair of a case, as written into dir_.
    QStringList pair(const QString &kind)
    {
        // Both sides start out equal and each kind alters the second one, so the difference a case
        // expects is the one made here. "identical" has no branch and leaves two files with the
        // same pages.
        QVector<QStringList> a = pages(3);
        QVector<QStringList> b = a;
        // Left empty unless a kind has to build its PDF itself; the fallback at the end then makes
        // plain text pages from `a` and `b`.
        QByteArray first;
        QByteArray second;
        if (kind == "changed words") {
            b[1][2].replace(QLatin1String("p2l3b"), QLatin1String("edited"));
            b[2][0].replace(QLatin1String("p3l1a"), QLatin1String("with \"quotes\""));
        } else if (kind == "inserted page") {
            // The new page becomes page 2, and the former pages 2 and 3 move to 3 and 4. The case
            // expects one insertion and no changes from the shifted pages.
            b.insert(1, QStringList{"brand new page"});
        } else if (kind == "removed page") {
            b.removeAt(1);
        } else if (kind == "changed area") {
            // The words stay the same on both sides, so the box is the one thing that differs.
            QVector<FixturePage> boxed;
            for (const QStringList &lines : b)
                boxed.append(textPage(lines));
            // PDF measures from the bottom of the page: the box reaches from 100 up to 180, so on
            // a page 792 pt high its top edge lies 792 - 180 = 612 pt from the top, the figure
            // used in differences_data().
            boxed[2].graphics = "0 0 1 rg 300 100 120 80 re f\n";
            second = makePdf(boxed);
        } else if (kind == "bold words") {
            QVector<FixturePage> plain, bold;
            for (const QStringList &lines : b) {
                plain.append(textPage(lines));
                bold.append(textPage(lines));
            }
            // One word set bold, and the summary counts it as its own kind.
            plain[1].words.append({QStringLiteral("apart"), QPointF(72, 300), 12});
            // Same word, place and size as on the plain page; the extra `true` sets it bold.
            bold[1].words.append({QStringLiteral("apart"), QPointF(72, 300), 12, true});
            first = makePdf(plain);
            second = makePdf(bold);
        }
        if (first.isEmpty())
            first = textPdf(a);
        if (second.isEmpty())
            second = textPdf(b);
        // The kind is part of the name, so most of these paths contain a space and have to reach
        // the program as one argument.
        return {file(kind + "-a.pdf", first), file(kind + "-b.pdf", second)};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        QVERIFY(dir_.isValid());
    }

    // `lines` is the whole of standard output, with the counts last. Status 0 goes with no output
    // at all, status 1 with at least one difference.
    void differences_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("identical") << "identical" << QStringList() << 0 << QStringList();
        // A quotation mark inside a quoted text is printed with a backslash before it, so the end
        // of the text stays recognisable.
        QTest::newRow("changed words")
            << "changed words" << QStringList() << 1
            << QStringList{"changed, page 2 → 2: \"p2l3b\" → \"edited\"",
                           "changed, page 3 → 3: \"p3l1a\" → \"with \\\"quotes\\\"\"",
                           "differences: 2 (changed 2, inserted 0, deleted 0, changed areas 0, "
                           "formatting changed 0)"};
        QTest::newRow("inserted page")
            << "inserted page" << QStringList() << 1
            << QStringList{"inserted, page 2 → 2: \"brand new page\"",
                           "differences: 1 (changed 0, inserted 1, deleted 0, changed areas 0, "
                           "formatting changed 0)"};
        // The removed page is one difference, not one per line: its lines are joined with single
        // spaces into one text.
        QTest::newRow("removed page")
            << "removed page" << QStringList{"--words"} << 1
            << QStringList{"deleted, page 2 → 2: \"" + pages(3)[1].join(' ') + "\"",
                           "differences: 1 (changed 0, inserted 0, deleted 1, changed areas 0, "
                           "formatting changed 0)"};
        // Found edges lie on the 1.2 pt pixel grid with one pixel around the box. The left edge is
        // 300 / 1.2 = pixel 250, less one is 249, or 298.8 pt; the width is 100 + 2 pixels, or
        // 122.4 pt. The height of 80 pt touches 67 pixels, and 67 + 2 make 82.8 pt.
        QTest::newRow("changed area")
            << "changed area" << QStringList()
            << 1
            // The box drawn at 300,612 (120 × 80 pt), as found in pictures of 1.2 pt pixels.
            << QStringList{"changed area, page 3 → 3: [298.8,610.8 122.4×82.8] → "
                           "[298.8,610.8 122.4×82.8]",
                           "differences: 1 (changed 0, inserted 0, deleted 0, changed areas 1, "
                           "formatting changed 0)"};
        QTest::newRow("formatting changed")
            << "bold words" << QStringList() << 1
            << QStringList{
                   "formatting changed, page 2 → 2: \"apart\" (font Helvetica → Helvetica-Bold, "
                   "weight regular → bold)",
                   "differences: 1 (changed 0, inserted 0, deleted 0, changed areas 0, "
                   "formatting changed 1)"};
        // These two rows look for the kind of difference that is not there: the files differ, but
        // the part compared is equal, so the result is the same as for identical files.
        QTest::newRow("changed area, words only")
            << "changed area" << QStringList{"--words"} << 0 << QStringList();
        QTest::newRow("changed words, areas only")
            << "changed words" << QStringList{"--areas", "--no-ocr"} << 0 << QStringList();
    }

    // One line per difference in page order and the counts; nothing when there is none.
    void differences()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        const Run r = run(options + pair(kind));
        QCOMPARE(r.err, QString());
        // Checked before the status because the first mismatch ends the case, and differing lines
        // say more than a differing number.
        QCOMPARE(r.outLines(), lines);
        QCOMPARE(r.status, status);
    }

    // `kind` selects the arguments built in trouble(), and `reason` is a fragment the error line
    // must contain.
    void trouble_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing"
                                      << "does not exist";
        QTest::newRow("damaged file") << "damaged"
                                      << "damaged";
        QTest::newRow("protected file") << "protected"
                                        << "password";
        QTest::newRow("a text file") << "text"
                                     << "not a PDF";
        QTest::newRow("one file only") << "one file"
                                       << "two PDF files are needed";
        QTest::newRow("a password option") << "password option"
                                           << "Unknown option 'password'";
    }

    // Exit 2 with one line naming the file and the reason; nothing on standard output.
    void trouble()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString good = file("good.pdf", textPdf(pages(2)));
        // For "missing" this path is used as it is: no branch below writes the file.
        QString bad = dir_.filePath(kind + ".pdf");
        QStringList arguments{good, bad};
        if (kind == "damaged") {
            // A catalogue whose pages are nowhere: nothing the engine's repair can recover.
            QVERIFY(write(bad, "%PDF-1.6\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                               "trailer\n<< /Root 1 0 R >>\n"));
        } else if (kind == "text") {
            // Here the unusable file comes first, whereas the other bad files come second, so both
            // positions are covered.
            bad = file("notes.txt", "Just some notes, not a PDF.\n");
            arguments = QStringList{bad, good};
        } else if (kind == "protected") {
            const QString qpdf = QStandardPaths::findExecutable("qpdf");
            if (qpdf.isEmpty())
                QSKIP("qpdf not installed");
            // Encrypts the good file with a user password, an owner password and a 256-bit key.
            // Opening the copy needs a password, and the command is given none.
            QCOMPARE(
                QProcess::execute(qpdf, {"--encrypt", "user", "owner", "256", "--", good, bad}), 0);
        } else if (kind == "one file") {
            arguments = QStringList{good};
        } else if (kind == "password option") {
            // Both files are good, so the unknown option is the one thing left to complain about.
            arguments = QStringList{"--password", "secret", good, good};
        }
        const Run r = run(arguments);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.errLines().size(), 1);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        // These two kinds are mistakes in the arguments, not in a file, so their message has no
        // path to name.
        if (kind != "one file" && kind != "password option")
            QVERIFY2(r.err.contains(QDir::toNativeSeparators(bad)), qPrintable(r.err));
    }

    // The JSON document as the manual page describes it.
    void json()
    {
        const QStringList files = pair("changed words");
        const Run r = run(QStringList{"--json"} + files);
        QCOMPARE(r.status, 1);
        QJsonParseError error;
        // object() yields an empty object when parsing failed, so the parse error is checked
        // before any value is trusted.
        const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(root.value("format").toString(), QStringLiteral("tandrel-compare"));
        QCOMPARE(root.value("version").toInt(), 1);
        QCOMPARE(root.value("first").toObject().value("file").toString(), files[0]);
        QCOMPARE(root.value("first").toObject().value("pages").toInt(), 3);
        QCOMPARE(root.value("second").toObject().value("pages").toInt(), 3);
        QVERIFY(root.value("first").toObject().value("words").toInt() > 0);
        const QJsonObject compared = root.value("compared").toObject();
        QVERIFY(compared.value("words").toBool() && compared.value("areas").toBool());
        const QJsonArray differences = root.value("differences").toArray();
        QCOMPARE(differences.size(), 2);
        // Differences come in page order: [0] is the edit on page 2 and [1] the one on page 3.
        const QJsonObject d = differences[1].toObject();
        QCOMPARE(d.value("kind").toString(), QStringLiteral("changed"));
        QCOMPARE(d.value("first").toObject().value("text").toString(), QStringLiteral("p3l1a"));
        // Once parsed, the text has its plain quotation marks back; the backslashes of the text
        // output are no part of it.
        QCOMPARE(d.value("second").toObject().value("text").toString(),
                 QStringLiteral("with \"quotes\""));
        // The edited word starts the first line of page 3 in both files, so the same position
        // checks hold for either side.
        for (const char *side : {"first", "second"}) {
            const QJsonObject s = d.value(side).toObject();
            QCOMPARE(s.value("page").toInt(), 3);
            QCOMPARE(s.value("at").toArray().size(), 4);
            const QJsonArray boxes = s.value("boxes").toArray();
            QVERIFY(!boxes.isEmpty());
            const QJsonArray rect = boxes[0].toObject().value("rect").toArray();
            QCOMPARE(boxes[0].toObject().value("page").toInt(), 3);
            QCOMPARE(rect.size(), 4);
            // The first line of a page: 72 pt from its left and top edges.
            QVERIFY(qAbs(rect[0].toDouble() - 72) < 2);
            QVERIFY(rect[1].toDouble() > 60 && rect[1].toDouble() < 80);
            QVERIFY(rect[2].toDouble() > 0 && rect[3].toDouble() > 0);
        }
        const QJsonObject counts = root.value("counts").toObject();
        QCOMPARE(counts.value("total").toInt(), 2);
        QCOMPARE(counts.value("changed").toInt(), 2);
        QCOMPARE(counts.value("areas").toInt(), 0);

        // The key has to be present with the value null: for a missing key value() gives an
        // undefined value, for which isNull() is false.
        QVERIFY(d.value("first").toObject().value("format").isNull());

        // A formatting change says how each side is set.
        const Run bold = run(QStringList{"--json"} + pair("bold words"));
        QCOMPARE(bold.status, 1);
        const QJsonObject boldRoot = QJsonDocument::fromJson(bold.out.toUtf8()).object();
        const QJsonObject f = boldRoot.value("differences").toArray()[0].toObject();
        // The JSON calls this kind "format" and its count "formats", where the text output says
        // "formatting changed".
        QCOMPARE(f.value("kind").toString(), QStringLiteral("format"));
        const QJsonObject was = f.value("first").toObject().value("format").toObject();
        const QJsonObject now = f.value("second").toObject().value("format").toObject();
        QCOMPARE(was.value("font").toString(), QStringLiteral("Helvetica"));
        QCOMPARE(now.value("font").toString(), QStringLiteral("Helvetica-Bold"));
        QVERIFY(!was.value("bold").toBool() && now.value("bold").toBool());
        QCOMPARE(now.value("size").toDouble(), 12.0);
        QCOMPARE(now.value("color").toString(), QStringLiteral("#000000"));
        QCOMPARE(boldRoot.value("counts").toObject().value("formats").toInt(), 1);

        // Comparing a file with itself still prints a document, unlike the text output, which
        // stays empty. isArray() would be false if the list were left out.
        const Run same = run(QStringList{"--json", files[0], files[0]});
        QCOMPARE(same.status, 0);
        const QJsonObject empty = QJsonDocument::fromJson(same.out.toUtf8()).object();
        QVERIFY(empty.value("differences").isArray());
        QCOMPARE(empty.value("counts").toObject().value("total").toInt(), 0);
    }

    void reviewedCopies_data()
    {
        QTest::addColumn<QString>("copyName"); // of a file already in the folder
        QTest::addColumn<bool>("isInput");     // that file is the second file compared
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("status");
        QTest::newRow("into an empty folder") << QString() << false << false << 1;
        QTest::newRow("an input under the copy's name")
            << "report-reviewed.pdf" << true << false << 2;
        QTest::newRow("an input under the copy's name, --overwrite")
            << "report-reviewed.pdf" << true << true << 2;
        // A name that differs from the copy's in case alone is refused as well, even with
        // --overwrite and even on a file system that would keep the two files apart.
        QTest::newRow("an input under the copy's name in other case")
            << "REPORT-Reviewed.PDF" << true << true << 2;
        // Here the file in the way is not being compared, so --overwrite decides: status 2 without
        // it, status 1 (differences found, copies written) with it.
        QTest::newRow("an older copy") << "report-reviewed.pdf" << false << false << 2;
        QTest::newRow("an older copy, --overwrite") << "report-reviewed.pdf" << false << true << 1;
    }

    // Never over a file compared, an existing copy only when asked, both copies with markups.
    void reviewedCopies()
    {
        QFETCH(QString, copyName);
        QFETCH(bool, isInput);
        QFETCH(bool, overwrite);
        QFETCH(int, status);
        QTemporaryDir sources, out;
        QVERIFY(sources.isValid() && out.isValid());
        QVector<QStringList> b = pages(2);
        // One changed line gives the comparison something to mark, hence status 1 and markups in
        // both copies.
        b[0][1] = QStringLiteral("a changed line");
        const QString first = sources.filePath("report.pdf");
        QString second = sources.filePath("draft.pdf");
        QVERIFY(write(first, textPdf(pages(2))));
        // These bytes serve as the second file and as whatever already lies in the output folder,
        // so one comparison shows whether that file was touched.
        const QByteArray older = textPdf(b);
        if (!copyName.isEmpty()) {
            QVERIFY(write(out.filePath(copyName), older));
            // The second file now lies in the output folder itself, under the name the first
            // file's copy would get.
            if (isInput)
                second = out.filePath(copyName);
        }
        if (!isInput)
            QVERIFY(write(second, older));
        QStringList arguments{"--reviewed-copies", out.path(), first, second};
        if (overwrite)
            arguments.prepend("--overwrite");
        const Run r = run(arguments);
        QCOMPARE(r.status, status);
        if (status == 2) {
            QCOMPARE(r.errLines().size(), 1);
            QVERIFY2(r.err.contains(out.filePath("report-reviewed.pdf")), qPrintable(r.err));
            QCOMPARE(read(out.filePath(copyName)), older);
            // The file put there beforehand is still the single one: a refusal leaves no copy of
            // the other input behind either.
            QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 1);
            return;
        }
        QCOMPARE(r.err, QString());
        QVERIFY(read(out.filePath("report-reviewed.pdf")) != older);
        QVERIFY(markupCount(out.filePath("report-reviewed.pdf")) > 0);
        QVERIFY(markupCount(out.filePath("draft-reviewed.pdf")) > 0);
        // The input is unchanged. The check relies on textPdf() giving the same bytes for the same
        // pages each time.
        QCOMPARE(read(first), textPdf(pages(2)));
    }

    // Two files of one name from different folders: two copies.
    void reviewedCopiesOfOneName()
    {
        // The names differ in case alone and still count as one name, so the second copy gets
        // "-2". The pages are equal, which shows that copies are written at status 0 too.
        QTemporaryDir a, b, out;
        QVERIFY(write(a.filePath("x.pdf"), textPdf(pages(1))));
        QVERIFY(write(b.filePath("X.pdf"), textPdf(pages(1))));
        const Run r =
            run({"--reviewed-copies", out.path(), a.filePath("x.pdf"), b.filePath("X.pdf")});
        QCOMPARE(r.status, 0);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files),
                 (QStringList{"X-reviewed-2.pdf", "x-reviewed.pdf"}));
    }

    // Scans are read in the languages the preference adds, as the application reads them: a
    // German word printed and the same word scanned are alike only once German is added.
    void scanLanguagesComeFromThePreferences()
    {
        FixturePage printed;
        printed.mediaBox = QSizeF(300, 60);
        printed.words = {{QStringLiteral("Größe"), QPointF(20, 24), 16},
                         {QStringLiteral("übermäßig"), QPointF(90, 24), 16}};
        const QString text = file(QStringLiteral("printed.pdf"), makePdf({printed}));
        const QString scan =
            file(QStringLiteral("scanned.pdf"), makePdf({scannedPage(printed, 150)}));
        const QString preferences = home_.filePath(QStringLiteral("config/tandrel/tandrel.conf"));
        // Each round starts without a preference file, so the first runs with the defaults and the
        // second differs from it by the added language alone.
        for (const bool german : {false, true}) {
            QFile::remove(preferences);
            if (german) {
                // The inner scope matters: QSettings writes the file at the latest when destroyed,
                // and that has to happen before run() starts the program that reads it.
                QSettings settings(preferences, QSettings::IniFormat);
                settings.setValue(QStringLiteral("scans/languages"), QStringList{"deu"});
            }
            const Run result = run({QStringLiteral("--words"), text, scan});
            // Without German the scanned words are expected to be read differently from the
            // printed ones, which counts as a difference (1); with German they match (0).
            QVERIFY2(result.status == (german ? 0 : 1), qPrintable(result.out + result.err));
        }
        // home_ is shared, so the added language must not stay behind for later cases.
        QFile::remove(preferences);
    }

    // Help needs no files: it exits with 0 and has to mention each option listed here.
    void help()
    {
        const Run r = run({"--help"});
        QCOMPARE(r.status, 0);
        for (const char *option : {"--json", "--words", "--areas", "--no-ocr", "--reviewed-copies",
                                   "--overwrite", "--quiet"})
            QVERIFY2(r.out.contains(QLatin1String(option)), option);
        QVERIFY2(r.out.contains("tandrel compare"), qPrintable(r.out));
    }
};

// The suite needs no display itself: it runs on a QCoreApplication, and the program under test has
// its own process.
QTEST_GUILESS_MAIN(TestCompareCommand)
#include "tst_compare_command.moc"
