/*
 * Feeds argument lists to the command-line reader inside the test process and checks what it
 * decides (run or exit, status, files) and what it writes to two in-memory streams. Both
 * data-driven tests first store a language in a fresh configuration folder, so the answers do not
 * depend on the settings of whoever runs the suite. The folder is passed through XDG_CONFIG_HOME,
 * which holds for the whole process: the one set last stays in force until the next case, so
 * saveLanguage() has to run before a case reads anything.
 */
#include "runner/command_line.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>
#include <vector>

// The command line: files to open, Qt's own options left alone, answers in the saved language.
class TestCommandLine : public QObject
{
    Q_OBJECT
    std::vector<std::unique_ptr<QTemporaryDir>> configs_;

    // Each case gets a folder of its own: QSettings keeps what it read of a path and may not
    // notice a rewrite of the same size within the same millisecond.
    void saveLanguage(const QByteArray &code)
    {
        // A QTemporaryDir deletes its folder when destroyed, so the folders are kept as long as
        // the test object; a local one would vanish while XDG_CONFIG_HOME still names it.
        configs_.push_back(std::make_unique<QTemporaryDir>());
        const QTemporaryDir &config = *configs_.back();
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        QDir().mkpath(config.filePath(QStringLiteral("tandrel")));
        QFile file(config.filePath(QStringLiteral("tandrel/tandrel.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // QSettings looks for keys without a group under [General]. The text is on disk once
        // `file` closes at the end of this function, before the caller reads the setting.
        file.write("[General]\napp_locale=" + code + "\n");
    }

private Q_SLOTS:
    // `out` is a fragment looked for anywhere in standard output and `err` the start of the error
    // text. An empty one matches any text, so reads() checks silence separately.
    void reads_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("run");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QStringList none;
        QTest::newRow("no arguments") << none << true << 0 << none << QString() << QString();
        QTest::newRow("two files") << QStringList{"a.pdf", "b c.pdf"} << true << 0
                                   << QStringList{"a.pdf", "b c.pdf"} << QString() << QString();
        QTest::newRow("more than two files: one line says which are compared")
            << QStringList{"a.pdf", "b.pdf", "c.pdf"} << true << 0
            << QStringList{"a.pdf", "b.pdf", "c.pdf"} << QString()
            << QStringLiteral("tandrel: 3 files given; only the first two are compared.");
        // "-platform" takes the next argument as its value, so "offscreen" must not turn up among
        // the files; "-style=fusion" carries its value itself and "-reverse" has none.
        QTest::newRow("Qt's own options are not files")
            << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse", "a.pdf"} << true
            << 0 << QStringList{"a.pdf"} << QString() << QString();
        QTest::newRow("a file that looks like an option, after --")
            << QStringList{"--", "-x.pdf"} << true << 0 << QStringList{"-x.pdf"} << QString()
            << QString();
        QTest::newRow("help") << QStringList{"--help"} << false << 0 << none
                              << QStringLiteral("Shows the version and exits.") << QString();
        // Help wins over the file beside it: the list of files comes back empty.
        QTest::newRow("help, short") << QStringList{"-h", "a.pdf"} << false << 0 << none
                                     << QStringLiteral("The PDF files to open") << QString();
        QTest::newRow("version") << QStringList{"--version"} << false << 0 << none
                                 << QStringLiteral("tandrel 0.") << QString();
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate", "a.pdf"} << false << 2 << none << QString()
            << QStringLiteral("tandrel: Unknown option 'frobnicate'.");
    }

    void reads()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, run);
        QFETCH(int, status);
        QFETCH(QStringList, files);
        QFETCH(QString, out);
        QFETCH(QString, err);
        saveLanguage("en");
        QString printed, complained;
        QTextStream outStream(&printed), errStream(&complained);
        const CommandLine line =
            CommandLine::read(QStringList{"tandrel"} + arguments, outStream, errStream);
        QCOMPARE(line.run, run);
        QCOMPARE(line.exitStatus, status);
        QCOMPARE(line.files, files);
        QVERIFY2(printed.contains(out), qPrintable(printed));
        QVERIFY2(complained.startsWith(err), qPrintable(complained));
        // An expected complaint is one line, ended by its newline.
        if (!err.isEmpty())
            QCOMPARE(complained.count(QLatin1Char('\n')), 1);
        // A run that goes on prints nothing, and complains exactly when the row expects it, as
        // with three files.
        if (run)
            QVERIFY(printed.isEmpty() && complained.isEmpty() == err.isEmpty());
    }

    void answersInTheSavedLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("error");
        QTest::newRow("de") << QByteArray("de")
                            << QStringLiteral("Zeigt diese Hilfe und beendet das Programm.")
                            << QStringLiteral("Siehe tandrel --help.");
        QTest::newRow("tr") << QByteArray("tr") << QStringLiteral("Bu yardımı gösterir ve çıkar.")
                            << QStringLiteral("Bkz. tandrel --help.");
    }

    void answersInTheSavedLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, help);
        QFETCH(QString, error);
        saveLanguage(language);
        QCOMPARE(CommandLine::interfaceLanguage(), QString::fromLatin1(language));
        QString printed, complained;
        QTextStream outStream(&printed), errStream(&complained);
        // The two reads share the streams, but help goes to the one and the complaint to the
        // other, so each check sees its own text.
        CommandLine::read({"tandrel", "--help"}, outStream, errStream);
        QVERIFY2(printed.contains(help), qPrintable(printed));
        CommandLine::read({"tandrel", "--frobnicate"}, outStream, errStream);
        QVERIFY2(complained.contains(error), qPrintable(complained));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
