#pragma once

#include <QWidget>

class TopBar;

// A page with only a top bar (back button and title), standing in for a page that
// is not built yet.
class PlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString &title, QWidget *parent = nullptr);

    TopBar *topBar() const { return topBar_; }

private:
    TopBar *topBar_;
};
