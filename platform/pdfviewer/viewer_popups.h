// What the viewer shows over its pages besides the selection: a hand over links, the popup of
// an external link's address, and the popup with a note's author, date and text.
#pragma once

#include "platform/pdf/pdf_document.h"

#include <QFrame>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>

class LinkOpener;
class PdfViewer;
class PdfViewerAnnotation;
class QLabel;
class QPushButton;

// A small card over the pages: a bold first line, an optional clickable address, and text.
class ViewerPopup : public QFrame
{
    Q_OBJECT
public:
    explicit ViewerPopup(QWidget *parent);
    void setContent(const QString &title, const QString &address, const QString &text);
    // Shows the card next to `anchor` (viewport coordinates), inside the parent.
    void showAt(QPointF anchor);
    QString title() const;
    QString address() const;
    QString text() const;
    QPushButton *addressButton() const { return address_; }

Q_SIGNALS:
    void addressClicked();

private:
    QLabel *title_;
    QPushButton *address_;
    QLabel *text_;
    QString fullAddress_;
};

// The link and note behaviour of one viewer; the viewer forwards its pointer events here.
class ViewerPopups : public QObject
{
    Q_OBJECT
public:
    explicit ViewerPopups(PdfViewer *viewer);

    void setLinkOpener(std::shared_ptr<LinkOpener> opener) { opener_ = std::move(opener); }

    // The pointer moved with no button down: the hand over a link, a note's popup over a note.
    void hover(QPointF viewportPoint);
    // A click (press and release without a drag). Returns true when a link took it.
    bool click(QPointF viewportPoint);
    // A click that selected an annotation: its popup, when it carries text.
    void showNote(const std::shared_ptr<PdfViewerAnnotation> &annotation, QPointF at);
    void hideAll();
    void hideNote();
    // The page's links arrived: the cursor may now be over one.
    void linksRead();

    std::optional<tandrel::pdf::PageLink> linkAt(QPointF viewportPoint) const;
    ViewerPopup *linkPopup() const { return link_; }
    ViewerPopup *notePopup() const { return note_; }

    // Only web and mail addresses are opened; anything else (a file, a program) never is.
    static bool isOpenable(const QUrl &url);

private:
    std::shared_ptr<PdfViewerAnnotation> noteAt(QPointF viewportPoint) const;
    void openLink();

    PdfViewer *viewer_;
    ViewerPopup *link_;
    ViewerPopup *note_;
    std::shared_ptr<LinkOpener> opener_;
    QUrl linkUrl_;
    std::weak_ptr<PdfViewerAnnotation> shownNote_;
    QPointF lastHover_;
};
