#include "runner/compare_command.h"

#include "app/compare/differences/difference_review.h"
#include "app/compare/workspace/scan_reading.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "platform/diff/area_differences.h"
#include "platform/diff/compare_documents.h"
#include "platform/diff/difference_markups.h"
#include "platform/diff/visual_comparison.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/document_session.h"
#include "platform/pdfviewer/pdf_viewer_texts.h"
#include "platform/services/file_access.h"
#include "platform/services/ini_preferences_store.h"
#include "runner/command_line.h"
#include "runner/compare_report.h"
#include "runner/reviewed_copy_plan.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QTextStream>
#include <QThread>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>

using tandrel::diff::ComparisonResult;
using tandrel::diff::Difference;
using tandrel::pdf::PdfError;
using tandrel::pdfviewer::DocumentSession;

namespace {

constexpr int kDifferences = 1;
constexpr int kTrouble = 2;

struct Options
{
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")}};
    QCommandLineOption json{QStringLiteral("json")};
    QCommandLineOption words{QStringLiteral("words")};
    QCommandLineOption areas{QStringLiteral("areas")};
    QCommandLineOption noOcr{QStringLiteral("no-ocr")};
    QCommandLineOption reviewedCopies{QStringLiteral("reviewed-copies"), QString(),
                                      QStringLiteral("folder")};
    QCommandLineOption overwrite{QStringLiteral("overwrite")};
    QCommandLineOption quiet{{QStringLiteral("q"), QStringLiteral("quiet")}};

    void describe()
    {
        help.setDescription(AppStrings::cliHelpOption());
        json.setDescription(AppStrings::cliJsonOption());
        words.setDescription(AppStrings::cliWordsOption());
        areas.setDescription(AppStrings::cliAreasOption());
        noOcr.setDescription(AppStrings::cliNoOcrOption());
        reviewedCopies.setDescription(AppStrings::cliReviewedCopiesOption());
        reviewedCopies.setValueName(AppStrings::cliFolderValue());
        overwrite.setDescription(AppStrings::cliOverwriteOption());
        quiet.setDescription(AppStrings::cliQuietOption());
    }
    void addTo(QCommandLineParser &parser) const
    {
        for (const QCommandLineOption *o :
             {&help, &json, &words, &areas, &noOcr, &reviewedCopies, &overwrite, &quiet})
            parser.addOption(*o);
    }
};

// The interface language for every text, Qt's own (the parser's errors) among them; undone
// when the command ends.
class Language
{
public:
    Language()
    {
        const QString language = CommandLine::interfaceLanguage();
        previous_ = AppStrings::isBound() ? AppStrings::current() : nullptr;
        AppStrings::init(AppLocalizations::load(language));
        if (qtTexts_.load(QStringLiteral("qtbase_") + language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qtTexts_);
    }
    ~Language()
    {
        QCoreApplication::removeTranslator(&qtTexts_);
        AppStrings::init(previous_);
    }

private:
    std::shared_ptr<const AppLocalizations> previous_;
    QTranslator qtTexts_;
};

// One line that the next one replaces, on a terminal only; at most ten a second, from any
// thread.
class Progress
{
public:
    Progress(QTextStream &err, bool shown) : err_(err), shown_(shown) { clock_.start(); }
    ~Progress() { clear(); }

    // `text` is asked for only when shown, one caller at a time.
    void show(const std::function<QString()> &text, bool now = false)
    {
        if (!shown_)
            return;
        const std::lock_guard lock(mutex_);
        if (!now && clock_.elapsed() < 100)
            return;
        clock_.restart();
        err_ << "\r\x1b[K" << text();
        err_.flush();
        dirty_ = true;
    }
    void clear()
    {
        const std::lock_guard lock(mutex_);
        if (!dirty_)
            return;
        err_ << "\r\x1b[K";
        err_.flush();
        dirty_ = false;
    }

private:
    QTextStream &err_;
    const bool shown_;
    std::mutex mutex_;
    QElapsedTimer clock_;
    bool dirty_ = false;
};

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Why a file cannot be compared or written, in the interface language.
QString reason(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PdfError &e) {
        if (e.writeProblem() == tandrel::WriteProblem::None &&
            e.problem() != tandrel::LoadProblem::Other)
            return PdfViewerTexts::current().loadProblem(e.problem());
        return PdfViewerTexts::current().failure(error);
    } catch (...) {
        return PdfViewerTexts::current().failure(error);
    }
}

// The markup colours the user chose in the application, read without writing anything.
DifferenceReview::Colors storedColors()
{
    DifferenceReview::Colors colors;
    const QString path = IniPreferencesStore::defaultPath();
    if (!QFileInfo::exists(path))
        return colors;
    const QSettings settings(path, QSettings::IniFormat);
    const auto read = [&](const QString &key, QColor &color) {
        const QColor stored(settings.value(key).toString());
        if (stored.isValid())
            color = stored;
    };
    read(DifferenceReview::DeletedColorKey, colors.deleted);
    read(DifferenceReview::ChangedColorKey, colors.changed);
    read(DifferenceReview::InsertedColorKey, colors.inserted);
    return colors;
}

// The languages the preference adds for reading scans, as the application reads them (a list
// of one is kept as a plain text), read without writing anything.
QStringList storedScanLanguages()
{
    const QString path = IniPreferencesStore::defaultPath();
    if (!QFileInfo::exists(path))
        return {};
    const QVariant value =
        QSettings(path, QSettings::IniFormat).value(QString::fromLatin1(ScanLanguagesKey));
    if (value.typeId() == QMetaType::QString)
        return {value.toString()};
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    return {};
}

QString planProblem(const ReviewedCopyPlan &plan)
{
    switch (plan.problem) {
    case ReviewedCopyPlan::Problem::None:
        break;
    case ReviewedCopyPlan::Problem::FolderMissing:
        return AppStrings::cliFolderMissing();
    case ReviewedCopyPlan::Problem::ReplacesInput:
        return AppStrings::cliCopyWouldReplaceInput();
    case ReviewedCopyPlan::Problem::Exists:
        return AppStrings::cliCopyExists();
    case ReviewedCopyPlan::Problem::SameName:
        return AppStrings::cliCopiesShareName();
    }
    return {};
}

} // namespace

bool CompareCommand::wanted(const QStringList &arguments)
{
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("compare");
}

int CompareCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err,
                        bool terminal)
{
    const Language language;
    QStringList args = arguments;
    args.removeAt(1); // "compare"

    QCommandLineParser parser;
    Options options;
    options.describe();
    options.addTo(parser);
    parser.setApplicationDescription(AppStrings::cliCompareDescription());
    parser.addPositionalArgument(QStringLiteral("FIRST.pdf"), AppStrings::cliCompareFirstFile());
    parser.addPositionalArgument(QStringLiteral("SECOND.pdf"), AppStrings::cliCompareSecondFile());
    if (!parser.parse(args)) {
        err << AppStrings::cliCompareOptionError(parser.errorText()) << Qt::endl;
        return kTrouble;
    }
    if (parser.isSet(options.help)) {
        // "Usage: tandrel [options] …" names the command too.
        QString help = parser.helpText();
        const qsizetype name = help.indexOf(QLatin1String("tandrel"));
        if (name >= 0)
            help.insert(name + 7, QLatin1String(" compare"));
        out << help;
        out.flush();
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        err << AppStrings::cliCompareTwoFiles() << Qt::endl;
        return kTrouble;
    }
    // Neither option, or both: both kinds, as the application compares by default.
    const bool wordsOnly = parser.isSet(options.words) && !parser.isSet(options.areas);
    const bool areasOnly = parser.isSet(options.areas) && !parser.isSet(options.words);
    // Scanned pages are read with OCR as the application reads them (in the interface language,
    // the languages the preference adds and English, kept in the user's cache) unless --no-ocr
    // says not to.
    tandrel::diff::WindowOptions windows;
    windows.readScans = !parser.isSet(options.noOcr);
    windows.scans = scanReadingOptions(CommandLine::interfaceLanguage(), storedScanLanguages());
    Progress progress(err, terminal && !parser.isSet(options.quiet));

    // Both files open before anything is planned or compared: a wrong one says so at once.
    std::unique_ptr<DocumentSession> sessions[2];
    for (int i = 0; i < 2; ++i) {
        sessions[i] = std::make_unique<DocumentSession>(std::make_shared<std::atomic<int>>(0));
        try {
            // No password: one given on the command line would show in the process list.
            sessions[i]->load(files[i]);
        } catch (...) {
            err << AppStrings::cliFileProblem(shown(files[i]), reason(std::current_exception()))
                << Qt::endl;
            return kTrouble;
        }
    }
    tandrel::pdf::PdfDocument &first = *sessions[0]->document();
    tandrel::pdf::PdfDocument &second = *sessions[1]->document();

    std::optional<ReviewedCopyPlan> copies;
    if (parser.isSet(options.reviewedCopies)) {
        copies = ReviewedCopyPlan::make(files[0], files[1], parser.value(options.reviewedCopies),
                                        parser.isSet(options.overwrite));
        if (copies->problem != ReviewedCopyPlan::Problem::None) {
            err << AppStrings::cliFileProblem(shown(copies->at), planProblem(*copies)) << Qt::endl;
            return kTrouble;
        }
    }

    const auto failed = [&](const std::exception_ptr &error) {
        progress.clear();
        err << AppStrings::cliFileProblem(shown(files[0]) + QStringLiteral(", ") + shown(files[1]),
                                          reason(error))
            << Qt::endl;
        return kTrouble;
    };

    // The words always: they pair the pages and name the text the pictures leave out.
    ComparisonResult words;
    try {
        const int total = first.pageCount() + second.pageCount();
        progress.show([total] { return AppStrings::cliWordsProgress(0, total); }, true);
        words = *tandrel::diff::compareDocumentsInWindows(
            first, second, windows, nullptr, [&](int read, int pageTotal) {
                progress.show([=] { return AppStrings::cliWordsProgress(read, pageTotal); });
            });
    } catch (...) {
        return failed(std::current_exception());
    }

    QVector<Difference> differences = areasOnly ? QVector<Difference>() : words.differences;
    if (!wordsOnly) {
        try {
            const QVector<tandrel::diff::PagePair> pairs =
                tandrel::diff::pairDocumentPages(first, second, &words);
            tandrel::diff::VisualOptions visual;
            // Two drawing threads: each pair's pages come from the documents' own threads, so
            // more threads only wait there, and every thread holds a pair's pictures (on the
            // book with every page rewritten: 2 threads 7.4-8.8 s and 287-291 MiB at the peak,
            // 15 threads 15.0 s and 340 MiB).
            visual.threads = std::clamp(QThread::idealThreadCount(), 1, 2);
            std::atomic<int> done = 0;
            const int total = int(pairs.size());
            progress.show([total] { return AppStrings::cliAreasProgress(0, total); }, true);
            const auto regions = tandrel::diff::compareVisually(
                first, second, pairs, tandrel::diff::KnownTextChanges(&words), visual, nullptr,
                [&](tandrel::diff::PagePair, const QVector<tandrel::diff::VisualRegion> &) {
                    const int now = ++done;
                    progress.show([=] { return AppStrings::cliAreasProgress(now, total); });
                });
            QVector<Difference> areas;
            for (const tandrel::diff::VisualRegion &region : *regions)
                areas.append(tandrel::diff::areaDifference(region));
            differences = tandrel::diff::withAreas(differences, std::move(areas));
        } catch (...) {
            return failed(std::current_exception());
        }
    }
    progress.clear();

    if (parser.isSet(options.json)) {
        out.flush();
        const compare_report::Document a{files[0], words.firstPageCount, words.firstWordCount};
        const compare_report::Document b{files[1], words.secondPageCount, words.secondWordCount};
        out << QString::fromUtf8(
            compare_report::json(a, b, {!areasOnly, !wordsOnly, windows.readScans}, differences));
    } else if (!differences.isEmpty()) {
        for (const Difference &d : std::as_const(differences))
            out << compare_report::line(d) << '\n';
        out << compare_report::summary(compare_report::count(differences)) << '\n';
    }
    out.flush();

    if (copies) {
        // The markups "Save reviewed copies…" writes: the words' differences, in the colours
        // and the language the application uses.
        const tandrel::diff::DifferenceMarkups markups = tandrel::diff::planDifferenceMarkups(
            words, DifferenceReview::markupStyle(storedColors()));
        const QString paths[] = {copies->first, copies->second};
        const QVector<tandrel::pdf::AnnotationRequest> requests[] = {markups.first, markups.second};
        for (int i = 0; i < 2; ++i) {
            try {
                sessions[i]->writeCopy(requests[i], paths[i], &FileAccess::writeNow);
            } catch (...) {
                err << AppStrings::cliFileProblem(shown(paths[i]), reason(std::current_exception()))
                    << Qt::endl;
                return kTrouble;
            }
        }
        if (terminal && !parser.isSet(options.quiet))
            err << AppStrings::cliCopiesWritten(shown(copies->first), shown(copies->second))
                << Qt::endl;
    }
    return differences.isEmpty() ? 0 : kDifferences;
}
