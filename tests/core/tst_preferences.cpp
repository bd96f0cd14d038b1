#include "platform/services/ini_preferences_store.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The INI preferences file: read once, typed reads, writes that keep other keys.
class TestPreferences : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir_;

    QString writeFile(const QByteArray &content)
    {
        const QString path = dir_.filePath(QString("p%1.conf").arg(++files_));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    int files_ = 0;

    static bool waitWrite(const std::function<void(PreferencesStore::Done)> &write)
    {
        bool done = false, result = false;
        QObject context;
        write([&](bool ok) {
            done = true;
            result = ok;
        });
        if (!QTest::qWaitFor([&] { return done; }, 5000))
            return false;
        return result;
    }

private Q_SLOTS:
    void garbageAndWrongKindsReadAsFailuresAndKeepOtherKeys()
    {
        const QString path = writeFile("\x01\x02 garbage ]]] [[[\n"
                                       "[General]\n"
                                       "app_locale=a, b\n"
                                       "app_theme_mode=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x3)\n"
                                       "someone_elses_key=kept\n"
                                       "not a line\n");
        auto store = IniPreferencesStore::open(path);
        QVERIFY_THROWS_EXCEPTION(PreferencesError, store->readString("app_locale"));
        QVERIFY_THROWS_EXCEPTION(PreferencesError, store->readString("app_theme_mode"));
        QCOMPARE(store->readString("someone_elses_key").value(), QString("kept"));
        QVERIFY(!store->readString("absent"));

        QObject context;
        QVERIFY(waitWrite([&](auto done) { store->writeString("app_locale", "de", &context, done); }));
        auto reopened = IniPreferencesStore::open(path);
        QCOMPARE(reopened->readString("app_locale").value(), QString("de"));
        QCOMPARE(reopened->readString("someone_elses_key").value(), QString("kept"));
    }

    void listsRoundTripWithAwkwardTexts_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::newRow("empty") << QStringList{};
        QTest::newRow("one") << QStringList{"{\"path1\":\"/a, b.pdf\",\"name1\":\"q\\\"uote\"}"};
        QTest::newRow("several") << QStringList{"{\"n\":\"back\\\\slash\"}", "with, comma", "ünïcödé ş"};
        QStringList many;
        for (int i = 0; i < 10000; ++i)
            many << QString("{\"path1\":\"/tmp/%1.pdf\",\"i\":%1}").arg(i);
        QTest::newRow("10000 entries") << many;
    }

    void listsRoundTripWithAwkwardTexts()
    {
        QFETCH(QStringList, list);
        const QString path = writeFile({});
        auto store = IniPreferencesStore::open(path);
        QObject context;
        QVERIFY(waitWrite([&](auto done) { store->writeStringList("recent", list, &context, done); }));
        QCOMPARE(store->readStringList("recent").value(), list);
        QCOMPARE(IniPreferencesStore::open(path)->readStringList("recent").value(), list);
    }

    void unreadableLocationFailsToOpenWithItsPath()
    {
        const QString path = dir_.filePath("a-directory.conf");
        QDir().mkpath(path);
        try {
            IniPreferencesStore::open(path);
            QFAIL("opening a directory succeeded");
        } catch (const PreferencesError &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(path));
        }
    }

    void removeAndFailedWriteReportBack()
    {
        const QString path = writeFile("[General]\nk=v\n");
        auto store = IniPreferencesStore::open(path);
        QObject context;
        QVERIFY(waitWrite([&](auto done) { store->remove("k", &context, done); }));
        QVERIFY(!store->readString("k"));

        // A read-only folder: the write cannot reach the disk and memory stays as it was.
        QDir().mkpath(dir_.filePath("ro"));
        const QString roPath = dir_.filePath("ro/prefs.conf");
        auto roStore = IniPreferencesStore::open(roPath);
        QFile::setPermissions(dir_.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
        if (QFileInfo(dir_.filePath("ro")).isWritable())
            QSKIP("running as a user who can write everywhere");
        QVERIFY(!waitWrite([&](auto done) { roStore->writeString("k", "v", &context, done); }));
        QVERIFY(!roStore->readString("k"));
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
