#pragma once

#include "app/home/recent_comparison.h"

#include <QList>
#include <QWidget>

#include <functional>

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

    // `exists` tells whether a file is still there: a row whose file is gone is marked and
    // offers its removal. Rows whose names repeat show their folders.
    void setEntries(const QList<RecentComparison> &entries,
                    const std::function<bool(const QString &path)> &exists = {});

    // The folders of `first` and `second`, shortened: "~" for the home folder, and only the
    // last two folders of a longer path ("…/reports/2025").
    static QString shortFolders(const QString &first, const QString &second);

    QPushButton *clearButton() const { return clear_; }
    // The rows in order (each a TappableFrame named "recentComparisonRow").
    QList<QWidget *> rows() const;

Q_SIGNALS:
    void clearRequested();
    void entryTapped(const RecentComparison &entry);
    void removeRequested(const RecentComparison &entry);

private:
    // Asks whether to take `entry` out of the history; removeRequested on yes.
    void confirmRemoval(const RecentComparison &entry);

    QLabel *heading_;
    QPushButton *clear_;
    QWidget *card_;
    QVBoxLayout *list_;
};
