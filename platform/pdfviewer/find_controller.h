#pragma once

#include "platform/common/background_job.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/text_match.h"
#include "platform/pdfviewer/page_tint.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class PdfViewerController;

// The search state of one viewer: the query, the hits found so far and the current one. The
// pages are read off the UI thread a batch at a time, so a long document shows its first hits
// and the progress early; a new query (or the controller's end) stops the running search at
// the next page. Widget-free: the owner draws tints() and shows the count.
class FindController : public QObject
{
    Q_OBJECT
public:
    explicit FindController(PdfViewerController *viewer, QObject *parent = nullptr);
    ~FindController() override;

    // Pages read per turn of the document's thread: other work (drawing pages) waits for
    // one batch at most.
    void setBatchSize(int pages) { batchSize_ = std::max(1, pages); }

    // Starts a search from the first page; an empty query clears the hits. Starting the same
    // query with the same options again does nothing. A document still loading is searched
    // once it is shown, and a document replaced by a newer version of itself is searched again.
    void find(const QString &query, tandrel::pdf::FindOptions options);
    // Stops the search and forgets the query and the hits.
    void clear();

    QString query() const { return query_; }
    tandrel::pdf::FindOptions options() const { return options_; }
    const QVector<tandrel::pdf::FindHit> &hits() const { return hits_; }
    int hitCount() const { return int(hits_.size()); }
    // 0-based index into hits(), -1 while there is none.
    int currentIndex() const { return current_; }
    bool isSearching() const { return searching_; }
    // Pages read so far for the current query, of pageCount().
    int pagesSearched() const { return pagesSearched_; }
    int pageCount() const;
    // A page could not be read; the hits of the pages before it stay.
    bool failed() const { return failed_; }

    // Step to the next or previous hit, wrapping around, and bring it into view.
    void next();
    void previous();

    // Every hit as a tint, the current one in its own colour.
    QVector<PageTint> tints(const QColor &hit, const QColor &current) const;

Q_SIGNALS:
    // Hits, the current hit or the progress changed.
    void changed();

private:
    void start();
    void search();
    void batchArrived(int next, const QVector<tandrel::pdf::FindHit> &hits, bool failed);
    void stop();
    void setCurrent(int index);
    void reveal(int index);

    QPointer<PdfViewerController> viewer_;
    QString query_;
    tandrel::pdf::FindOptions options_;
    int batchSize_ = 8;
    QVector<tandrel::pdf::FindHit> hits_;
    int current_ = -1;
    bool searching_ = false;
    bool failed_ = false;
    int pagesSearched_ = 0;
    // The page shown when the search began: the first hit from there on becomes current.
    int startPage_ = 0;
    tandrel::BackgroundJob job_;
};
