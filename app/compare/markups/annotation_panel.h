#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <memory>

class PdfViewerAnnotation;
class PdfViewerController;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The side panel that lists the annotations of both documents: the first document's in its
// controller's order, then the second's. Tapping a row asks to show its page; its bin asks to
// delete it. The rows are derived from the controllers at every refresh.
class AnnotationPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int TitleLines = 2;

    struct Row
    {
        std::shared_ptr<PdfViewerAnnotation> annotation;
        PdfViewerController *controller = nullptr;
        QString document;
        int page = 0;
    };

    explicit AnnotationPanel(QWidget *parent = nullptr);

    void setDocuments(PdfViewerController *first, const QString &firstName,
                      PdfViewerController *second, const QString &secondName);
    QList<Row> rows() const;

    // The row's title: the annotation's text, or "Page " n " - " kind.
    static QString title(const Row &row);
    // Kind " • " document " - " "Page " n.
    static QString subtitle(const Row &row);

    // Rebuilds the header and the rows from the controllers as they are now.
    void refresh();

Q_SIGNALS:
    void refreshRequested();
    void navigateRequested(const AnnotationPanel::Row &row);
    void deleteRequested(const AnnotationPanel::Row &row);

private:
    QWidget *buildRow(const Row &row, int index);

    PdfViewerController *first_ = nullptr;
    PdfViewerController *second_ = nullptr;
    QString firstName_;
    QString secondName_;

    QLabel *headerIcon_;
    QLabel *header_;
    QToolButton *refresh_;
    QWidget *list_;
    QVBoxLayout *listLayout_;
    QWidget *listArea_;
    QWidget *placeholder_;
    QLabel *placeholderIcon_;
    QLabel *placeholderTitle_;
    QLabel *placeholderHint_;
    QString shown_; // what the rows were last built from
};
