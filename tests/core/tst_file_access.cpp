/*
 * Drives FileAccess against real files in a temporary folder and checks the byte comparison of
 * fileHolds. The read and write helpers start an asynchronous call, wait for its callback and
 * return the answer, so the tests read as plain sequences. An empty error string stands for
 * success throughout. The last test leaves the helpers aside, because it has to destroy the
 * context before an answer can be delivered.
 */
#include "platform/common/file_reader.h"
#include "platform/services/file_access.h"
#include "tests/common/test_wait.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Whole-file reads and writes off the UI thread.
class TestFileAccess : public QObject
{
    Q_OBJECT
private:
    // Shared by the tests of this class, so a file written by one is still there for the next:
    // missing.pdf must not be created by any of them.
    QTemporaryDir dir_;
    FileAccess access_;

    FileAccess::ReadResult read(const QString &path)
    {
        QObject context;
        std::optional<FileAccess::ReadResult> result;
        access_.readAll(path, &context, [&](const FileAccess::ReadResult &r) { result = r; });
        // Wrapped in a lambda returning nothing, so that if the check returns early it leaves only
        // the lambda, and the function still reaches its return value.
        [&] { TRY_VERIFY(result.has_value()); }();
        return result.value_or(FileAccess::ReadResult{});
    }

    QString write(const QString &path, const QByteArray &bytes)
    {
        QObject context;
        std::optional<QString> error;
        access_.writeAll(path, bytes, &context, [&](const QString &e) { error = e; });
        [&] { TRY_VERIFY(error.has_value()); }();
        // The fallback must not be empty, or a write that never answered would pass for a success.
        return error.value_or(QStringLiteral("no answer"));
    }

private Q_SLOTS:
    void writeThenReadReplacesTheWholeFile()
    {
        const QString path = dir_.filePath("doc.pdf");
        // The long write comes first so that a second one that failed to cut the file down would
        // leave a tail of the old bytes behind "short".
        QCOMPARE(write(path, QByteArray(100000, 'a')), QString());
        QCOMPARE(write(path, "short"), QString());
        const FileAccess::ReadResult result = read(path);
        QVERIFY(result.error.isEmpty());
        QCOMPARE(result.bytes, QByteArray("short"));
        // A saved file's two pieces, written one after the other.
        QCOMPARE(FileAccess::writeNow(path, tandrel::SavedFile("original ", "update")), QString());
        QCOMPARE(read(path).bytes, QByteArray("original update"));
        QVERIFY(access_.exists(path));
        // Nothing but the file itself is left beside it.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.pdf"});
    }

    void failuresComeBackAsReadableErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isDirectory");
        QTest::newRow("missing file") << "missing.pdf" << false;
        QTest::newRow("a directory") << "folder.pdf" << true;
    }

    void failuresComeBackAsReadableErrors()
    {
        QFETCH(QString, name);
        QFETCH(bool, isDirectory);
        const QString path = dir_.filePath(name);
        if (isDirectory)
            QDir().mkpath(path);
        const FileAccess::ReadResult result = read(path);
        QVERIFY(result.bytes.isEmpty());
        QVERIFY2(result.error.contains(path), qPrintable(result.error));
        // True for both rows: a folder at the path does not count as an existing file.
        QVERIFY(!access_.exists(path));
        if (isDirectory)
            QVERIFY(!write(path, "x").isEmpty());
    }

    // The check a save makes before writing: only a file with exactly these bytes holds them,
    // whatever block a difference falls in.
    void fileHoldsComparesEveryByte_data()
    {
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<int>("split"); // expected as a saved file's two pieces, cut here
        // 600 KiB is meant to span three blocks, with byte 300 * 1024 in the second, so these
        // sizes depend on the reader's block size. The letters spread every 97 bytes keep the
        // blocks from being alike.
        QByteArray large(600 * 1024, 'x');
        for (int i = 0; i < large.size(); i += 97)
            large[i] = char('a' + i % 26);
        QByteArray lateChange = large;
        lateChange[large.size() - 1] = '!';
        QByteArray secondBlock = large;
        secondBlock[300 * 1024] = '!';
        // The cut lies five bytes before the changed byte, so the second piece begins with
        // matching bytes and differs only at its sixth.
        const int inSecondBlock = 300 * 1024 - 5;
        QTest::newRow("the same, three blocks") << large << large << true << -1;
        QTest::newRow("last byte differs") << lateChange << large << false << -1;
        QTest::newRow("a byte in the second block differs") << secondBlock << large << false << -1;
        QTest::newRow("shorter on disk") << large.left(large.size() - 1) << large << false << -1;
        QTest::newRow("longer on disk") << large + "y" << large << false << -1;
        QTest::newRow("both empty") << QByteArray() << QByteArray() << true << -1;
        QTest::newRow("small and the same")
            << QByteArray("%PDF-1.7") << QByteArray("%PDF-1.7") << true << -1;
        QTest::newRow("in pieces, cut inside a block") << large << large << true << inSecondBlock;
        QTest::newRow("in pieces, the same up to the cut")
            << secondBlock << large << false << inSecondBlock;
        QTest::newRow("in pieces, the update differs") << lateChange << large << false << 1000;
        QTest::newRow("in pieces, the update longer on disk")
            << large + "y" << large << false << inSecondBlock;
    }

    void fileHoldsComparesEveryByte()
    {
        QFETCH(QByteArray, onDisk);
        QFETCH(QByteArray, expected);
        QFETCH(bool, holds);
        QFETCH(int, split);
        // -1 means a single piece. Otherwise the two parts joined give expected again, so the cut
        // must not affect the result.
        const tandrel::SavedFile pieces =
            split < 0 ? tandrel::SavedFile(expected)
                      : tandrel::SavedFile(expected.left(split), expected.mid(split));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(onDisk), onDisk.size());
        // Closing flushes the buffered bytes, so that fileHolds finds the whole content on disk.
        file.close();
        QCOMPARE(tandrel::fileHolds(path, pieces), holds);
        QCOMPARE(pieces.holds(onDisk), holds);
        // A missing file or a folder holds nothing.
        QVERIFY(!tandrel::fileHolds(dir.filePath(QStringLiteral("missing.pdf")), expected));
        // The row with both sides empty gives these two checks their weight: something unreadable
        // must not pass for an empty file.
        QVERIFY(!tandrel::fileHolds(dir.path(), expected));
    }

    void noAnswerAfterTheContextDied()
    {
        bool answered = false;
        auto context = std::make_unique<QObject>();
        access_.readAll(dir_.filePath("missing.pdf"), context.get(),
                        [&](const FileAccess::ReadResult &) { answered = true; });
        // The event loop has not run since the request, so the context is gone before an answer
        // could be delivered to it. The wait that follows gives a stray answer time to show
        // itself.
        context.reset();
        testwait::settle();
        QVERIFY(!answered);
    }
};

QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_file_access.moc"
