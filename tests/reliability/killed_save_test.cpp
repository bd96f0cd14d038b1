// A process killed (SIGKILL) while it saves markups or writes a comment into a file leaves the
// file whole: byte for byte the last version written, or a complete next version (the file as
// it first was with one update), readable by qpdf, and beside it at most the complete next
// version under its temporary name.
#include "tests/pdf/pdf_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tandrel::pdf::testing;

class KilledSaveTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedWriterLeavesOldOrNewFile_data();
    void killedWriterLeavesOldOrNewFile();
};

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The newest version the process recorded as complete.
QByteArray lastVersion(const QString &versions)
{
    int last = 0;
    for (const QString &name : QDir(versions).entryList({QStringLiteral("*.pdf")}, QDir::Files))
        last = std::max(last, QFileInfo(name).baseName().toInt());
    return readAll(versions + QStringLiteral("/%1.pdf").arg(last));
}

} // namespace

void KilledSaveTest::killedWriterLeavesOldOrNewFile_data()
{
    // Kill once the n-th write was recorded (the next save or comment has begun), then a
    // little later still, at a moment that differs from run to run.
    QTest::addColumn<int>("afterWrites");
    QTest::addColumn<bool>("later");
    QTest::newRow("during the first save") << 1 << false;
    QTest::newRow("during the first comment") << 2 << false;
    QTest::newRow("during the second save") << 3 << false;
    QTest::newRow("some time into the first save") << 1 << true;
    QTest::newRow("some time into the first comment") << 2 << true;
    QTest::newRow("some time into a later round") << 4 << true;
}

void KilledSaveTest::killedWriterLeavesOldOrNewFile()
{
    QFETCH(int, afterWrites);
    QFETCH(bool, later);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("doc")));
    const QString file = dir.filePath(QStringLiteral("doc/file.pdf"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(makePdf({textPage({QStringLiteral("First page text")}),
                           textPage({QStringLiteral("Second page text")})}));
    }
    const QString versions = dir.filePath(QStringLiteral("versions"));

    QProcess victim;
    victim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    victim.start(QStringLiteral(SAVE_VICTIM), {file, versions, QStringLiteral("50")});
    QVERIFY(victim.waitForStarted());
    // "wrote 1" is the file as it was; each further line one completed write.
    const QByteArray wanted = QByteArrayLiteral("wrote ") + QByteArray::number(afterWrites + 1);
    QByteArray output;
    QElapsedTimer round;
    round.start();
    qint64 lastRound = 0;
    while (!output.contains(wanted)) {
        // No deadline of its own (CTest bounds the suite): false only when the victim ended.
        QVERIFY2(victim.waitForReadyRead(-1), output.constData());
        output += victim.readAllStandardOutput();
        if (output.endsWith('\n')) {
            lastRound = round.restart();
        }
    }
    if (later) {
        // A moment within the next write, chosen at random from how long the last one took.
        QTest::qWait(int(QRandomGenerator::global()->bounded(qMax<qint64>(lastRound, 1))));
    }
    victim.kill();
    QVERIFY(victim.waitForFinished(-1));

    const QByteArray now = readAll(file);
    const QByteArray last = lastVersion(versions);
    const QByteArray first = readAll(versions + QStringLiteral("/1.pdf"));
    QVERIFY(!last.isEmpty() && !first.isEmpty());
    if (now != last) {
        // Not the last recorded version: then the next one, written whole before the kill. A
        // save writes the bytes the document was opened from with one update of every edit
        // since, so a next version starts with the file as it first was (not always with the
        // last version, whose update it replaces) and is longer than it.
        QVERIFY2(now.startsWith(first) && now.size() > first.size(),
                 "the file is neither the old nor a new version");
        QVERIFY(now.trimmed().endsWith("%%EOF"));
    }
    QStringList beside = QDir(dir.filePath(QStringLiteral("doc")))
                             .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY(beside.removeOne(QStringLiteral("file.pdf")));
    // The new version is written unnamed, then given a temporary name and renamed over the
    // file; Linux cannot link an unnamed file over an existing name. A kill between those two
    // steps (microseconds) leaves the complete new version under its temporary name, and the
    // file itself as it was. Anything else beside the file is a fault.
    if (!beside.isEmpty()) {
        QCOMPARE(beside.size(), 1);
        QVERIFY2(beside.first().startsWith(QStringLiteral("file.pdf.")),
                 qPrintable(beside.first()));
        const QByteArray named = readAll(dir.filePath(QStringLiteral("doc/") + beside.first()));
        QVERIFY2(named.startsWith(first) && named.size() > first.size() && named != now &&
                     named.trimmed().endsWith("%%EOF"),
                 "what is left beside the file is not a complete next version");
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) {
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
        QVERIFY(qpdf.waitForFinished(-1));
        QVERIFY2(qpdf.exitCode() == 0, qpdf.readAllStandardOutput().constData());
    }
}

QTEST_GUILESS_MAIN(KilledSaveTest)
#include "killed_save_test.moc"
