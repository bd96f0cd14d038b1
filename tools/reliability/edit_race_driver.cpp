// Random sequences of what a user does in the two panels of a real ComparisonWorkspace:
// markups added with a text, comments written into the file, recolours, deletions, clearing a
// panel, undo and redo of any of these, Save Annotations, and someone else rewriting a file (a
// note added, maybe an annotation taken out, the file replaced at once). Random pauses of
// 0-30 ms, the event loop running, let the actions overlap on the documents' queues. A model of
// what the user did says what each file and each panel must hold (it undoes and redoes too,
// step by step like each panel's controller); the driver compares after every save, when the
// queues are at rest before an outside change, and once everything settled at the end:
//   lost      an annotation the user made and saved is missing (file or view)
//   reverted  a colour put back to an older value, or a deleted annotation back again
//   silent    an edit that could not take with no error shown, or a file or view holding
//             what the model cannot explain
//   unsaved   edits counted as unsaved once every edit was written or reported lost
// Usage:
//   tandrel-edit-race --seed S --from A --to B   sequences A..B-1 of the campaign seeded S
//   tandrel-edit-race --sequence SEED            one sequence alone, by the seed it printed
// Each sequence prints "begin I seed X" before it starts and one "sequence I ..." line with its
// figures after it; lines starting with two spaces say what was wrong. A hang (no progress for
// two minutes) ends the process with status 3. With --trace every action is printed too.
#include "app/compare/workspace/comment_writer.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/workspace_comments.h"
#include "app/compare/workspace/workspace_saving.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_services.h"
#include "app/shell/app_startup.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/pdf_viewer_annotation.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/pdf/pdf_fixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

using tandrel::pdf::AnnotationInfo;
using tandrel::pdf::MarkupKind;
using tandrel::pdf::PdfDocument;

namespace {

constexpr int kPages = 3;
constexpr int kHangMs = 120000;

const QColor Palette[] = {QColor(0x00, 0xC8, 0x53), QColor(0x9C, 0x27, 0xB0),
                          QColor(0xFF, 0x98, 0x00), QColor(0x00, 0xBC, 0xD4),
                          QColor(0x79, 0x55, 0x48), QColor(0xE9, 0x1E, 0x63)};

void say(const char *format, const QByteArray &text)
{
    std::printf(format, text.constData());
    std::fflush(stdout);
}

// Spins the event loop until `done`; a step that makes no progress for two minutes is a hang.
template <class Predicate> void waitFor(Predicate done, const char *what)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kHangMs) {
            say("  hang: %s\n", what);
            std::_Exit(3);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void pause(int ms)
{
    QElapsedTimer timer;
    timer.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    while (timer.elapsed() < ms);
}

bool trace = false;

bool sameColor(const QColor &a, const QColor &b)
{
    // /C holds fractions: a channel may come back one step off.
    return a.isValid() == b.isValid() && std::abs(a.red() - b.red()) <= 1 &&
           std::abs(a.green() - b.green()) <= 1 && std::abs(a.blue() - b.blue()) <= 1;
}

QByteArray colorName(const QColor &c)
{
    return c.isValid() ? c.name().toLatin1() : QByteArray("none");
}

// One annotation as the model knows it, by its text (every text is unique).
struct Record
{
    QString subtype;
    int page = 0;
    QColor color;
    std::vector<QColor> older; // the colours it had before, oldest first
};
using Model = std::map<QString, Record>;

// One annotation as a file or a view holds it.
struct Found
{
    QString text;
    QString subtype;
    int page = 0;
    QColor color;
};

struct Op
{
    enum Type { Add, Recolour, Remove } type;
    QString text;
    Record record; // Add
    QColor color;  // Recolour
    int at = 0;    // the action that made it
};

// One annotation's state before and after an edit, as the panel's undo history keeps it; none
// while it is not there. `comment`: written straight into the file.
struct Change
{
    QString text;
    std::optional<Record> before;
    std::optional<Record> after;
    bool comment = false;
};
using Step = std::vector<Change>;

struct Figures
{
    bool oneFile = false;
    int actions = 0;
    int lost = 0;
    int reverted = 0;
    int silent = 0;
    int unsaved = 0;
    int reports = 0;
    int expectedReports = 0;
    int unexpectedReports = 0;
    int checks = 0;
};

QVector<Found> fileAnnotations(const QString &path)
{
    QVector<Found> list;
    for (const AnnotationInfo &a : PdfDocument::openFile(path)->allAnnotations())
        list.append({a.contents, a.subtype, a.page, a.color});
    return list;
}

QVector<Found> viewAnnotations(const PdfViewerController &controller)
{
    QVector<Found> list;
    for (const auto &a : controller.annotations())
        list.append({a->text().value_or(QString()), a->subtype(), a->pageIndex(), a->color()});
    return list;
}

// The fixture: kPages pages with "PageN" each, a highlight and a note someone made before.
QByteArray fixture()
{
    QVector<tandrel::pdf::testing::FixturePage> pages;
    for (int i = 0; i < kPages; ++i) {
        tandrel::pdf::testing::FixturePage page;
        page.words.append({QStringLiteral("Page%1").arg(i + 1), QPointF(72, 792 - 100), 24});
        pages.append(page);
    }
    auto doc = PdfDocument::open(tandrel::pdf::testing::makePdf(pages));
    const auto word = doc->selectWord(0, QPointF(85, 92));
    doc->addMarkup(0, MarkupKind::Highlight, word.quads, QColor(0xFF, 0xEB, 0x3B),
                   QStringLiteral("earlier highlight"), QStringLiteral("someone"));
    doc->addTextNote(1, QPointF(200, 300), QStringLiteral("earlier note"),
                     QStringLiteral("someone"), QString(), QColor(0x21, 0x96, 0xF3));
    return doc->save();
}

Model fixtureModel()
{
    Model model;
    model[QStringLiteral("earlier highlight")] = {
        QStringLiteral("Highlight"), 0, QColor(0xFF, 0xEB, 0x3B), {}};
    model[QStringLiteral("earlier note")] = {
        QStringLiteral("Text"), 1, QColor(0x21, 0x96, 0xF3), {}};
    return model;
}

bool writeAtOnce(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool qpdfCheck(const QString &path, QString *report)
{
    QProcess qpdf;
    qpdf.setProcessChannelMode(QProcess::MergedChannels);
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    if (!qpdf.waitForStarted())
        return true; // no qpdf here
    qpdf.waitForFinished(-1);
    *report = QString::fromUtf8(qpdf.readAll()).trimmed();
    return qpdf.exitCode() == 0;
}

class Sequence
{
public:
    Sequence(quint64 seed, const QString &dir, const QByteArray &fixtureBytes,
             CompareServices services)
        : seed_(seed), rng_(seed), dir_(dir), fixture_(fixtureBytes), services_(std::move(services))
    {}
    Figures run();

private:
    int random(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng_); }
    QString newText(const char *what) { return QStringLiteral("%1 %2").arg(what).arg(++texts_); }
    int fileOf(int panel) const { return oneFile_ ? 0 : panel; }
    PdfViewerController *controller(int panel) const
    {
        return panel == 0 ? workspace_->firstController() : workspace_->secondController();
    }
    std::shared_ptr<PdfViewerAnnotation> pick(int panel);

    void markup(int panel);
    void comment(int panel);
    void recolour(int panel);
    void remove(int panel);
    void clear(int panel);
    void undo(int panel, bool forward);
    void record(int panel, Step step);
    void save(bool last = false);
    void outside(int panel);

    void applyPending();
    void startedSave();
    void savedCheck(bool ok);
    void drain(const std::vector<int> &panels);
    void settle();
    bool effectivePending() const;
    void compare(const Model &expected, const QVector<Found> &actual,
                 const std::set<QString> &extra, int file, const QByteArray &where);
    void fault(int &figure, const QByteArray &text);

    quint64 seed_;
    std::mt19937_64 rng_;
    QString dir_;
    QByteArray fixture_;
    CompareServices services_;
    bool oneFile_ = false;
    QString files_[2];
    std::unique_ptr<NavigationStack> stack_;
    ComparisonWorkspace *workspace_ = nullptr;
    PdfTextSelection words_[2][kPages];

    Model committed_[2];           // what each file must hold once the running saves ended
    std::vector<Op> pending_[2];   // each panel's edits since its last save started
    std::set<QString> deleted_[2]; // texts taken out of each file
    std::vector<Step> undo_[2];    // each panel's history, as its controller keeps it
    std::vector<Step> redo_[2];
    std::set<QString> written_[2]; // comments each panel wrote into the file, not made again
    std::vector<int> mustReport_;  // actions whose edit cannot take: an error must follow
    std::vector<int> reported_;    // actions current when an error was shown
    struct RunningSave
    {
        bool started = false;
        Model expected[2];
        std::set<QString> extra; // comments written while it ran
    };
    std::vector<std::shared_ptr<RunningSave>> saves_;
    int action_ = 0;
    int texts_ = 0;
    Figures figures_;
};

void Sequence::fault(int &figure, const QByteArray &text)
{
    ++figure;
    say("  %s\n", QByteArray("action ") + QByteArray::number(action_) + ": " + text);
}

std::shared_ptr<PdfViewerAnnotation> Sequence::pick(int panel)
{
    const auto list = controller(panel)->annotations();
    if (list.isEmpty())
        return nullptr;
    return list[random(0, int(list.size()) - 1)];
}

void Sequence::markup(int panel)
{
    static const MarkupKind kinds[] = {MarkupKind::Highlight, MarkupKind::Underline,
                                       MarkupKind::StrikeOut};
    static const char *subtypes[] = {"Highlight", "Underline", "StrikeOut"};
    const int kind = random(0, 2);
    const int page = random(0, kPages - 1);
    PdfViewerController *c = controller(panel);
    if (random(0, 2) == 0)
        c->highlight().color = c->underline().color = c->strikethrough().color =
            Palette[random(0, 5)];
    Op op{Op::Add, newText("markup")};
    op.record = {QString::fromLatin1(subtypes[kind]), page, c->markupColor(kinds[kind]), {}};
    op.at = action_;
    c->addMarkup(kinds[kind], words_[panel][page], op.text);
    pending_[panel].push_back(op);
    record(panel, {{op.text, std::nullopt, op.record}});
}

void Sequence::record(int panel, Step step)
{
    if (step.empty())
        return;
    if (trace)
        for (const Change &c : step)
            std::printf("      step of panel %d: \"%s\" %s -> %s\n", panel + 1,
                        c.text.toUtf8().constData(),
                        c.before ? colorName(c.before->color).constData() : "none",
                        c.after ? colorName(c.after->color).constData() : "none");
    undo_[panel].push_back(std::move(step));
    redo_[panel].clear();
}

void Sequence::comment(int panel)
{
    const int page = random(0, kPages - 1);
    const QString text = newText("comment");
    const QColor color = Palette[random(0, 5)];
    workspace_->comments()->addCommentToDocument(
        panel == 0, {page + 1, QPointF(random(20, 500), random(150, 700))}, text, color);
    committed_[fileOf(panel)][text] = {QStringLiteral("Text"), page, color, {}};
    for (const auto &s : saves_)
        s->extra.insert(text);
    written_[panel].insert(text);
    record(panel, {{text, std::nullopt, Record{QStringLiteral("Text"), page, color, {}}, true}});
}

void Sequence::recolour(int panel)
{
    const auto a = pick(panel);
    if (!a || !a->text())
        return;
    int index = random(0, 5);
    if (sameColor(Palette[index], a->color()))
        index = (index + 1) % 6;
    const QColor color = Palette[index];
    Op op{Op::Recolour, *a->text()};
    op.color = color;
    op.at = action_;
    const Record was{a->subtype(), a->pageIndex(), a->color(), {}};
    a->setColor(color);
    pending_[panel].push_back(op);
    Record now = was;
    now.color = color;
    record(panel, {{op.text, was, now}});
}

void Sequence::remove(int panel)
{
    const auto a = pick(panel);
    if (!a)
        return;
    pending_[panel].push_back({Op::Remove, a->text().value_or(QString()), {}, {}, action_});
    record(panel, {{a->text().value_or(QString()),
                    Record{a->subtype(), a->pageIndex(), a->color(), {}}, std::nullopt}});
    controller(panel)->removeAnnotation(a);
}

void Sequence::clear(int panel)
{
    Step step;
    for (const auto &a : controller(panel)->annotations()) {
        pending_[panel].push_back({Op::Remove, a->text().value_or(QString()), {}, {}, action_});
        step.push_back({a->text().value_or(QString()),
                        Record{a->subtype(), a->pageIndex(), a->color(), {}}, std::nullopt});
    }
    record(panel, std::move(step));
    if (panel == 0)
        workspace_->saving()->clearFirst();
    else
        workspace_->saving()->clearSecond();
}

// Takes the panel's last step back (or makes the last undone one again) in the model, the way
// its controller does: an edit of the journal for a markup, a write of the file for a comment
// that was written there. Then the controller does it.
void Sequence::undo(int panel, bool forward)
{
    std::vector<Step> &from = forward ? redo_[panel] : undo_[panel];
    std::vector<Step> &to = forward ? undo_[panel] : redo_[panel];
    if (from.empty())
        return;
    Step step = std::move(from.back());
    from.pop_back();
    const int file = fileOf(panel);
    if (trace)
        for (const Change &c : step)
            std::printf("      %s \"%s\" %s -> %s\n", forward ? "redo" : "undo",
                        c.text.toUtf8().constData(),
                        c.before ? colorName(c.before->color).constData() : "none",
                        c.after ? colorName(c.after->color).constData() : "none");
    for (std::size_t n = 0; n < step.size(); ++n) {
        const Change &change = step[forward ? n : step.size() - 1 - n];
        const std::optional<Record> &was = forward ? change.before : change.after;
        const std::optional<Record> &now = forward ? change.after : change.before;
        if (change.comment && (now || written_[panel].count(change.text) > 0)) {
            // Into or out of the file at once, ordered on the queue with every edit; no save
            // runs meanwhile, so that what the running saves expect stays as it is.
            waitFor([&] { return !workspace_->saving()->isSaving(); }, "a save before a comment");
            if (now) {
                committed_[file][change.text] = *now;
                deleted_[file].erase(change.text);
                written_[panel].insert(change.text);
            } else {
                if (committed_[file].erase(change.text) > 0)
                    deleted_[file].insert(change.text);
                written_[panel].erase(change.text);
                // Its unsaved edits have nothing left to apply to, and are dropped.
                auto &ops = pending_[panel];
                ops.erase(std::remove_if(ops.begin(), ops.end(),
                                         [&](const Op &op) { return op.text == change.text; }),
                          ops.end());
            }
            continue;
        }
        if (was && !now) {
            pending_[panel].push_back({Op::Remove, change.text, {}, {}, action_});
        } else if (!was && now) {
            Op op{Op::Add, change.text, *now};
            op.at = action_;
            pending_[panel].push_back(op);
            written_[panel].erase(change.text); // brought back as an unsaved note
        } else if (was && now && !sameColor(was->color, now->color)) {
            Op op{Op::Recolour, change.text};
            op.color = now->color;
            op.at = action_;
            pending_[panel].push_back(op);
        }
    }
    to.push_back(std::move(step));
    if (forward)
        controller(panel)->redo();
    else
        controller(panel)->undo();
}

// The edits of both panels land in the files as a save writes them: the first panel's on its
// file, then the second's on top (on one file, the second document is built on the first's).
void Sequence::applyPending()
{
    for (int panel = 0; panel < 2; ++panel) {
        Model &model = committed_[fileOf(panel)];
        for (const Op &op : pending_[panel]) {
            switch (op.type) {
            case Op::Add:
                model[op.text] = op.record;
                deleted_[fileOf(panel)].erase(op.text);
                break;
            case Op::Recolour: {
                auto it = model.find(op.text);
                if (it == model.end()) {
                    mustReport_.push_back(op.at); // nothing left to recolour
                } else {
                    it->second.older.push_back(it->second.color);
                    it->second.color = op.color;
                }
                break;
            }
            case Op::Remove:
                if (model.erase(op.text) > 0)
                    deleted_[fileOf(panel)].insert(op.text);
                break;
            }
        }
        pending_[panel].clear();
    }
}

void Sequence::startedSave()
{
    auto it = std::find_if(saves_.begin(), saves_.end(), [](auto &s) { return !s->started; });
    if (it == saves_.end())
        return;
    applyPending();
    (*it)->started = true;
    (*it)->expected[0] = committed_[0];
    (*it)->expected[1] = committed_[1];
}

void Sequence::save(bool last)
{
    auto running = std::make_shared<RunningSave>();
    saves_.push_back(running);
    const bool queued = workspace_->saving()->isSaving();
    const int at = action_;
    std::shared_ptr<bool> finished = std::make_shared<bool>(false);
    workspace_->saving()->saveAnnotatedDocuments([this, running, at, finished](bool ok) {
        *finished = true;
        if (!ok) {
            ++figures_.reports;
            reported_.push_back(action_);
        }
        // The file holds what the save wrote until the next save: compare now.
        for (int file = 0; file < (oneFile_ ? 1 : 2); ++file)
            compare(running->expected[file], fileAnnotations(files_[file]), running->extra, file,
                    "file after the save of action " + QByteArray::number(at));
        saves_.erase(std::find(saves_.begin(), saves_.end(), running));
        // A save asked for meanwhile starts right after this one, with the edits made so far.
        startedSave();
    });
    if (!queued)
        startedSave();
    if (last)
        waitFor([&] { return *finished; }, "the last save");
}

void Sequence::drain(const std::vector<int> &panels)
{
    std::vector<std::shared_ptr<PdfViewerController::QueueHold>> holds;
    auto reached = std::make_shared<std::atomic<int>>(0);
    for (int panel : panels) {
        holds.push_back(controller(panel)->holdQueue());
        holds.back()->run([reached] { ++*reached; });
    }
    waitFor([&] { return *reached == int(panels.size()); }, "the queues");
    holds.clear();
    // Results the queues posted before the marks ran come first in the event loop.
    bool delivered = false;
    QMetaObject::invokeMethod(
        qApp, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    waitFor([&] { return delivered; }, "the results");
}

void Sequence::outside(int panel)
{
    // Someone else's program rewrites the file while ours does not write it: no save runs,
    // and what was posted on the queues of the panels that show it is done.
    waitFor([&] { return !workspace_->saving()->isSaving(); }, "a save before an outside change");
    const int file = fileOf(panel);
    std::vector<int> panels = oneFile_ ? std::vector<int>{0, 1} : std::vector<int>{panel};
    std::vector<std::shared_ptr<PdfViewerController::QueueHold>> holds;
    auto reached = std::make_shared<std::atomic<int>>(0);
    for (int p : panels) {
        holds.push_back(controller(p)->holdQueue());
        holds.back()->run([reached] { ++*reached; });
    }
    waitFor([&] { return *reached == int(panels.size()); }, "the queues");
    // At rest the file holds what was saved and commented.
    compare(committed_[file], fileAnnotations(files_[file]), {}, file, "file at rest");

    QFile in(files_[file]);
    in.open(QIODevice::ReadOnly);
    auto doc = PdfDocument::open(in.readAll());
    in.close();
    const QString text = newText("outside note");
    const int page = random(0, kPages - 1);
    const QColor color = Palette[random(0, 5)];
    doc->addTextNote(page, QPointF(random(20, 500), random(150, 700)), text,
                     QStringLiteral("someone else"), QString(), color);
    if (random(0, 1) == 0) {
        // ... and takes out an annotation of the file.
        const QVector<AnnotationInfo> all = doc->allAnnotations();
        const AnnotationInfo gone = all[random(0, int(all.size()) - 1)];
        if (gone.contents != text) {
            doc->remove(gone.page, gone.objectNumber);
            if (committed_[file].erase(gone.contents) > 0)
                deleted_[file].insert(gone.contents);
        }
    }
    if (!writeAtOnce(files_[file], doc->save()))
        say("  %s\n", "the outside change could not be written");
    committed_[file][text] = {QStringLiteral("Text"), page, color, {}};
}

// Whether the panels hold edits that a save would still write.
bool Sequence::effectivePending() const
{
    for (int panel = 0; panel < 2; ++panel) {
        const Model &model = committed_[fileOf(panel)];
        // A removal counts even when someone else took the annotation out first: the user
        // made it, and saving it again changes nothing.
        for (const Op &op : pending_[panel])
            if (op.type != Op::Recolour || model.count(op.text) > 0)
                return true;
    }
    return false;
}

void Sequence::settle()
{
    waitFor([&] { return !workspace_->saving()->isSaving(); }, "the saves");
    for (int round = 0; round < 2; ++round) {
        drain({0, 1});
        controller(0)->checkFileOnDisk();
        controller(1)->checkFileOnDisk();
        drain({0, 1});
    }
}

void Sequence::compare(const Model &expected, const QVector<Found> &actual,
                       const std::set<QString> &extra, int file, const QByteArray &where)
{
    ++figures_.checks;
    std::map<QString, int> seen;
    for (const Found &f : actual)
        ++seen[f.text];
    for (const auto &[text, record] : expected) {
        const auto found = std::find_if(actual.cbegin(), actual.cend(),
                                        [&](const Found &f) { return f.text == text; });
        const QByteArray name = "\"" + text.toUtf8() + "\"";
        if (found == actual.cend()) {
            fault(figures_.lost, where + ": " + name + " missing");
            continue;
        }
        if (found->subtype != record.subtype || found->page != record.page) {
            fault(figures_.silent, where + ": " + name + " is a " + found->subtype.toUtf8() +
                                       " on page " + QByteArray::number(found->page + 1));
        } else if (!sameColor(found->color, record.color)) {
            const bool older =
                std::any_of(record.older.cbegin(), record.older.cend(),
                            [&](const QColor &c) { return sameColor(c, found->color); });
            fault(older ? figures_.reverted : figures_.silent,
                  where + ": " + name + " has " + colorName(found->color) + ", not " +
                      colorName(record.color));
        }
    }
    for (const auto &[text, count] : seen) {
        const QByteArray name = "\"" + text.toUtf8() + "\"";
        if (count > 1)
            fault(figures_.silent,
                  where + ": " + name + " " + QByteArray::number(count) + " times");
        if (expected.count(text) > 0 || extra.count(text) > 0)
            continue;
        if (deleted_[file].count(text) > 0)
            fault(figures_.reverted, where + ": " + name + " deleted, and back");
        else
            fault(figures_.silent, where + ": " + name + " not expected");
    }
}

Figures Sequence::run()
{
    oneFile_ = random(0, 2) == 0;
    const int actions = random(12, 28);
    for (int i = 0; i < 2; ++i) {
        files_[i] = QDir(dir_).filePath(QStringLiteral("race-%1-%2.pdf").arg(seed_).arg(i));
        QFile::remove(files_[i]);
        writeAtOnce(files_[i], fixture_);
        committed_[i] = fixtureModel();
    }
    if (oneFile_)
        files_[1] = files_[0];

    stack_ = std::make_unique<NavigationStack>();
    stack_->push(new QWidget);
    stack_->resize(1200, 800);
    stack_->show();
    workspace_ = new ComparisonWorkspace(files_[0], files_[1], QStringLiteral("first.pdf"),
                                         QStringLiteral("second.pdf"), services_);
    stack_->push(workspace_);
    waitFor([&] { return controller(0)->isFullyRead() && controller(1)->isFullyRead(); },
            "opening");
    for (int panel = 0; panel < 2; ++panel) {
        QObject::connect(controller(panel), &PdfViewerController::editFailed, workspace_,
                         [this](PdfViewerController::EditFailure, int count) {
                             figures_.reports += count;
                             reported_.push_back(action_);
                         });
        for (int page = 0; page < kPages; ++page) {
            auto word = std::make_shared<std::optional<tandrel::Result<PdfTextSelection>>>();
            controller(panel)->selectWord(
                {page, QPointF(85, 92)},
                [word](tandrel::Result<PdfTextSelection> r) { *word = std::move(r); });
            waitFor([&] { return word->has_value(); }, "a word");
            words_[panel][page] =
                word->has_value() ? (*word)->value_or(PdfTextSelection()) : PdfTextSelection();
        }
    }
    QObject::connect(workspace_->comments(), &WorkspaceComments::commentFinished, workspace_,
                     [this](const QString &error) {
                         if (!error.isEmpty()) {
                             reported_.push_back(action_);
                             fault(figures_.silent, "a comment failed: " + error.toUtf8());
                         }
                     });

    for (action_ = 1; action_ <= actions; ++action_) {
        const int panel = random(0, 1);
        const int roll = random(0, 99);
        // Undo and redo in one file's second panel would take back edits of annotations the
        // first panel deleted and made again meanwhile: the model cannot tell those apart by
        // their text, so with one file only the first panel undoes.
        const int undoPanel = oneFile_ ? 0 : panel;
        if (trace)
            std::printf("  . action %d: %s in panel %d\n", action_,
                        roll < 20   ? "markup"
                        : roll < 30 ? "comment"
                        : roll < 46 ? "recolour"
                        : roll < 54 ? "delete"
                        : roll < 57 ? "clear"
                        : roll < 70 ? "undo"
                        : roll < 76 ? "redo"
                        : roll < 92 ? "save"
                                    : "outside change",
                        (roll >= 57 && roll < 76 ? undoPanel : panel) + 1);
        if (roll < 20)
            markup(panel);
        else if (roll < 30)
            comment(panel);
        else if (roll < 46)
            recolour(panel);
        else if (roll < 54)
            remove(panel);
        else if (roll < 57)
            clear(panel);
        else if (roll < 70)
            undo(undoPanel, false);
        else if (roll < 76)
            undo(undoPanel, true);
        else if (roll < 92)
            save();
        else
            outside(panel);
        pause(random(0, 30));
    }
    figures_.actions = actions;
    figures_.oneFile = oneFile_;

    // Everything the panels did reached the documents (and an outside change their views).
    settle();
    if (!effectivePending() && workspace_->saving()->hasUnsavedChanges())
        fault(figures_.unsaved, "unsaved changes counted with every edit written or lost");
    save(true);
    if (workspace_->saving()->hasUnsavedChanges())
        save(true); // the edits a failed save reported are gone; this one must succeed
    settle();
    if (workspace_->saving()->hasUnsavedChanges())
        fault(figures_.unsaved, "unsaved changes after the last save");
    for (int file = 0; file < (oneFile_ ? 1 : 2); ++file) {
        compare(committed_[file], fileAnnotations(files_[file]), {}, file, "file at the end");
        QString report;
        if (!qpdfCheck(files_[file], &report))
            fault(figures_.silent, "qpdf --check: " + report.toUtf8());
    }
    for (int panel = 0; panel < 2; ++panel)
        compare(committed_[fileOf(panel)], viewAnnotations(*controller(panel)), {}, fileOf(panel),
                "view " + QByteArray::number(panel + 1) + " at the end");

    // Every edit that could not take was said.
    figures_.expectedReports = int(mustReport_.size());
    for (int at : mustReport_) {
        if (std::none_of(reported_.cbegin(), reported_.cend(), [at](int r) { return r >= at; }))
            fault(figures_.silent, "the edit of action " + QByteArray::number(at) +
                                       " did not take, and no error said so");
    }
    if (mustReport_.empty())
        figures_.unexpectedReports = int(reported_.size());

    workspace_ = nullptr;
    stack_.reset();
    pause(0);
    QFile::remove(files_[0]);
    QFile::remove(files_[1]);
    return figures_;
}

quint64 sequenceSeed(quint64 seed, int index)
{
    // splitmix64: neighbouring indexes give unrelated sequences.
    quint64 z = seed * 1000003u + quint64(index) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) & 0xFFFFFFFFFFFFull;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const char *name) -> std::optional<quint64> {
        const int i = int(args.indexOf(QString::fromLatin1(name)));
        if (i < 0 || i + 1 >= args.size())
            return std::nullopt;
        return args[i + 1].toULongLong();
    };
    trace = args.contains(QStringLiteral("--trace"));
    std::vector<std::pair<int, quint64>> runs;
    if (const auto one = option("--sequence")) {
        runs.push_back({0, *one});
    } else if (const auto seed = option("--seed")) {
        const int from = int(option("--from").value_or(0));
        const int to = int(option("--to").value_or(from + 1));
        for (int i = from; i < to; ++i)
            runs.push_back({i, sequenceSeed(*seed, i)});
    } else {
        std::fprintf(stderr, "usage: tandrel-edit-race --seed S --from A --to B\n"
                             "       tandrel-edit-race --sequence SEED\n");
        return 2;
    }
    const AppServices services(std::make_shared<MemoryPreferencesStore>());
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    QTemporaryDir dir;
    const QByteArray bytes = fixture();
    for (const auto &[index, seed] : runs) {
        say("%s\n", "begin " + QByteArray::number(index) + " seed " + QByteArray::number(seed));
        QElapsedTimer timer;
        timer.start();
        Sequence sequence(seed, dir.path(), bytes, services.compare());
        const Figures f = sequence.run();
        std::printf(
            "sequence %d seed %llu (%s): %d actions, lost %d, reverted %d, silent failures %d, "
            "unsaved %d, errors shown %d (%d edits had to fail, %d shown without), "
            "%d checks, %.1f s\n",
            index, static_cast<unsigned long long>(seed), f.oneFile ? "one file" : "two files",
            f.actions, f.lost, f.reverted, f.silent, f.unsaved, f.reports, f.expectedReports,
            f.unexpectedReports, f.checks, timer.elapsed() / 1000.0);
        std::fflush(stdout);
    }
    return 0;
}
