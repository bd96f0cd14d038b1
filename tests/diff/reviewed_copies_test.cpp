// Where reviewed copies go: never onto an input (by path, by the file on disk, or by a name
// that differs only in case), never both onto one path, and an existing file is only reported
// (or, with free names, stepped around).
#include "platform/diff/reviewed_copies.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tandrel::diff::planReviewedCopies;
using tandrel::diff::ReviewedCopyPlan;

// Checks which paths are planned for the reviewed copies of two inputs, using real files in a
// temporary folder. Each row is planned twice against the same folder: with free names, where
// taken names are stepped around, and with plain names, where clashes are listed as inputs or as
// existing files. A last test reaches the folder through a link.
class ReviewedCopiesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copiesAvoidInputsAndEachOther_data()
    {
        QTest::addColumn<QStringList>("present"); // files in the folder before
        QTest::addColumn<QString>("first");       // inputs, relative to the folder
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("firstCopy"); // with free names
        QTest::addColumn<QString>("secondCopy");
        QTest::addColumn<QStringList>("inputsHit"); // plain names that are inputs
        QTest::addColumn<QStringList>("existing");  // plain names that hold other files

        QTest::newRow("plain") << QStringList{"a.pdf", "b.pdf"} << "a.pdf"
                               << "b.pdf"
                               << "a-reviewed.pdf"
                               << "b-reviewed.pdf" << QStringList{} << QStringList{};
        // The first copy's plain name is the second input itself. It is listed as an input and not
        // also as existing, although the file is there.
        QTest::newRow("second is the first's copy")
            << QStringList{"r.pdf", "r-reviewed.pdf"} << "r.pdf"
            << "r-reviewed.pdf"
            << "r-reviewed-2.pdf"
            << "r-reviewed-reviewed.pdf" << QStringList{"r-reviewed.pdf"} << QStringList{};
        // Counts as a hit even where the disk tells case apart. The name reported is the planned
        // spelling, not the input's.
        QTest::newRow("case only differs")
            << QStringList{"R.pdf", "r-REVIEWED.pdf"} << "R.pdf"
            << "r-REVIEWED.pdf"
            << "R-reviewed-2.pdf"
            << "r-REVIEWED-reviewed.pdf" << QStringList{"R-reviewed.pdf"} << QStringList{};
        // Both copies go to the top folder, so equal base names meet there although the inputs
        // don't.
        QTest::newRow("same names in two folders")
            << QStringList{"x/m.pdf", "y/m.pdf"} << "x/m.pdf"
            << "y/m.pdf"
            << "m-reviewed.pdf"
            << "m-reviewed-2.pdf" << QStringList{} << QStringList{};
        // Free names count up past -2 to -3, while the plain plan reports just the unnumbered
        // name.
        QTest::newRow("unrelated copy there")
            << QStringList{"a.pdf", "b.pdf", "a-reviewed.pdf", "a-reviewed-2.pdf"} << "a.pdf"
            << "b.pdf"
            << "a-reviewed-3.pdf"
            << "b-reviewed.pdf" << QStringList{} << QStringList{"a-reviewed.pdf"};
        // An input without a suffix still gets a copy ending in .pdf.
        QTest::newRow("no suffix") << QStringList{"notes", "b.pdf"} << "notes"
                                   << "b.pdf"
                                   << "notes-reviewed.pdf"
                                   << "b-reviewed.pdf" << QStringList{} << QStringList{};
    }

    void copiesAvoidInputsAndEachOther()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, firstCopy);
        QFETCH(QString, secondCopy);
        QFETCH(QStringList, inputsHit);
        QFETCH(QStringList, existing);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir folder(dir.path());
        for (const QString &name : present) {
            // A bare name has the path ".", which already exists, so mkpath succeeds; "x/m.pdf"
            // creates x first.
            QVERIFY(folder.mkpath(QFileInfo(name).path()));
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }
        const QString a = folder.filePath(first);
        const QString b = folder.filePath(second);

        // Planning must not create files: the plain plan below looks at the same folder, and a
        // copy written here would turn up in its existing list.
        const ReviewedCopyPlan free = planReviewedCopies(dir.path(), a, b, true);
        QCOMPARE(QFileInfo(free.first).fileName(), firstCopy);
        QCOMPARE(QFileInfo(free.second).fileName(), secondCopy);
        QVERIFY(free.inputs.isEmpty() && free.existing.isEmpty());
        QVERIFY(!tandrel::diff::sameFile(free.first, free.second));

        const ReviewedCopyPlan plain = planReviewedCopies(dir.path(), a, b);
        QStringList hit, there;
        for (const QString &path : plain.inputs)
            hit.append(QFileInfo(path).fileName());
        for (const QString &path : plain.existing)
            there.append(QFileInfo(path).fileName());
        // Compared in order, so a row with several hits would have to list them as the plan does.
        QCOMPARE(hit, inputsHit);
        QCOMPARE(there, existing);
    }

    // A link to the folder still leads to the same files.
    void aLinkedFolderIsTheSameFolder()
    {
        QTemporaryDir dir;
        const QDir root(dir.path());
        QVERIFY(root.mkdir(QStringLiteral("real")));
        // The target comes first, then the name of the link.
        QVERIFY(QFile::link(root.filePath(QStringLiteral("real")), root.filePath("link")));
        for (const QString &name :
             {QStringLiteral("real/a.pdf"), QStringLiteral("real/a-reviewed.pdf")}) {
            QFile file(root.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The output folder is given through the link and the inputs by their real paths, so
        // link/a-reviewed.pdf and real/a-reviewed.pdf differ as strings but are one file.
        // Comparing path text alone would miss the clash.
        const ReviewedCopyPlan plan =
            planReviewedCopies(root.filePath("link"), root.filePath("real/a.pdf"),
                               root.filePath("real/a-reviewed.pdf"));
        QCOMPARE(plan.inputs.size(), 1);
        QVERIFY(tandrel::diff::sameFile(plan.inputs.first(), root.filePath("real/a-reviewed.pdf")));
    }
};

// Paths and files need no window system, so this runs with a QCoreApplication.
QTEST_GUILESS_MAIN(ReviewedCopiesTest)
#include "reviewed_copies_test.moc"
