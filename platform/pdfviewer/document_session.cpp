#include "platform/pdfviewer/document_session.h"

#include "platform/pdfviewer/pdf_viewer_log.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <algorithm>

using tandrel::pdf::AnnotationInfo;
using tandrel::pdf::PdfDocument;
using tandrel::pdf::PdfError;

namespace tandrel::pdfviewer {

namespace {
// Both panels of a comparison may show one file, each with its own session and queue. A
// comment note is a read of the whole file, a note added and a write of the whole file: two of
// them on one file at once would each write what the other had not seen yet, and one note
// would be lost. They take turns on this lock. (Saves need none: Save Annotations holds both
// queues.) The holder waits on nothing else.
std::shared_ptr<QMutex> fileLock(const QString &path)
{
    // Never destroyed: a queue task may still write a note while the process exits.
    static auto *guard = new QMutex;
    static auto *locks = new QHash<QString, std::weak_ptr<QMutex>>;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    QMutexLocker lock(guard);
    std::weak_ptr<QMutex> &slot = (*locks)[canonical.isEmpty() ? path : canonical];
    std::shared_ptr<QMutex> mutex = slot.lock();
    if (!mutex) {
        mutex = std::make_shared<QMutex>();
        slot = mutex;
    }
    return mutex;
}
} // namespace

DocumentSession::DocumentSession(std::shared_ptr<std::atomic<int>> keys) : keys_(std::move(keys)) {}

QByteArray DocumentSession::readFile(const QString &path)
{
    tandrel::FileBytes file = tandrel::readWholeFile(path);
    if (file.problem != tandrel::LoadProblem::None)
        throw PdfError(file.problem, file.detail);
    return std::move(file.bytes);
}

void DocumentSession::load(const QString &path, const QString &password)
{
    QByteArray bytes = readFile(path);
    auto doc = PdfDocument::open(bytes, password);
    path_ = path;
    password_ = password;
    doc_ = std::move(doc);
    base_ = std::move(bytes);
    written_ = {};
    fileCopy_.reset();
    dirty_ = false;
    sizesCurrent_ = false;
    refs_.clear();
    journal_.clear();
    listsCurrent_ = false;
    savedBytes_ = {};
}

void DocumentSession::setLists(const QVector<AnnotationInfo> &list)
{
    lists_.clear();
    for (const AnnotationInfo &info : list)
        lists_[info.page].append(info);
    staleLists_.clear();
    listsCurrent_ = true;
}

void DocumentSession::readLists(PdfDocument &doc, const QSet<int> &pages)
{
    for (const int page : pages) {
        if (page < 0 || page >= doc.pageCount())
            continue;
        QVector<AnnotationInfo> list = doc.annotations(page);
        if (list.isEmpty())
            lists_.remove(page);
        else
            lists_.insert(page, std::move(list));
    }
}

QVector<AnnotationInfo> DocumentSession::currentList()
{
    if (!listsCurrent_) {
        setLists(doc_->allAnnotations());
    } else if (!staleLists_.isEmpty()) {
        readLists(*doc_, staleLists_);
        staleLists_.clear();
    }
    QList<int> pages = lists_.keys();
    std::sort(pages.begin(), pages.end());
    QVector<AnnotationInfo> all;
    for (const int page : std::as_const(pages))
        all += lists_.value(page);
    return all;
}

SessionSnapshot DocumentSession::snapshot()
{
    SessionSnapshot snap;
    snap.document = doc_;
    snap.diskChanges = diskChanges_;
    snap.lostRevisions = std::exchange(lostRevisions_, {});
    snap.droppedRevisions = std::exchange(droppedRevisions_, {});
    snap.lostEdits = int(snap.lostRevisions.size());
    if (!doc_)
        return snap;
    // The sizes of a document continued from its own incremental save are the ones read
    // before: reading them again costs a turn of the document's thread per page.
    if (!sizesCurrent_ || sizes_.size() != doc_->pageCount()) {
        sizes_ = doc_->pageSizes();
        sizesCurrent_ = true;
    }
    snap.pageSizes = sizes_;

    QHash<QPair<int, int>, int> byObject;
    for (auto it = refs_.cbegin(); it != refs_.cend(); ++it)
        byObject.insert({it->page, it->objectNumber}, it.key());
    QHash<int, Ref> live;
    const QVector<AnnotationInfo> list = currentList();
    for (const AnnotationInfo &info : list) {
        int key = byObject.value({info.page, info.objectNumber}, 0);
        if (key == 0)
            key = ++*keys_;
        live.insert(key, {info.page, info.objectNumber, info.uniqueName, info.subtype});
        snap.annotations.append({key, info});
    }
    // Removed annotations keep their identity so that a replay can remove them again.
    for (auto it = refs_.cbegin(); it != refs_.cend(); ++it)
        if (!live.contains(it.key()))
            live.insert(it.key(), {-1, it->objectNumber, it->uniqueName, it->subtype});
    refs_ = live;
    return snap;
}

AnnotationInfo DocumentSession::add(int key, int page, tandrel::pdf::MarkupKind kind,
                                    const QVector<tandrel::pdf::Quad> &quads, const QColor &color,
                                    const QString &contents, const QString &author,
                                    quint64 revision)
{
    tandrel::pdf::AnnotationRequest request;
    request.page = page;
    request.kind = kind;
    request.quads = quads;
    request.color = color;
    request.contents = contents;
    request.author = author;
    return add(key, request, revision);
}

AnnotationInfo DocumentSession::add(int key, const tandrel::pdf::AnnotationRequest &request,
                                    quint64 revision)
{
    Entry entry{Entry::Type::Add, key,
                request.page,     request.kind,
                request.quads,    request.color,
                request.contents, request.author,
                revision,         request.subject,
                request.note,     request.at};
    keepFileCopy();
    const AnnotationInfo info = doc_->add(request);
    entry.uniqueName = info.uniqueName;
    refs_.insert(key, {info.page, info.objectNumber, info.uniqueName, info.subtype});
    journal_.append(entry);
    dirty_ = true;
    staleLists_.insert(request.page);
    return info;
}

void DocumentSession::writeCopy(const QVector<tandrel::pdf::AnnotationRequest> &requests,
                                const QString &path, const FileWriter &write)
{
    if (!doc_)
        throw PdfError(tandrel::WriteProblem::NoDocument);
    // A document of its own: doc_ may hold unsaved edits.
    auto copy = PdfDocument::open(onDisk().joined(), password_);
    copy->adoptReadPages(*doc_);
    QSet<int> pages;
    QHash<int, QVector<AnnotationInfo>> existing;
    for (const tandrel::pdf::AnnotationRequest &request : requests) {
        if (!pages.contains(request.page))
            existing.insert(request.page, copy->annotations(request.page));
        pages.insert(request.page);
        // What the file holds already (saved there before) is not added twice.
        const QVector<AnnotationInfo> &there = existing[request.page];
        if (std::none_of(there.cbegin(), there.cend(), [&](const AnnotationInfo &info) {
                return tandrel::pdf::describesSame(request, info);
            }))
            copy->add(request);
    }
    const tandrel::SavedFile out = copy->saveFile();
    openWritten(out, *copy, pages);
    const QString error = write(path, out);
    if (!error.isEmpty())
        throw PdfError(tandrel::WriteProblem::FileNotWritten, error);
}

bool DocumentSession::setColor(int key, const QColor &color, quint64 revision)
{
    Entry entry{Entry::Type::SetColor, key, refs_.value(key).page};
    entry.color = color;
    entry.revision = revision;
    return journaled(entry);
}

bool DocumentSession::setContents(int key, const QString &contents, quint64 revision)
{
    Entry entry{Entry::Type::SetContents, key, refs_.value(key).page};
    entry.contents = contents;
    entry.revision = revision;
    return journaled(entry);
}

bool DocumentSession::remove(int key, quint64 revision)
{
    Entry entry{Entry::Type::Remove, key, refs_.value(key).page};
    entry.revision = revision;
    return journaled(entry);
}

void DocumentSession::keepFileCopy()
{
    // Opened before the first unsaved edit, while the document still holds just what the
    // file holds, so the page sizes it has read carry over.
    if (dirty_ || fileCopy_ || !doc_ || doc_->wasRepaired())
        return;
    try {
        fileCopy_ = PdfDocument::open(onDisk().joined(), password_);
        fileCopy_->adoptReadPages(*doc_);
    } catch (const PdfError &e) {
        qCDebug(lcViewer) << "no copy of the file kept for notes:" << e.what();
        fileCopy_.reset();
    }
}

bool DocumentSession::journaled(const Entry &entry)
{
    keepFileCopy();
    // An edit the document refused is not kept: replayed later it would fail again.
    if (!apply(*doc_, entry))
        return false;
    journal_.append(entry);
    dirty_ = true;
    return true;
}

AnnotationInfo DocumentSession::writeTextNote(int page, QPointF at, const QString &contents,
                                              const QString &author, const QString &subject,
                                              const QColor &color, const FileWriter &write, int key,
                                              const QString &uniqueName)
{
    if (path_.isEmpty())
        throw PdfError(tandrel::WriteProblem::NoDocument);
    const std::shared_ptr<QMutex> mutex = fileLock(path_);
    QMutexLocker fileTurn(mutex.get());
    // Most notes find the file as this session last read or wrote it: compared a block at a
    // time, without reading it into a new array.
    const tandrel::SavedFile expected = onDisk();
    const bool sameBytes = tandrel::fileHolds(path_, expected);
    if (sameBytes && !dirty_ && !doc_->wasRepaired()) {
        // Nothing unsaved: the note goes into the document itself, and the file becomes the
        // original bytes with the update, as after a save.
        if (page < 0 || page >= doc_->pageCount())
            throw PdfError(tandrel::WriteProblem::NoSuchPage, QString::number(page + 1));
        const AnnotationInfo info =
            doc_->addTextNote(page, at, contents, author, subject, color, uniqueName);
        staleLists_.insert(info.page);
        writeOrTakeBack(info, write, [&] {
            const tandrel::SavedFile out = doc_->saveFile();
            openWritten(out, *doc_, {info.page});
            return out;
        });
        fileCopy_.reset();
        // An undo finds the note it wrote by this key.
        if (key != 0)
            refs_.insert(key, {info.page, info.objectNumber, info.uniqueName, info.subtype});
        return info;
    }
    // Unsaved edits stay out of the file: the note is appended to the file's bytes in a
    // document of its own, the one kept of the file since the first unsaved edit when the
    // file is still as this session left it.
    std::shared_ptr<PdfDocument> doc;
    if (sameBytes && fileCopy_)
        doc = std::exchange(fileCopy_, nullptr);
    else
        doc = PdfDocument::open(sameBytes ? expected.joined() : readFile(path_), password_);
    fileCopy_.reset();
    if (sameBytes)
        doc->adoptReadPages(*doc_);
    if (!doc || page < 0 || page >= doc->pageCount())
        throw PdfError(tandrel::WriteProblem::NoSuchPage, QString::number(page + 1));
    const AnnotationInfo info =
        doc->addTextNote(page, at, contents, author, subject, color, uniqueName);
    const tandrel::SavedFile out = doc->saveFile();
    const bool samePages = sameBytes && !doc->wasRepaired();
    auto written = openWritten(out, *doc, {info.page});
    if (samePages && !doc_->wasRepaired()) {
        // The file was as this session knows it: the session's own document takes the same
        // note beside its unsaved edits, so nothing is reopened or replayed. Its next save
        // writes the original bytes with the note and the edits; the file it checks against
        // is the one written here.
        const AnnotationInfo mine =
            doc_->addTextNote(page, at, contents, author, subject, color, info.uniqueName);
        writeOrTakeBack(mine, write, [&] { return out; });
        fileCopy_ = std::move(doc); // it holds what the file holds now, the note with it
        staleLists_.insert(mine.page);
        if (key != 0)
            refs_.insert(key, {mine.page, mine.objectNumber, mine.uniqueName, mine.subtype});
        return mine;
    }
    const QString error = write(path_, out);
    if (!error.isEmpty())
        throw PdfError(tandrel::WriteProblem::FileNotWritten, error);
    // The file now holds the note over what someone else wrote (or a repaired file rewritten):
    // the session continues from the written bytes, with its unsaved edits replayed on top.
    const bool sizesWereCurrent = sizesCurrent_;
    const QSet<int> notePage{info.page};
    rebase(out.joined(), samePages ? &notePage : nullptr, std::move(written));
    if (!sameBytes)
        ++diskChanges_; // the note went into what someone else had written
    sizesCurrent_ = sizesWereCurrent && samePages;
    if (key != 0) {
        const Ref written{info.page, info.objectNumber, info.uniqueName, info.subtype};
        const QVector<AnnotationInfo> list = currentList();
        if (const AnnotationInfo *found = find(list, written))
            refs_.insert(key,
                         {found->page, found->objectNumber, found->uniqueName, found->subtype});
    }
    return info;
}

void DocumentSession::writeOrTakeBack(const AnnotationInfo &note, const FileWriter &write,
                                      const std::function<tandrel::SavedFile()> &bytes)
{
    tandrel::SavedFile out;
    QString error;
    try {
        out = bytes();
        error = write(path_, out);
    } catch (...) {
        doc_->remove(note.page, note.objectNumber);
        throw;
    }
    if (!error.isEmpty()) {
        doc_->remove(note.page, note.objectNumber);
        throw PdfError(tandrel::WriteProblem::FileNotWritten, error);
    }
    written_ = out;
}

void DocumentSession::removeWrittenNote(int key, const FileWriter &write)
{
    if (path_.isEmpty())
        throw PdfError(tandrel::WriteProblem::NoDocument);
    const Ref ref = refs_.value(key);
    const std::shared_ptr<QMutex> mutex = fileLock(path_);
    QMutexLocker fileTurn(mutex.get());
    const QByteArray disk = readFile(path_);
    auto doc = PdfDocument::open(disk, password_);
    const bool sameBytes = onDisk().holds(disk);
    if (sameBytes)
        doc->adoptReadPages(*doc_);
    if (ref.page < 0 || ref.page >= doc->pageCount())
        throw PdfError(tandrel::WriteProblem::CommentNotAdded);
    const QVector<AnnotationInfo> onPage = doc->annotations(ref.page);
    const AnnotationInfo *info = find(onPage, ref);
    if (!info)
        throw PdfError(tandrel::WriteProblem::CommentNotAdded);
    doc->remove(info->page, info->objectNumber);
    const tandrel::SavedFile out = doc->saveFile();
    const bool samePages = sameBytes && !doc->wasRepaired();
    auto written = openWritten(out, *doc, {ref.page});
    const QString error = write(path_, out);
    if (!error.isEmpty())
        throw PdfError(tandrel::WriteProblem::FileNotWritten, error);
    // Edits of the note itself have nothing left to apply to.
    for (const Entry &e : std::as_const(journal_))
        if (e.key == key)
            droppedRevisions_.append(e.revision);
    journal_.erase(std::remove_if(journal_.begin(), journal_.end(),
                                  [key](const Entry &e) { return e.key == key; }),
                   journal_.end());
    refs_.remove(key);
    const bool sizesWereCurrent = sizesCurrent_;
    const QSet<int> notePage{ref.page};
    rebase(out.joined(), samePages ? &notePage : nullptr, std::move(written));
    if (!sameBytes)
        ++diskChanges_;
    sizesCurrent_ = sizesWereCurrent && samePages;
}

int DocumentSession::pageOf(int key) const
{
    return refs_.value(key).page;
}

bool DocumentSession::apply(PdfDocument &doc, const Entry &entry)
{
    staleLists_.insert(entry.page);
    try {
        if (entry.type == Entry::Type::Add) {
            if (refs_.value(entry.key).page >= 0 && refs_.contains(entry.key))
                return true; // already in this document (found again by its /NM)
            tandrel::pdf::AnnotationRequest request;
            request.page = entry.page;
            request.note = entry.note;
            request.kind = entry.kind;
            request.quads = entry.quads;
            request.at = entry.at;
            request.color = entry.color;
            request.contents = entry.contents;
            request.author = entry.author;
            request.subject = entry.subject;
            request.uniqueName = entry.uniqueName;
            const AnnotationInfo info = doc.add(request);
            refs_.insert(entry.key, {info.page, info.objectNumber, info.uniqueName, info.subtype});
            return true;
        }
        auto it = refs_.find(entry.key);
        if (it == refs_.end() || it->page < 0)
            return entry.type == Entry::Type::Remove; // removing what is gone is done
        switch (entry.type) {
        case Entry::Type::SetColor:
            doc.setColor(it->page, it->objectNumber, entry.color);
            break;
        case Entry::Type::SetContents:
            doc.setContents(it->page, it->objectNumber, entry.contents);
            break;
        case Entry::Type::Remove: {
            const Ref gone = *it;
            doc.remove(gone.page, gone.objectNumber);
            // A markup taken out and brought back by an undo is added again under its own
            // /NM, and a rebase may then find that one annotation for both keys: the one
            // removed here is gone for either, and the add behind it makes it again.
            for (Ref &ref : refs_)
                if (ref.page == gone.page && ref.objectNumber == gone.objectNumber)
                    ref.page = -1;
            break;
        }
        case Entry::Type::Add:
            break;
        }
        return true;
    } catch (const PdfError &e) {
        qCWarning(lcViewer) << "edit not applied:" << e.what();
        return false;
    }
}

const AnnotationInfo *DocumentSession::find(const QVector<AnnotationInfo> &list,
                                            const Ref &ref) const
{
    // Object numbers survive incremental saves; /NM tells an annotation apart from another
    // writer's new one that happens to reuse the number, and finds ours after a rewrite.
    for (const AnnotationInfo &info : list) {
        if (info.objectNumber == ref.objectNumber && info.subtype == ref.subtype &&
            (ref.uniqueName.isEmpty() || info.uniqueName == ref.uniqueName))
            return &info;
    }
    if (!ref.uniqueName.isEmpty()) {
        for (const AnnotationInfo &info : list)
            if (info.uniqueName == ref.uniqueName)
                return &info;
    }
    return nullptr;
}

void DocumentSession::rebase(const QByteArray &bytes, const QSet<int> *changedPages,
                             std::shared_ptr<PdfDocument> opened)
{
    auto doc = opened ? std::move(opened) : PdfDocument::open(bytes, password_);
    if (changedPages)
        doc->adoptReadPages(*doc_);
    if (changedPages && listsCurrent_) {
        // Pages the journal edited hold in doc_ what the new document lacks until the replay.
        readLists(*doc, *changedPages + staleLists_ + journalPages());
        staleLists_.clear();
    } else {
        setLists(doc->allAnnotations());
    }
    const QVector<AnnotationInfo> list = currentList();
    QHash<int, Ref> mapped;
    for (auto it = refs_.cbegin(); it != refs_.cend(); ++it) {
        if (const AnnotationInfo *info = find(list, *it))
            mapped.insert(it.key(),
                          {info->page, info->objectNumber, info->uniqueName, info->subtype});
        else if (it->page < 0)
            mapped.insert(it.key(), *it); // removed here and absent there: nothing to find
    }
    refs_ = mapped;
    QVector<Entry> carried;
    for (const Entry &entry : std::as_const(journal_)) {
        if (apply(*doc, entry)) {
            carried.append(entry);
        } else {
            lostRevisions_.append(entry.revision);
            qCWarning(lcViewer) << "edit not carried over onto the file's new bytes";
        }
    }
    journal_ = std::move(carried);
    doc_ = std::move(doc);
    base_ = bytes;
    written_ = {};
    fileCopy_.reset();
    dirty_ = !journal_.isEmpty();
    sizesCurrent_ = false;
}

QSet<int> DocumentSession::journalPages() const
{
    QSet<int> pages;
    for (const Entry &entry : std::as_const(journal_))
        pages.insert(entry.page);
    return pages;
}

std::shared_ptr<PdfDocument> DocumentSession::openWritten(const tandrel::SavedFile &bytes,
                                                          PdfDocument &from,
                                                          const QSet<int> &pages) const
{
    // On some damaged files the engine writes bytes that no longer open (an incremental
    // section over a broken xref), or that open without what was added (a dictionary the
    // writer could not write back): they must never replace the file.
    if (!from.wasRepaired() && password_.isEmpty()) {
        // The engine read the update back from the bytes and compared every object it lists,
        // the edited pages' dictionaries and annotations among them, with the document:
        // reopening the whole file would prove no more, at the cost of its every object entry.
        return nullptr;
    }
    auto reopened = PdfDocument::open(bytes.joined(), password_);
    if (reopened->pageCount() != from.pageCount())
        throw PdfError(tandrel::WriteProblem::SaveLostPages);
    if (!from.wasRepaired()) {
        // An incremental save appends an update and keeps every object number: the update's
        // objects must read back, and each edited page's dictionary, found by its number
        // (walking the page tree of the new bytes would parse most of the file again), must
        // list the same annotations.
        try {
            reopened->checkNewestUpdate();
        } catch (const PdfError &e) {
            throw PdfError(tandrel::WriteProblem::SaveLostMarkups, QString::fromUtf8(e.what()));
        }
        for (int page : pages) {
            if (page < 0 || page >= from.pageCount())
                continue;
            const int number = from.pageObjectNumber(page);
            const QStringList saved = number > 0 ? reopened->annotationEntriesOfObject(number)
                                                 : reopened->annotationEntries(page);
            if (saved != from.annotationEntries(page))
                throw PdfError(tandrel::WriteProblem::SaveLostMarkups);
        }
        return reopened;
    }
    // A full rewrite may number the objects anew: read from the page dictionaries.
    for (int page : pages) {
        if (page >= 0 && page < from.pageCount() &&
            reopened->annotationEntries(page) != from.annotationEntries(page))
            throw PdfError(tandrel::WriteProblem::SaveLostMarkups);
    }
    return reopened;
}

QByteArray DocumentSession::changedDiskBytes() const
{
    // Most saves find the file as this document last read or wrote it.
    const tandrel::SavedFile expected = onDisk();
    if (tandrel::fileHolds(path_, expected))
        return {};
    tandrel::FileBytes file = tandrel::readWholeFile(path_);
    // A file that is gone is written anew; one that is there but cannot be read holds what
    // someone else wrote, which a save must not replace unseen.
    if (file.problem == tandrel::LoadProblem::FileMissing)
        return {};
    if (file.problem != tandrel::LoadProblem::None)
        throw ChangedFileError(path_, file.problem);
    if (expected.holds(file.bytes))
        return {};
    return std::move(file.bytes);
}

tandrel::SavedFile DocumentSession::save()
{
    if (!doc_)
        throw PdfError(tandrel::WriteProblem::NoDocument);
    const QByteArray disk = changedDiskBytes();
    if (!disk.isEmpty()) {
        // Someone is still writing the file, it became password-protected or is no PDF any
        // more: what is there now is theirs. The edits stay in the journal, unsaved, and the
        // next save tries again. Bytes that open only by a repair, where ours needed none, are
        // most likely a file still being written.
        std::shared_ptr<PdfDocument> opened;
        try {
            opened = PdfDocument::open(disk, password_);
        } catch (const PdfError &e) {
            qCWarning(lcViewer) << "changed file cannot be opened; not saving over it:" << e.what();
            throw ChangedFileError(path_, e.problem());
        }
        if (opened->wasRepaired() && !doc_->wasRepaired()) {
            qCWarning(lcViewer) << "changed file opens only repaired; not saving over it";
            throw ChangedFileError(path_, tandrel::LoadProblem::Damaged);
        }
        rebase(disk, nullptr, std::move(opened));
        ++diskChanges_;
        qCDebug(lcViewer) << "file changed on disk; replayed" << journal_.size() << "edits";
    }
    // The original bytes with one update of every edit since: the document stays open on
    // them, so nothing is reopened after the write.
    const tandrel::SavedFile out = doc_->saveFile();
    openWritten(out, *doc_, journalPages());
    savedBytes_ = out;
    return out;
}

QByteArray DocumentSession::saveForCaller()
{
    const tandrel::SavedFile out = save();
    savedBytes_ = {};
    written_ = out;
    fileCopy_.reset();
    dirty_ = false;
    return out.joined();
}

void DocumentSession::writeSaved(const FileWriter &write)
{
    if (savedBytes_.isEmpty())
        save();
    const tandrel::SavedFile out = std::exchange(savedBytes_, {});
    const QString error = write(path_, out);
    // Not written: the document and its journal are as they were, and the next save tries
    // again.
    if (!error.isEmpty())
        throw PdfError(tandrel::WriteProblem::FileNotWritten, error);
    written_ = out;
    fileCopy_.reset();
    dirty_ = false;
    // The file holds every journaled edit now. Replayed onto what someone writes next (the
    // other panel's save of the same file, another program), they would undo that writer's
    // changes: a markup deleted there would come back, a colour chosen there go back.
    forgetWritten();
}

void DocumentSession::forgetWritten()
{
    journal_.clear();
    for (auto it = refs_.begin(); it != refs_.end();)
        it = it->page < 0 ? refs_.erase(it) : std::next(it);
}

bool DocumentSession::refreshFromDisk()
{
    if (!doc_)
        return false;
    if (tandrel::fileHolds(path_, onDisk())) {
        // Unchanged: with nothing unsaved, the file holds everything the journal describes.
        if (!dirty_)
            forgetWritten();
        return false;
    }
    try {
        const QByteArray disk = changedDiskBytes();
        if (disk.isEmpty())
            return false;
        rebase(disk);
    } catch (const PdfError &e) {
        qCDebug(lcViewer) << "changed file not taken over:" << e.what();
        return false;
    }
    ++diskChanges_;
    return true;
}

} // namespace tandrel::pdfviewer
