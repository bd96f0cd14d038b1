/*
 * Checks how a recent comparison becomes a JSON text and back, how a list of such texts is edited,
 * and how that list passes through a preferences store. Table tests come in pairs: the _data
 * method adds rows, and Qt Test runs the method of the same name once per row. The list tests work
 * on plain string lists, newest first, without a store. The store tests save, load and clear with
 * callbacks, so they wait with the TRY_ macros before looking at a result. Each test builds its
 * own data, so none depends on another having run.
 */
#include "app/home/comparison_history.h"
#include "platform/pdfviewer/pdf_view_state.h"
#include "platform/services/ini_preferences_store.h"
#include "platform/services/memory_preferences_store.h"
#include "tests/common/test_wait.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The timestamp is fixed, so two calls with the same paths encode to the same text. Names are the
// last part of the path: "/x/a" gets the name "a", the same as "/a". No place is set.
RecentComparison entry(const QString &first, const QString &second)
{
    return {first, second, QFileInfo(first).fileName(), QFileInfo(second).fileName(),
            QStringLiteral("2025-03-14T09:26:53.589")};
}

// Keeps the order of the entries, so the first one given stands for the newest.
QStringList encoded(const QList<RecentComparison> &entries)
{
    QStringList texts;
    for (const RecentComparison &e : entries)
        texts.append(e.toJson());
    return texts;
}

// QTime ends at milliseconds, so the microseconds are added after the conversion: 589 ms with 412
// extra ends in .589412. The date is read as local time because the expected texts show local
// clock time.
std::chrono::system_clock::time_point localTime(QDate date, QTime time, int extraMicros)
{
    const qint64 ms = QDateTime(date, time, Qt::LocalTime).toMSecsSinceEpoch();
    return std::chrono::system_clock::time_point(
        std::chrono::microseconds(ms * 1000 + extraMicros));
}

} // namespace

// Needed before these types can be columns read with QFETCH. The macro specialises a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(RecentComparison)
Q_DECLARE_METATYPE(std::optional<ComparisonPlace>)

// The stored history: its JSON form, its timestamps, and reading and writing it.
class TestComparisonHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodingKeepsMemberOrderAndRoundTrips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "report.pdf";
        QTest::newRow("quotes") << "the \"final\" one.pdf";
        // The name itself holds single backslashes and one doubled pair before "b.pdf"; the pair
        // must come back as two, not merge into one.
        QTest::newRow("backslashes") << "C:\\docs\\a\\\\b.pdf";
        QTest::newRow("control characters") << QStringLiteral("tab\there\nnew\x01line\x1f.pdf");
        QTest::newRow("non-latin and emoji") << QStringLiteral("Karşılaştırma 🧪 Ärger.pdf");
        // The first half of a surrogate pair with no second half: a QString can hold it, but UTF-8
        // can't, so the test below compares this row differently.
        QTest::newRow("unpaired surrogate") << QString(QChar(0xD800)) + QStringLiteral("x.pdf");
    }

    void encodingKeepsMemberOrderAndRoundTrips()
    {
        QFETCH(QString, name);
        const RecentComparison e{"/tmp/" + name, "/tmp/b.pdf", name, "b \"2\".pdf",
                                 "2025-03-14T09:26:53.589412"};
        const QString json = e.toJson();
        // Compact, and the members in the fixed order.
        QVERIFY(json.startsWith("{\"path1\":\""));
        const QStringList keys{
            "\"path1\":", "\"path2\":", "\"name1\":", "\"name2\":", "\"timestamp\":"};
        // Starting at -1 also catches a missing member: indexOf then returns -1, which is not
        // greater than last. A key can't be found inside a value by mistake, as quotes in values
        // are escaped.
        qsizetype last = -1;
        for (const QString &key : keys) {
            const qsizetype at = json.indexOf(key);
            QVERIFY2(at > last, qPrintable(json));
            last = at;
        }
        QVERIFY(!json.contains(QLatin1Char('\n')));
        // Any JSON reader gets the texts back.
        QJsonParseError error;
        // Read with Qt's parser rather than fromJson, so a mistake shared by the encoder and
        // decoder can't hide. name2 has quotes in it whichever row runs.
        const QJsonObject o = QJsonDocument::fromJson(json.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(o.value("name2").toString(), e.name2);
        const auto back = RecentComparison::fromJson(json);
        QVERIFY(back);
        // at(0) needs a non-empty name, so a row with an empty one would have to be handled before
        // this line.
        if (name.at(0).isSurrogate())
            QCOMPARE(back->name1.mid(1), name.mid(1)); // the lone half has no UTF-8 form
        else
            QCOMPARE(*back, e);
    }

    void encodingIsExact()
    {
        // Pins the text character by character, where the round trip would accept other spellings.
        // The name b"\.pdf must be stored as b\"\\.pdf, and the slashes in the paths stay
        // unescaped.
        const RecentComparison e{"/a.pdf", "/b.pdf", "a.pdf", "b\"\\.pdf",
                                 "2025-03-14T09:26:53.589"};
        QCOMPARE(e.toJson(),
                 QStringLiteral(
                     "{\"path1\":\"/a.pdf\",\"path2\":\"/b.pdf\",\"name1\":\"a.pdf\","
                     "\"name2\":\"b\\\"\\\\.pdf\",\"timestamp\":\"2025-03-14T09:26:53.589\"}"));
    }

    void timestampShowsMicrosecondsOnlyWhenNotZero_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("extraMicros");
        QTest::addColumn<QString>("expected");
        QTest::newRow("milliseconds only")
            << QTime(9, 26, 53, 589) << 0 << "2025-03-14T09:26:53.589";
        QTest::newRow("with microseconds")
            << QTime(9, 26, 53, 589) << 412 << "2025-03-14T09:26:53.589412";
        // The milliseconds keep their three digits even when zero: 0 ms and 5 µs give .000005, not
        // .5 or .005.
        QTest::newRow("zero milliseconds, some microseconds")
            << QTime(0, 0, 0, 0) << 5 << "2025-03-14T00:00:00.000005";
        // Zero milliseconds are still written, so the shortest form ends in three digits.
        QTest::newRow("whole second") << QTime(23, 59, 59, 0) << 0 << "2025-03-14T23:59:59.000";
    }

    void timestampShowsMicrosecondsOnlyWhenNotZero()
    {
        QFETCH(QTime, time);
        QFETCH(int, extraMicros);
        // QTEST compares with the "expected" column of the current row, so that column needs no
        // QFETCH.
        QTEST(RecentComparison::formatTimestamp(localTime(QDate(2025, 3, 14), time, extraMicros)),
              "expected");
    }

    void entryDateIsThePartBeforeT()
    {
        RecentComparison e = entry("/a", "/b");
        QCOMPARE(e.date(), QStringLiteral("2025-03-14"));
    }

    void decodeRejectsTheWholeListForOneNonObject_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("expectedCount");
        const QString good = entry("/a", "/b").toJson();
        QTest::newRow("empty") << QStringList{} << 0;
        QTest::newRow("two entries") << QStringList{good, entry("/c", "/d").toJson()} << 2;
        // One good entry doesn't save the list: the bad text empties the result whether it comes
        // after the good one, as here, or before it, as in the next row.
        QTest::newRow("a number") << QStringList{good, "42"} << 0;
        QTest::newRow("an array") << QStringList{"[1,2]", good} << 0;
        // Valid JSON, yet not an object, so parsing without an error is not enough to be accepted.
        QTest::newRow("a JSON string") << QStringList{good, "\"text\""} << 0;
        QTest::newRow("broken JSON") << QStringList{good, "{\"path1\":"} << 0;
        // An object is enough to count as an entry: path2 is a number here and the names are
        // absent, and the list still has one entry.
        QTest::newRow("members missing or not texts")
            << QStringList{"{\"path1\":\"/a\",\"path2\":7}"} << 1;
    }

    void decodeRejectsTheWholeListForOneNonObject()
    {
        QFETCH(QStringList, texts);
        QTEST(int(ComparisonHistory::decode(texts).size()), "expectedCount");
    }

    // Where the user left a comparison: each kind of state comes back from the stored text,
    // and entries of earlier versions (no place, or a damaged one) still load.
    void placeRoundTripsAndOlderEntriesLoad_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::optional<ComparisonPlace>>("expected");
        // Left without its closing brace, so that a row can end it with "}" or add a place member
        // first.
        const QString head =
            QStringLiteral("{\"path1\":\"/a\",\"path2\":\"/b\",\"name1\":\"a\","
                           "\"name2\":\"b\",\"timestamp\":\"2025-03-14T09:26:53.589\"");
        QTest::newRow("written before places were kept")
            << head + "}" << std::optional<ComparisonPlace>();
        // A damaged place costs only the place; the entry itself must still load.
        QTest::newRow("place is not an object")
            << head + ",\"place\":7}" << std::optional<ComparisonPlace>();
        ComparisonPlace pages;
        pages.first = {4, QPointF(12.5, 300), 1.75};
        pages.second = {2, QPointF(0, 40.25), 0.5};
        QTest::newRow("pages, positions and zooms")
            << RecentComparison{"/a", "/b", "a", "b", "2025-03-14T09:26:53.589", pages}.toJson()
            << std::optional(pages);
        // These three values are the opposite of the defaults, so a switch that is not written or
        // not read shows up as a difference.
        ComparisonPlace switches;
        switches.syncScroll = false;
        switches.syncZoom = false;
        switches.alignByContent = true;
        QTest::newRow("sync off, aligned by content")
            << RecentComparison{"/a", "/b", "a", "b", "t", switches}.toJson()
            << std::optional(switches);
        ComparisonPlace differences;
        differences.differences = true;
        differences.shown = QStringLiteral("areas");
        QTest::newRow("differences on, areas only")
            << RecentComparison{"/a", "/b", "a", "b", "t", differences}.toJson()
            << std::optional(differences);
        // Only the zoom differs from a default place: 99 is cut to MaxZoom. Page -3 becomes 0, the
        // text "x" gives a default second view, "no" is not a boolean and leaves syncScroll on,
        // "pixels" falls back to "both", and the unknown member "later" is ignored.
        ComparisonPlace clamped;
        clamped.first.zoom = PdfViewState::MaxZoom;
        QTest::newRow("out of range and unknown values fall back")
            << head + ",\"place\":{\"first\":{\"page\":-3,\"zoom\":99},\"second\":\"x\","
                      "\"syncScroll\":\"no\",\"shown\":\"pixels\",\"later\":1}}"
            << std::optional(clamped);
    }

    void placeRoundTripsAndOlderEntriesLoad()
    {
        QFETCH(QString, stored);
        QFETCH(std::optional<ComparisonPlace>, expected);
        const auto back = RecentComparison::fromJson(stored);
        QVERIFY(back);
        QCOMPARE(back->path2, QStringLiteral("/b"));
        // Presence is compared first, so the place is dereferenced below only when both sides have
        // one.
        QCOMPARE(back->place.has_value(), expected.has_value());
        if (expected)
            QVERIFY(*back->place == *expected);
    }

    void placeIsAppendedLast()
    {
        // Only the first view is set, so the expected text also pins the defaults: page 0, zoom 1,
        // both sync switches on and "both" shown. Whole numbers are written without a decimal
        // point.
        ComparisonPlace place;
        place.first = {1, QPointF(0, 2.5), 1.5};
        const RecentComparison e{"/a.pdf", "/b.pdf", "a.pdf", "b.pdf", "t", place};
        QCOMPARE(e.toJson(),
                 QStringLiteral(
                     "{\"path1\":\"/a.pdf\",\"path2\":\"/b.pdf\",\"name1\":\"a.pdf\","
                     "\"name2\":\"b.pdf\",\"timestamp\":\"t\",\"place\":{\"first\":{\"page\":1,"
                     "\"x\":0,\"y\":2.5,\"zoom\":1.5},\"second\":{\"page\":0,\"x\":0,\"y\":0,"
                     "\"zoom\":1},\"syncScroll\":true,\"syncZoom\":true,\"alignByContent\":false,"
                     "\"differences\":false,\"shown\":\"both\"}}"));
    }

    // Leaving a comparison gives its entry a place where it stands; removing a row takes its
    // pair out; the other texts stay as they were.
    void placeAndRemovalKeepTheOtherEntries()
    {
        // The pair sits between another pair and its own swapped form, followed by a text that is
        // no entry. Neither the swapped pair nor "42" may be touched by the edits below.
        const QStringList before{entry("/c", "/d").toJson(), entry("/a", "/b").toJson(),
                                 entry("/b", "/a").toJson(), QStringLiteral("42")};
        ComparisonPlace place;
        place.differences = true;
        const QStringList placed = ComparisonHistory::withPlace(before, "/a", "/b", place);
        QCOMPARE(placed.size(), 4);
        QCOMPARE(placed.at(0), before.at(0));
        QVERIFY(*RecentComparison::fromJson(placed.at(1))->place == place);
        // Setting a place is not a new visit: the entry keeps its timestamp as well as its
        // position.
        QCOMPARE(RecentComparison::fromJson(placed.at(1))->timestamp, entry("/a", "/b").timestamp);
        QCOMPARE(placed.mid(2), before.mid(2));
        // An unknown pair adds nothing; the list comes back unchanged.
        QCOMPARE(ComparisonHistory::withPlace(before, "/x", "/y", place), before);

        // The entry passed in has no place while the stored one now does, so removal has to match
        // by the pair and not by the whole text.
        QCOMPARE(ComparisonHistory::withoutEntry(placed, entry("/a", "/b")),
                 (QStringList{before.at(0), before.at(2), before.at(3)}));
    }

    void withEntry_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<RecentComparison>("added");
        QTest::addColumn<QStringList>("expectedPairs"); // "path1|path2" or the raw text

        const RecentComparison ab = entry("/a", "/b");
        // Exactly as many entries as the list may hold, /f0 being the newest and /f9 the oldest.
        QList<RecentComparison> ten;
        for (int i = 0; i < 10; ++i)
            ten.append(entry(QStringLiteral("/f%1").arg(i), QStringLiteral("/g%1").arg(i)));

        QTest::newRow("first entry") << QStringList{} << ab << QStringList{"/a|/b"};
        QTest::newRow("same pair moves to the top")
            << encoded({entry("/c", "/d"), ab, entry("/e", "/f")}) << ab
            << QStringList{"/a|/b", "/c|/d", "/e|/f"};
        QTest::newRow("swapped pair is another comparison")
            << encoded({ab}) << entry("/b", "/a") << QStringList{"/b|/a", "/a|/b"};
        QTest::newRow("same names other paths are other comparisons")
            << encoded({entry("/x/a", "/x/b")}) << ab << QStringList{"/a|/b", "/x/a|/x/b"};
        // The new entry plus /f0 to /f8 makes ten, so /f9 is the one that drops out.
        QStringList capped{"/new|/one"};
        for (int i = 0; i < 9; ++i)
            capped.append(QStringLiteral("/f%1|/g%1").arg(i));
        QTest::newRow("eleventh drops the oldest")
            << encoded(ten) << entry("/new", "/one") << capped;
        // Saving is more lenient than decode: texts that can't be read keep their places, and only
        // the matching pair moves to the top.
        QTest::newRow("non-objects stay") << QStringList{"42", "not json", ab.toJson()} << ab
                                          << QStringList{"/a|/b", "42", "not json"};
    }

    void withEntry()
    {
        QFETCH(QStringList, before);
        QFETCH(RecentComparison, added);
        QFETCH(QStringList, expectedPairs);
        const QStringList after = ComparisonHistory::withEntry(before, added);
        QStringList pairs;
        for (const QString &text : after) {
            const auto e = RecentComparison::fromJson(text);
            // A text that is no entry is listed as it stands, so the rows can show where it ended
            // up.
            pairs.append(e ? e->path1 + "|" + e->path2 : text);
        }
        QCOMPARE(pairs, expectedPairs);
        // The pairs leave out the names and timestamp, so the first text is also compared whole.
        QCOMPARE(after.first(), added.toJson());
    }

    void tenThousandHandWrittenEntries()
    {
        QStringList texts;
        for (int i = 0; i < 10000; ++i)
            texts.append(
                entry(QStringLiteral("/p%1").arg(i), QStringLiteral("/q%1").arg(i)).toJson());
        const QList<RecentComparison> shown = ComparisonHistory::decode(texts);
        // Decoding cuts a longer list down to maxEntries, keeping the front.
        QCOMPARE(shown.size(), ComparisonHistory::maxEntries);
        QCOMPARE(shown.first().path1, QStringLiteral("/p0"));
        const QStringList saved = ComparisonHistory::withEntry(texts, entry("/p5", "/q5"));
        QCOMPARE(saved.size(), ComparisonHistory::maxEntries);
        QCOMPARE(RecentComparison::fromJson(saved.at(1))->path1, QStringLiteral("/p0"));
        // /p5 moves to index 0 and /p0 to /p4 shift to 1 to 5, so index 6 holds /p6 again. A /p5
        // here would mean that the older entry was not removed.
        QCOMPARE(RecentComparison::fromJson(saved.at(6))->path1, QStringLiteral("/p6"));
        // A bad text far down still empties the list shown.
        texts.last() = QStringLiteral("[]");
        QVERIFY(ComparisonHistory::decode(texts).isEmpty());
    }

    void storeFailuresAreSilent_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("write reports failure") << "failWrites";
        QTest::newRow("write throws") << "throwOnWrite";
        QTest::newRow("stored value of another kind") << "wrongKind";
    }

    void storeFailuresAreSilent()
    {
        QFETCH(QString, failure);
        MemoryPreferencesStore store;
        const QStringList before = encoded({entry("/a", "/b")});
        // In the "wrongKind" case the key holds the number 42 instead of a list of texts, and
        // neither failure switch is set; the save must still report false.
        store.values.insert(ComparisonHistory::key(),
                            failure == "wrongKind" ? QVariant(42) : QVariant(before));
        store.failWrites = failure == "failWrites";
        store.throwOnWrite = failure == "throwOnWrite";
        QObject context;
        bool called = false;
        // Starts as true, so the check below passes only if the callback really delivered false.
        bool saved = true;
        ComparisonHistory::save(store, entry("/c", "/d"), &context, [&](bool ok) {
            called = true;
            saved = ok;
        });
        TRY_VERIFY(called);
        QVERIFY(!saved);
        // A failed write must leave the earlier list as it was. The "wrongKind" case had no list
        // to begin with, and loading it gives no entries.
        if (failure != "wrongKind")
            QCOMPARE(store.values.value(ComparisonHistory::key()).toStringList(), before);
        QCOMPARE(ComparisonHistory::load(store).size(), failure == "wrongKind" ? 0 : 1);
    }

    void twoSavesInARowKeepBothEntries_data()
    {
        QTest::addColumn<bool>("onDisk");
        QTest::newRow("in-memory store") << false;
        QTest::newRow("INI store") << true;
    }

    // The second save starts before the first one's write settled: it must still see the
    // first entry, or the first comparison is lost while both report success.
    void twoSavesInARowKeepBothEntries()
    {
        QFETCH(bool, onDisk);
        QTemporaryDir dir;
        // The directory is declared before the store, so it is destroyed after it, and the file's
        // folder outlasts the store that uses it.
        const QString path = dir.filePath("prefs.conf");
        std::shared_ptr<PreferencesStore> store;
        if (onDisk)
            store = IniPreferencesStore::open(path);
        else
            store = std::make_shared<MemoryPreferencesStore>();
        QObject context;
        int saved = 0;
        // Adding the bool counts successes, so saved reaches 2 only if both writes are reported as
        // good.
        ComparisonHistory::save(*store, entry("/a", "/b"), &context, [&](bool ok) { saved += ok; });
        ComparisonHistory::save(*store, entry("/c", "/d"), &context, [&](bool ok) { saved += ok; });
        QCOMPARE(ComparisonHistory::load(*store).size(), 2); // at once, before the writes settle
        TRY_COMPARE(saved, 2);
        const QList<RecentComparison> loaded = ComparisonHistory::load(*store);
        QCOMPARE(loaded.size(), 2);
        // The later save comes first, as in a list built by withEntry.
        QCOMPARE(loaded.at(0).path1, QStringLiteral("/c"));
        QCOMPARE(loaded.at(1).path1, QStringLiteral("/a"));
        // A store opened anew on the same path must find both entries, which checks the file
        // rather than what the first store holds in memory.
        if (onDisk)
            QCOMPARE(ComparisonHistory::load(*IniPreferencesStore::open(path)).size(), 2);
    }

    void saveLoadAndClearThroughTheStore()
    {
        MemoryPreferencesStore store;
        QObject context;
        QVERIFY(ComparisonHistory::load(store).isEmpty());
        bool saved = false;
        ComparisonHistory::save(store, entry("/a", "/b"), &context, [&](bool ok) { saved = ok; });
        TRY_VERIFY(saved);
        // The key is spelled out instead of taken from key(), so renaming it there fails this
        // test; saved lists would no longer be found under a new name.
        QCOMPARE(store.values.value("recent_comparisons").toStringList().size(), 1);
        QCOMPARE(ComparisonHistory::load(store).first().name2, QStringLiteral("b"));

        bool cleared = false;
        store.failWrites = true;
        // This callback carries no result, so a failed removal can be told only from the entry
        // that is still there afterwards.
        ComparisonHistory::clear(store, &context, [&] { cleared = true; });
        TRY_VERIFY(cleared); // reported even when removing failed
        QCOMPARE(ComparisonHistory::load(store).size(), 1);
        store.failWrites = false;
        cleared = false;
        ComparisonHistory::clear(store, &context, [&] { cleared = true; });
        TRY_VERIFY(cleared);
        QVERIFY(!store.values.contains("recent_comparisons"));
    }
};

// No GUI is needed, but the core application is: the TRY_ waits turn its event loop so that
// pending callbacks can arrive.
QTEST_GUILESS_MAIN(TestComparisonHistory)
#include "tst_comparison_history.moc"
