#pragma once

#include "app/home/recent_comparison.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The history section of the home screen: a heading with "Clear History" and a
// card of one row per entry. Rows are rebuilt from the entries on every refresh.
class RecentComparisonsSection : public QWidget
{
    Q_OBJECT
public:
    explicit RecentComparisonsSection(QWidget *parent = nullptr);

    void setEntries(const QList<RecentComparison> &entries);

    QPushButton *clearButton() const { return clear_; }
    // The rows in order (each a TappableFrame named "recentComparisonRow").
    QList<QWidget *> rows() const;

Q_SIGNALS:
    void clearRequested();
    void entryTapped(const RecentComparison &entry);

private:
    QLabel *heading_;
    QPushButton *clear_;
    QWidget *card_;
    QVBoxLayout *list_;
};
