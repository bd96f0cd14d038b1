#pragma once

#include "platform/pdf/pdf_document.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace tandrel::pdfviewer {

class ScannedPages;

// A save refused because the file changed on disk and cannot be read now (someone is still
// writing it, it became password-protected, it is no PDF any more): what is there is theirs.
// Only a file that is gone is written anew.
class ChangedFileError : public tandrel::pdf::PdfError
{
public:
    ChangedFileError(const QString &path, tandrel::LoadProblem cause)
        : PdfError(tandrel::WriteProblem::FileNotWritten,
                   QStringLiteral("%1 changed on disk and cannot be read now (%2)")
                       .arg(path, QString::fromUtf8(tandrel::loadProblemText(cause)))),
          path_(path), cause_(cause)
    {}
    QString path() const { return path_; }
    tandrel::LoadProblem cause() const { return cause_; }

private:
    QString path_;
    tandrel::LoadProblem cause_;
};

// What the view needs after the document was (re)opened.
struct SessionSnapshot
{
    std::shared_ptr<tandrel::pdf::PdfDocument> document;
    QVector<QSizeF> pageSizes;
    // Annotation keys with their data, in document order.
    QVector<QPair<int, tandrel::pdf::AnnotationInfo>> annotations;
    // How often the session took over bytes that someone else wrote to the file: what was read
    // from the document before (its outline) may no longer hold once this changes.
    int diskChanges = 0;
    // Journaled edits that could not be carried over onto bytes someone else wrote since the
    // last snapshot (the markup they changed is gone, or the engine refused them). They are
    // dropped from the journal once reported here.
    int lostEdits = 0;
    // The revisions the controller gave those edits (see DocumentSession::add): they are no
    // longer unsaved changes.
    QVector<quint64> lostRevisions;
    // Edits of a note taken out of the file again: nothing is left for them to do, and nothing
    // of them to save. Not a failure.
    QVector<quint64> droppedRevisions;
};

// The worker side of a controller: the open document, the bytes it came from and the journal
// of edits since the file was loaded. Every member runs on the controller's serial queue, one
// call at a time, so nothing here is locked.
//
// The journal is replayed idempotently (an added markup is found again by its /NM, a removal
// of something already gone is skipped), so it can be applied to whatever the file on disk
// holds now: a comment written by someone else, the other panel's save of the same file, or
// our own earlier save that was never written.
class DocumentSession
{
public:
    explicit DocumentSession(std::shared_ptr<std::atomic<int>> keys);

    // Reads and opens the file. Throws PdfError with a readable reason. A password, if given,
    // is kept in memory only, to reopen the document after a save or an outside change.
    void load(const QString &path, const QString &password = {});
    // Document, page sizes and annotations (keys allocated for new ones).
    SessionSnapshot snapshot();

    // The edits. `revision` is the caller's name for the edit; it comes back in
    // SessionSnapshot::lostRevisions when the edit cannot be carried over later.
    tandrel::pdf::AnnotationInfo add(int key, int page, tandrel::pdf::MarkupKind kind,
                                     const QVector<tandrel::pdf::Quad> &quads, const QColor &color,
                                     const QString &contents, const QString &author,
                                     quint64 revision = 0);
    // The same for a markup or a note described by a request.
    tandrel::pdf::AnnotationInfo add(int key, const tandrel::pdf::AnnotationRequest &request,
                                     quint64 revision = 0);
    // Writes a copy of the file as it was loaded (or last written) with `requests` added (those
    // it holds already left out), to
    // `path` through `write`; the session's document, journal and file stay as they are.
    // Throws PdfError.
    void
    writeCopy(const QVector<tandrel::pdf::AnnotationRequest> &requests, const QString &path,
              const std::function<QString(const QString &, const tandrel::SavedFile &)> &write);
    // Return false when the annotation no longer exists in the document.
    bool setColor(int key, const QColor &color, quint64 revision = 0);
    bool setContents(int key, const QString &contents, quint64 revision = 0);
    bool remove(int key, quint64 revision = 0);
    // Writes a comment note into the file on disk as it is now, leaving the journal's edits out
    // of the file, then continues from the written bytes with the journal replayed on top.
    // `write` replaces the file atomically and returns an error text, empty on success.
    // Throws PdfError; the file is unchanged when anything fails before the write.
    using FileWriter = tandrel::FileWriter;
    // `key`, when not 0, names the note from then on (snapshots report it under that key);
    // `uniqueName`, when not empty, is its /NM (a note brought back keeps its own).
    tandrel::pdf::AnnotationInfo writeTextNote(int page, QPointF at, const QString &contents,
                                               const QString &author, const QString &subject,
                                               const QColor &color, const FileWriter &write,
                                               int key = 0, const QString &uniqueName = {});
    // Takes a note written with writeTextNote() out of the file on disk the same way: read,
    // removed, written through `write`, continued from with the journal replayed on top.
    // Journaled edits of that note are dropped. Throws PdfError; the file is unchanged when
    // anything fails before the write (the note is no longer in the file, too).
    void removeWrittenNote(int key, const FileWriter &write);
    // Page (0-based) an annotation key lives on, or -1.
    int pageOf(int key) const;

    // The document as bytes with every edit: the bytes it was opened from with one update
    // holding every edit since. When the file on disk no longer holds what this session last
    // read or wrote there, the disk's bytes are opened and the journal replayed first; when
    // they cannot be opened (someone is still writing them, they are no PDF any more), the save
    // is refused with ChangedFileError and nothing changes. A file that is
    // gone is written anew. The update is read back before the bytes are returned (throws
    // PdfError when it does not). The document stays open as it is.
    tandrel::SavedFile save();
    // save() for a caller that writes the bytes itself (tools, benchmarks): from then on they
    // stand for the file, as if written here. The journal stays until the file is seen to
    // hold them, so that bytes never written are replayed onto whatever the file holds later.
    QByteArray saveForCaller();
    // Writes the saved bytes (saving first when save() was not called since the last write)
    // over the file through `write`; throws PdfError with the writer's text when it fails, and
    // the edits stay unsaved.
    void writeSaved(const FileWriter &write);
    // Reopens from disk when the file changed there (keeping the journal's edits). Returns true
    // when the document was replaced.
    bool refreshFromDisk();

    const std::shared_ptr<tandrel::pdf::PdfDocument> &document() const { return doc_; }

    // The reader of the viewer's scanned pages while it reads them (null otherwise). A
    // selection reads the pages it spans through it first (readScannedPages), so that a scan
    // not read yet is selected like any other page.
    void setScannedPages(std::shared_ptr<ScannedPages> scanned) { scanned_ = std::move(scanned); }
    // Reads the pages first..last (0-based) from their picture where they have no words yet;
    // waits on an OCR worker. Nothing when no reader is set or it reads another document.
    void readScannedPages(int first, int last);
    int journalSize() const { return int(journal_.size()); }

    static QByteArray readFile(const QString &path); // throws PdfError

private:
    struct Ref
    {
        int page = -1;
        int objectNumber = 0;
        QString uniqueName;
        QString subtype;
    };
    struct Entry
    {
        enum class Type { Add, SetColor, SetContents, Remove };
        Type type;
        int key = 0;
        int page = 0; // where it was made
        tandrel::pdf::MarkupKind kind = tandrel::pdf::MarkupKind::Highlight;
        QVector<tandrel::pdf::Quad> quads;
        QColor color;
        QString contents;
        QString author;
        quint64 revision = 0;
        QString subject;
        bool note = false;
        QPointF at;         // a note's top-left corner
        QString uniqueName; // the /NM it was given: a replay adds it under the same name
    };

    // Opens `bytes`, maps known keys onto its annotations and replays the journal. When
    // `changedPages` is given, `bytes` are base_ plus an incremental section that touched only
    // those pages: the other pages' annotation lists stay as read before.
    // `opened`, if given, is `bytes` opened already.
    void rebase(const QByteArray &bytes, const QSet<int> *changedPages = nullptr,
                std::shared_ptr<tandrel::pdf::PdfDocument> opened = nullptr);
    // The pages the journal's edits were made on.
    QSet<int> journalPages() const;
    // Checks bytes about to replace the file: they must hold every page of `from`, and on
    // `pages` the same markups and notes; otherwise PdfError, and the file is left as it was.
    // An update the engine compared already (PdfDocument::save) is not reopened: null then;
    // otherwise the bytes opened.
    std::shared_ptr<tandrel::pdf::PdfDocument> openWritten(const tandrel::SavedFile &bytes,
                                                           tandrel::pdf::PdfDocument &from,
                                                           const QSet<int> &pages) const;
    // doc_'s annotations in page order; reads only the pages edited since the last call.
    QVector<tandrel::pdf::AnnotationInfo> currentList();
    void setLists(const QVector<tandrel::pdf::AnnotationInfo> &list);
    void readLists(tandrel::pdf::PdfDocument &doc, const QSet<int> &pages);
    bool apply(tandrel::pdf::PdfDocument &doc, const Entry &entry);
    // Writes bytes() over the file and keeps them as written_; when either fails, `note` goes
    // from doc_ again and the failure is thrown (a writer's text as FileNotWritten).
    void writeOrTakeBack(const tandrel::pdf::AnnotationInfo &note, const FileWriter &write,
                         const std::function<tandrel::SavedFile()> &bytes);
    // Opens fileCopy_ when the document is about to hold its first unsaved edit.
    void keepFileCopy();
    // Applies an edit to doc_ and keeps it in the journal when it took.
    bool journaled(const Entry &entry);
    const tandrel::pdf::AnnotationInfo *find(const QVector<tandrel::pdf::AnnotationInfo> &list,
                                             const Ref &ref) const;
    // Empties the journal once the file holds its edits (and forgets what they removed).
    void forgetWritten();
    // The file's bytes if they differ from onDisk(); empty otherwise and when the file is gone.
    // Throws ChangedFileError when it is there and cannot be read.
    QByteArray changedDiskBytes() const;
    // What the file held when this session last read or wrote it.
    tandrel::SavedFile onDisk() const
    {
        return written_.isEmpty() ? tandrel::SavedFile(base_) : written_;
    }

    std::shared_ptr<std::atomic<int>> keys_;
    QString path_;
    QString password_;
    std::shared_ptr<tandrel::pdf::PdfDocument> doc_;
    std::shared_ptr<ScannedPages> scanned_;
    QByteArray base_; // what doc_ was opened from; every save writes it with one update
    tandrel::SavedFile
        written_;        // what this session last wrote over the file since base_, if anything
    bool dirty_ = false; // doc_ holds edits that base_ lacks
    // A document of exactly what the file holds (onDisk()), opened at the first unsaved edit:
    // a note written while edits are unsaved goes into it and the file without opening the
    // file again. Dropped whenever the file is written or read anew another way.
    std::shared_ptr<tandrel::pdf::PdfDocument> fileCopy_;
    QHash<int, Ref> refs_;
    QVector<Entry> journal_;
    // doc_'s annotations by page (pages without any left out) while listsCurrent_; pages in
    // staleLists_ were edited since and are read again when asked for. On a long document
    // reading every page's list costs seconds once the document was reopened.
    QHash<int, QVector<tandrel::pdf::AnnotationInfo>> lists_;
    QSet<int> staleLists_;
    bool listsCurrent_ = false;
    tandrel::SavedFile savedBytes_; // saved, not yet written (writeSaved)
    QVector<QSizeF> sizes_;         // doc_'s page sizes while sizesCurrent_
    bool sizesCurrent_ = false;
    int diskChanges_ = 0;               // see SessionSnapshot::diskChanges
    QVector<quint64> lostRevisions_;    // see SessionSnapshot::lostEdits and lostRevisions
    QVector<quint64> droppedRevisions_; // see SessionSnapshot::droppedRevisions
};

} // namespace tandrel::pdfviewer
