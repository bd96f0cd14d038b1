#pragma once

#include "platform/pdf/pdf_document.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVector>

#include <optional>

class PdfViewerController;

// One annotation of the document a controller shows: a markup added from the selection menu
// or a markup or note found in the file. Owned by the controller's collection; holders keep a
// shared pointer, so an annotation that was removed stays a valid, detached object.
class PdfViewerAnnotation
{
public:
    PdfViewerAnnotation(PdfViewerController *controller, int key,
                        const tandrel::pdf::AnnotationInfo &info);

    // 1-based.
    int pageNumber() const { return page_ + 1; }
    int pageIndex() const { return page_; }
    // "HighlightAnnotation", "UnderlineAnnotation", "StrikethroughAnnotation", or the PDF
    // subtype followed by "Annotation" ("TextAnnotation", "InkAnnotation", ...).
    QString kind() const;
    QString subtype() const { return subtype_; }

    QColor color() const { return color_; }
    // Changes the colour in the document; the page's annotation layer is redrawn.
    void setColor(const QColor &color);

    std::optional<QString> text() const { return text_; }
    // Written into the annotation's /Contents as well.
    void setText(const std::optional<QString> &text);

    QRectF bounds() const { return bounds_; }
    const QVector<tandrel::pdf::Quad> &quads() const { return quads_; }
    QString author() const { return author_; }
    QString subject() const { return subject_; }
    // /NM; may be empty.
    QString uniqueName() const { return uniqueName_; }
    // /M as written in the file; invalid when absent.
    QDateTime modified() const { return modified_; }

    // False once the annotation was removed from its controller.
    bool isAttached() const { return controller_ != nullptr; }
    int key() const { return key_; }

    static QString kindForSubtype(const QString &subtype);

private:
    friend class PdfViewerController;
    void update(const tandrel::pdf::AnnotationInfo &info);
    void detach() { controller_ = nullptr; }

    QPointer<PdfViewerController> controller_;
    int key_;
    int page_ = 0;
    QString subtype_;
    QColor color_;
    std::optional<QString> text_;
    QRectF bounds_;
    QVector<tandrel::pdf::Quad> quads_;
    QString author_;
    QString subject_;
    QString uniqueName_;
    QDateTime modified_;
};
