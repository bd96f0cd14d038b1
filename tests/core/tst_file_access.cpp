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
    QTemporaryDir dir_;
    FileAccess access_;

    FileAccess::ReadResult read(const QString &path)
    {
        QObject context;
        std::optional<FileAccess::ReadResult> result;
        access_.readAll(path, &context, [&](const FileAccess::ReadResult &r) { result = r; });
        [&] { TRY_VERIFY(result.has_value()); }();
        return result.value_or(FileAccess::ReadResult{});
    }

    QString write(const QString &path, const QByteArray &bytes)
    {
        QObject context;
        std::optional<QString> error;
        access_.writeAll(path, bytes, &context, [&](const QString &e) { error = e; });
        [&] { TRY_VERIFY(error.has_value()); }();
        return error.value_or(QStringLiteral("no answer"));
    }

private Q_SLOTS:
    void writeThenReadReplacesTheWholeFile()
    {
        const QString path = dir_.filePath("doc.pdf");
        QCOMPARE(write(path, QByteArray(100000, 'a')), QString());
        QCOMPARE(write(path, "short"), QString());
        const FileAccess::ReadResult result = read(path);
        QVERIFY(result.error.isEmpty());
        QCOMPARE(result.bytes, QByteArray("short"));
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
        QByteArray large(600 * 1024, 'x');
        for (int i = 0; i < large.size(); i += 97)
            large[i] = char('a' + i % 26);
        QByteArray lateChange = large;
        lateChange[large.size() - 1] = '!';
        QByteArray secondBlock = large;
        secondBlock[300 * 1024] = '!';
        QTest::newRow("the same, three blocks") << large << large << true;
        QTest::newRow("last byte differs") << lateChange << large << false;
        QTest::newRow("a byte in the second block differs") << secondBlock << large << false;
        QTest::newRow("shorter on disk") << large.left(large.size() - 1) << large << false;
        QTest::newRow("longer on disk") << large + "y" << large << false;
        QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
        QTest::newRow("small and the same")
            << QByteArray("%PDF-1.7") << QByteArray("%PDF-1.7") << true;
    }

    void fileHoldsComparesEveryByte()
    {
        QFETCH(QByteArray, onDisk);
        QFETCH(QByteArray, expected);
        QFETCH(bool, holds);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(onDisk), onDisk.size());
        file.close();
        QCOMPARE(tandrel::fileHolds(path, expected), holds);
        // A missing file or a folder holds nothing.
        QVERIFY(!tandrel::fileHolds(dir.filePath(QStringLiteral("missing.pdf")), expected));
        QVERIFY(!tandrel::fileHolds(dir.path(), expected));
    }

    void noAnswerAfterTheContextDied()
    {
        bool answered = false;
        auto context = std::make_unique<QObject>();
        access_.readAll(dir_.filePath("missing.pdf"), context.get(),
                        [&](const FileAccess::ReadResult &) { answered = true; });
        context.reset();
        testwait::settle();
        QVERIFY(!answered);
    }
};

QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_file_access.moc"
