#pragma once

#include "app/home/tappable_frame.h"

#include <QColor>
#include <optional>

class ElidedLabel;
class QLabel;

// The card of one document slot on the home screen. It keeps nothing of its own:
// the screen hands it the title and the chosen name on every refresh. Raised while
// its slot holds a file, flat while it is empty.
class DocumentSelectionCard : public TappableFrame
{
    Q_OBJECT
public:
    DocumentSelectionCard(const QString &icon, QColor accent, QWidget *parent = nullptr);

    // `fileName` empty: the slot is empty and the card shows the hint. `problem`: why the
    // chosen file cannot be opened, shown under its name in place of the tick.
    void setContent(const QString &title, const std::optional<QString> &fileName,
                    const QString &problem = {});

    QString title() const;
    // The chosen file name, or the hint while the slot is empty.
    QString subtitle() const;
    // Why the chosen file cannot be opened; empty when it can (or no file is chosen).
    QString problem() const;
    bool isFilled() const { return filled_; }

Q_SIGNALS:
    // Local PDF files were dropped on the card (other files are refused while dragging).
    void pdfsDropped(const QStringList &files);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString icon_;
    QColor accent_;
    bool filled_ = false;
    QLabel *tile_;
    QLabel *title_;
    ElidedLabel *subtitle_;
    QLabel *status_;
    QLabel *problem_;
};
