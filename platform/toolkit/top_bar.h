#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QToolButton;

// The bar at the top of a page: an optional back button, a title (centred in the bar,
// whichever buttons and actions show, unless the page sets its own title widget) and action
// widgets at the end. Flat: no elevation.
class TopBar : public QFrame
{
    Q_OBJECT
public:
    explicit TopBar(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // Replaces the centred title label with `widget` (for example a two-line title),
    // aligned to the start.
    void setTitleWidget(QWidget *widget);
    void setBackVisible(bool visible);
    QToolButton *backButton() const { return back_; }

    // Appends an action widget at the end of the bar; the bar takes ownership.
    void addActionWidget(QWidget *widget);
    // Deletes every action widget (pages rebuild their actions on refresh).
    void clearActions();

Q_SIGNALS:
    void backRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeTitle();
    void drawBackArrow();

    QHBoxLayout *row_;
    QToolButton *back_;
    QLabel *title_;
    QString fullTitle_; // title_ may show it cut short
    QSpacerItem *middle_;
    QWidget *titleWidget_ = nullptr;
    QWidget *actions_;
    QHBoxLayout *actionRow_;
};
