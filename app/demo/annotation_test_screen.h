#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class AddTestAnnotationDialog;
class AnnotationState;
class FloatingActionButton;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SettingsScope;
class StatisticsCard;
class TopBar;

// The demonstration page of the annotation data layer: loads, adds and deletes
// generated annotations of one fixed document through a fresh AnnotationState, and
// shows them with their counts by kind.
class AnnotationTestScreen : public QWidget
{
    Q_OBJECT
public:
    // `annotations` is this page's own state, for its whole life; its texts and icons follow
    // `settings` while it is shown.
    AnnotationTestScreen(std::shared_ptr<AnnotationState> annotations,
                         const SettingsScope &settings, QWidget *parent = nullptr);
    ~AnnotationTestScreen() override;

    AnnotationState *annotationState() const { return state_.annotations.get(); }
    // The add dialog while it is open.
    AddTestAnnotationDialog *addDialog() const;

    // Opens the add dialog (the floating button and the empty view's button).
    void openAddDialog();

private:
    struct State
    {
        QString pdfId = QStringLiteral("test-pdf-123");
        // Owned by this page for its whole life; each opening gets a new one.
        std::shared_ptr<AnnotationState> annotations;
        QPointer<AddTestAnnotationDialog> dialog;
    };

    void buildLoadingView();
    void buildErrorView();
    void buildListView();
    void buildEmptyView();
    void refresh();
    void rebuildCards();

    void reload();
    void submitDialog(AddTestAnnotationDialog *dialog);
    void deleteAnnotation(const QString &annotationId);

    State state_;

    TopBar *topBar_;
    QToolButton *reload_;
    QStackedWidget *body_;
    QWidget *loadingView_;
    QLabel *loadingText_;
    QWidget *errorView_;
    QLabel *errorIcon_;
    QLabel *errorText_;
    QPushButton *retry_;
    QWidget *listView_;
    StatisticsCard *statistics_;
    QVBoxLayout *cardColumn_;
    QWidget *emptyView_;
    QLabel *emptyIcon_;
    QLabel *emptyText_;
    QLabel *emptyHint_;
    QPushButton *emptyAdd_;
    FloatingActionButton *fab_;
};
