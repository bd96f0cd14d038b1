/*
 * Checks two preferences stores against the same contract: a write is visible to reads at once,
 * its outcome is reported later through a callback, and a failed write is taken back when it
 * reports. For the INI store, tests prepare a file, open a store on it, write, and often open a
 * second store on the same path to see what really reached the disk. The in-memory store is driven
 * by switching its failure flag between writes.
 */
#include "platform/services/ini_preferences_store.h"
#include "platform/services/memory_preferences_store.h"
#include "tests/common/test_wait.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The INI preferences file: read once, typed reads, writes that keep other keys.
class TestPreferences : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir_;

    // Gives each call its own file, p1.conf, p2.conf and so on, so a store opened by one test does
    // not see another's keys.
    QString writeFile(const QByteArray &content)
    {
        const QString path = dir_.filePath(QString("p%1.conf").arg(++files_));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        // The file object goes out of scope here, which flushes and closes it before the caller
        // opens a store on the path.
        return path;
    }
    // Qt Test runs all slots on one object, so the count carries on from test to test.
    int files_ = 0;
    // The bracket is not closed, so the line is neither a section header nor a key with a value.
    static constexpr char kNotASetting[] = "[broken section\n";

    // True means the write reported success in time. A reported failure and no report at all both
    // give false, so tests that must tell them apart use their own callback.
    static bool waitWrite(const std::function<void(PreferencesStore::Done)> &write)
    {
        bool done = false, result = false;
        QObject context;
        write([&](bool ok) {
            done = true;
            result = ok;
        });
        if (!testwait::until([&] { return done; }))
            return false;
        return result;
    }

private Q_SLOTS:
    void garbageAndWrongKindsReadAsFailuresAndKeepOtherKeys()
    {
        // In the INI syntax of QSettings a bare comma makes a list and @Variant holds a serialized
        // value, so neither theme nor locale is a plain string here. The unreadable lines around
        // them must not cost the foreign key.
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
        // An absent key is an empty optional, not an exception; that keeps it distinct from the
        // two values of the wrong kind above.
        QVERIFY(!store->readString("absent"));

        QObject context;
        QVERIFY(
            waitWrite([&](auto done) { store->writeString("app_locale", "de", &context, done); }));
        // A second store has no memory of the write, so what it reads comes from the file.
        auto reopened = IniPreferencesStore::open(path);
        QCOMPARE(reopened->readString("app_locale").value(), QString("de"));
        QCOMPARE(reopened->readString("someone_elses_key").value(), QString("kept"));
    }

    void listsRoundTripWithAwkwardTexts_data()
    {
        QTest::addColumn<QStringList>("list");
        // The list must come back present but empty: value() throws on an empty optional, so
        // reading it as absent fails the test.
        QTest::newRow("empty") << QStringList{};
        // Quotes, commas and backslashes have a meaning of their own in an INI file, so they
        // survive only if writing and reading agree on the escaping.
        QTest::newRow("one") << QStringList{"{\"path1\":\"/a, b.pdf\",\"name1\":\"q\\\"uote\"}"};
        QTest::newRow("several") << QStringList{"{\"n\":\"back\\\\slash\"}", "with, comma",
                                                "ünïcödé ş"};
        QStringList many;
        // Both %1 marks are filled by the one arg call: i = 7 gives a path1 of /tmp/7.pdf and an i
        // of 7.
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
        QVERIFY(
            waitWrite([&](auto done) { store->writeStringList("recent", list, &context, done); }));
        // This reads the writing store's memory; the next line reads the file through a new store.
        QCOMPARE(store->readStringList("recent").value(), list);
        QCOMPARE(IniPreferencesStore::open(path)->readStringList("recent").value(), list);
    }

    // Memory takes each write when it is accepted; the disk gets them in the same order.
    void readsSeeEveryAcceptedWriteAtOnce()
    {
        const QString path = writeFile({});
        auto store = IniPreferencesStore::open(path);
        QObject context;
        QList<bool> results;
        auto record = [&](bool ok) { results.append(ok); };
        store->writeStringList("list", {"a"}, &context, record);
        QCOMPARE(store->readStringList("list").value(), QStringList{"a"});
        // Reads the list back and extends it before the first write has reported. If reads waited
        // for the disk, "a" would be lost from the result.
        store->writeStringList("list", store->readStringList("list").value() << "b", &context,
                               record);
        store->writeString("text", "one", &context, record);
        store->remove("text", &context, record);
        QCOMPARE(store->readStringList("list").value(), (QStringList{"a", "b"}));
        QVERIFY(!store->readString("text"));
        // Two list writes, one text write and one remove make four reports.
        TRY_COMPARE(results.size(), 4);
        QCOMPARE(results, (QList<bool>{true, true, true, true}));
        // Repeated after the reports: the first write completing must not put the shorter list
        // back into memory.
        QCOMPARE(store->readStringList("list").value(), (QStringList{"a", "b"}));
        auto reopened = IniPreferencesStore::open(path);
        QCOMPARE(reopened->readStringList("list").value(), (QStringList{"a", "b"}));
        QVERIFY(!reopened->readString("text"));
    }

    // The in-memory store of the tests answers as the file store does: a write is read back
    // at once, and one that reports failure is undone when it does, unless a later write of
    // the same key is still on its way.
    void failedWritesAreUndoneWhenTheyReport()
    {
        MemoryPreferencesStore store;
        store.values.insert("k", "old");
        QObject context;
        QList<bool> results;
        auto record = [&](bool ok) { results.append(ok); };
        store.failWrites = true;
        store.writeString("k", "lost", &context, record);
        QCOMPARE(store.readString("k").value(), QString("lost"));
        TRY_COMPARE(results.size(), 1);
        // The report of the failure brings back the value from before the write.
        QCOMPARE(store.readString("k").value(), QString("old"));

        store.writeString("k", "lost again", &context, record);
        // Cleared while "lost again" is still on its way. That write must fail all the same, as
        // the second false in the results shows, so the flag counts at the time of the call.
        store.failWrites = false;
        store.writeString("k", "kept", &context, record);
        // Removing a key that does not exist is reported as a success.
        store.remove("other", &context, record);
        TRY_COMPARE(results.size(), 4);
        QCOMPARE(results, (QList<bool>{false, false, true, true}));
        // Undoing "lost again" here would overwrite the newer "kept" with "old".
        QCOMPARE(store.readString("k").value(), QString("kept"));
    }

    // Someone adds a line that is not a setting while the program runs: the next write
    // still reaches the disk and says so.
    void lineThatIsNotASettingDoesNotFailTheNextWrite()
    {
        const QString path = writeFile("[General]\nk=v\n");
        auto store = IniPreferencesStore::open(path);
        {
            // The inner scope closes the file, so the broken line is on disk before the store
            // writes. The store was opened earlier and has not read it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            f.write(kNotASetting);
        }
        QObject context;
        QVERIFY(waitWrite([&](auto done) { store->writeString("k", "w", &context, done); }));
        QCOMPARE(store->readString("k").value(), QString("w"));
        QCOMPARE(IniPreferencesStore::open(path)->readString("k").value(), QString("w"));
    }

    void unreadableLocationFailsToOpenWithItsPath()
    {
        // A folder in the file's place cannot be read as a file whatever rights the user has,
        // unlike a file with its permissions removed.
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

        // A read-only file in a read-only folder (with a line that is not a setting, which
        // must not hide the failure): the write cannot reach the disk, and once it reports
        // so, memory is back to what the disk holds.
        QDir().mkpath(dir_.filePath("ro"));
        const QString roPath = dir_.filePath("ro/prefs.conf");
        {
            QFile f(roPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("[General]\nk=old\n") + kNotASetting);
        }
        auto roStore = IniPreferencesStore::open(roPath);
        // Permissions go after the store is open, so opening succeeds and the write is what fails.
        QFile::setPermissions(roPath, QFile::ReadOwner);
        // The folder is locked too, because a writer that renames a new file over the old one
        // needs rights on the folder, not on the file. The execute bit keeps the path reachable.
        QFile::setPermissions(dir_.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
        if (QFileInfo(dir_.filePath("ro")).isWritable())
            QSKIP("running as a user who can write everywhere");
        // The start values are the opposite of what is expected, so both checks below depend on
        // the callback having run.
        bool done = false, ok = true;
        roStore->writeString("k", "new", &context, [&](bool result) {
            done = true;
            ok = result;
        });
        QCOMPARE(roStore->readString("k").value(), QString("new"));
        TRY_VERIFY(done);
        QVERIFY(!ok);
        QCOMPARE(roStore->readString("k").value(), QString("old"));
        // Without write permission on the folder, the temporary directory could not delete the
        // file in it at the end.
        QFile::setPermissions(dir_.filePath("ro"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
