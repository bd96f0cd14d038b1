/*
 * Fills a heading, a clear button and a card with one row per past comparison, and turns clicks
 * and keys on them into signals; the history itself is not changed here. setEntries discards the
 * old rows, counts repeated name pairs, asks which files still exist and passes the result to
 * makeRow for each new row. It then wires the row, with lambdas that hold their own copy of the
 * entry. The Delete key goes through confirmRemoval and asks first, while the button on a row with
 * a missing file emits removeRequested at once. Object names tie the parts together: setEntries
 * finds the button and rows() finds the rows by them.
 */
#include "app/home/recent_comparisons_section.h"

#include "app/core/app_strings.h"
#include "app/home/tappable_frame.h"
#include "platform/toolkit/elided_label.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/question_dialog.h"
#include "platform/toolkit/text_contrast.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// QColor built from a QRgb drops the alpha byte, and name() gives "#rrggbb", so this reaches the
// badge's style sheet as "#448aff".
constexpr QRgb kBadge = 0xFF448AFF;
constexpr QRgb kMissing = 0xFFF44336;

// With the home folder /home/u, "/home/u/docs/a.pdf" gives "~/docs", "/home/u/a.pdf" gives "~",
// "/srv/a.pdf" gives "/srv" and "/home/u/work/reports/2025/a.pdf" gives "…/reports/2025".
QString shortFolder(const QString &path)
{
    // absolutePath() drops the file name and resolves a relative path against the working
    // directory; cleanPath() folds ".." and doubled slashes, which the prefix test below depends
    // on.
    QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    const QString home = QDir::homePath();
    QString prefix;
    // The added slash keeps a sibling such as /home/user2 from matching the home folder
    // /home/user.
    if (folder == home || folder.startsWith(home + QLatin1Char('/'))) {
        folder = folder.mid(home.size());
        prefix = QStringLiteral("~");
    }
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Three or more folders lose the "~" as well, so a long path looks the same inside and outside
    // the home folder.
    if (parts.size() > 2)
        return QStringLiteral("…/") + parts.mid(parts.size() - 2).join(QLatin1Char('/'));
    // Nothing is left when the file lies directly in the home folder ("~") or in the root ("/").
    if (parts.isEmpty())
        return prefix.isEmpty() ? QStringLiteral("/") : prefix;
    return (prefix.isEmpty() ? QStringLiteral("/") : prefix + QLatin1Char('/')) +
           parts.join(QLatin1Char('/'));
}

// What setEntries has found out about an entry, so that makeRow needs neither the disk nor the
// other entries.
struct RowLook
{
    bool showFolders = false;
    QString missing; // the first file that is gone; empty when both are there
};

// Builds the widgets but connects none of them; setEntries does that. The result is always a
// TappableFrame, which the casts there rely on, and it owns its child widgets.
QWidget *makeRow(const RecentComparison &entry, const RowLook &look, QWidget *parent)
{
    auto *row = new TappableFrame(parent);
    row->setObjectName(QStringLiteral("recentComparisonRow"));

    auto *badge = new QLabel(row);
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    const bool missing = !look.missing.isEmpty();
    // The radius is half of the fixed 40 pixel side, which makes the square label a circle.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;")
                             .arg(QColor(missing ? kMissing : kBadge).name()));
    badge->setPixmap(
        MaterialIcon::pixmap(missing ? QStringLiteral("report") : QStringLiteral("history"),
                             Qt::white, 22, row->devicePixelRatioF()));

    auto *title = new ElidedLabel(row);
    title->setObjectName(QStringLiteral("recentComparisonTitle"));
    title->setText(AppStrings::recentComparisonTitle(entry.name1, entry.name2));
    QFont medium = title->font();
    medium.setWeight(QFont::Medium);
    title->setFont(medium);

    auto *subtitle = new QLabel(row);
    subtitle->setObjectName(QStringLiteral("recentComparisonSubtitle"));
    // Folder names end up in this text, and a plain QLabel would guess the format and could read a
    // name containing tags as markup.
    subtitle->setTextFormat(Qt::PlainText);
    QString subtitleText = AppStrings::lastOpened(entry.date());
    if (look.showFolders)
        subtitleText += QStringLiteral(" · ") +
                        RecentComparisonsSection::shortFolders(entry.path1, entry.path2);
    subtitle->setText(subtitleText);
    // The full paths, whichever part the row shows.
    row->setToolTip(QDir::toNativeSeparators(entry.path1) + QLatin1Char('\n') +
                    QDir::toNativeSeparators(entry.path2));
    QFont small = subtitle->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    subtitle->setFont(small);
    subtitle->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(TextContrast::hintGrey(row->palette().color(QPalette::Base)).name()));

    auto *arrow = new QLabel(row);
    arrow->setPixmap(MaterialIcon::pixmap(QStringLiteral("arrow_forward_ios"),
                                          row->palette().color(QPalette::WindowText), 16,
                                          row->devicePixelRatioF()));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    if (missing) {
        auto *mark = new QLabel(row);
        mark->setObjectName(QStringLiteral("recentComparisonMissing"));
        mark->setTextFormat(Qt::PlainText);
        // The file name alone keeps the line short; the accessible description below carries the
        // whole path.
        mark->setText(AppStrings::recentFileMissing() + QStringLiteral(": ") +
                      QFileInfo(look.missing).fileName());
        mark->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(kMissing).name()));
        mark->setFont(small);
        texts->addWidget(mark);
        row->setAccessibleDescription(AppStrings::namedFileNoLongerExists(look.missing));
    }

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(16);
    layout->addWidget(badge);
    // The stretch of 1 gives the texts the spare width and pushes the arrow or the button to the
    // right edge.
    layout->addLayout(texts, 1);
    if (missing) {
        auto *remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("removeRecentComparisonButton"));
        remove->setAutoRaise(true);
        remove->setIcon(MaterialIcon::icon(QStringLiteral("delete"), QColor(kMissing)));
        remove->setToolTip(AppStrings::removeRecentEntry());
        remove->setAccessibleName(AppStrings::removeRecentEntry());
        layout->addWidget(remove);
        // The arrow is already a child of the row but in no layout, so if it were kept it would be
        // drawn at the row's top left corner.
        delete arrow; // nothing to open
    } else {
        layout->addWidget(arrow);
    }
    return row;
}

} // namespace

// list_ takes card_ as its parent, so card_ has to stay declared before list_ in the class. The
// heading and the button have no text until the first setEntries call.
RecentComparisonsSection::RecentComparisonsSection(QWidget *parent)
    : QWidget(parent), heading_(new QLabel(this)), clear_(new QPushButton(this)),
      card_(new QFrame(this)), list_(new QVBoxLayout(card_))
{
    heading_->setProperty("textStyle", QStringLiteral("title"));
    heading_->setTextFormat(Qt::PlainText);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    clear_->setObjectName(QStringLiteral("clearHistoryButton"));
    clear_->setProperty("variant", QStringLiteral("text"));
    connect(clear_, &QPushButton::clicked, this, &RecentComparisonsSection::clearRequested);

    card_->setObjectName(QStringLiteral("recentComparisonsCard"));
    card_->setProperty("card", true);
    list_->setContentsMargins(0, 4, 0, 4);
    list_->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->addWidget(heading_, 1);
    header->addWidget(clear_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(header);
    column->addWidget(card_);
}

// The shortened forms are compared, not the paths: two files in folders that both shorten to
// "…/reports/2025" show it once. The row's tooltip tells them apart.
QString RecentComparisonsSection::shortFolders(const QString &first, const QString &second)
{
    const QString a = shortFolder(first);
    const QString b = shortFolder(second);
    return a == b ? a : a + QStringLiteral(" – ") + b;
}

void RecentComparisonsSection::setEntries(const QList<RecentComparison> &entries,
                                          const std::function<bool(const QString &)> &exists)
{
    // Names that more than one row shows.
    QHash<QString, int> titles;
    // The line break keeps pairs apart that would run together, such as "ab" + "c" and "a" + "bc".
    // Order counts too: the same two names swaped round are another title.
    for (const RecentComparison &entry : entries)
        ++titles[entry.name1 + QLatin1Char('\n') + entry.name2];
    heading_->setText(AppStrings::recentComparisonsHeading());
    clear_->setText(AppStrings::clearHistory());

    // takeAt() hands over the layout item but not its widget, so both are disposed of. The widget
    // goes through deleteLater() because a signal from that very row may have led to this call,
    // and it is hidden first because it lives on until the event loop runs.
    while (QLayoutItem *item = list_->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Dividers go between rows only, so three entries put five widgets into the list.
        if (i > 0) {
            auto *divider = new QFrame(card_);
            divider->setFrameShape(QFrame::HLine);
            divider->setProperty("divider", true);
            divider->setFixedHeight(1);
            list_->addWidget(divider);
        }
        const RecentComparison &entry = entries.at(i);
        RowLook look;
        look.showFolders = titles.value(entry.name1 + QLatin1Char('\n') + entry.name2) > 1;
        // Without a callback no row is marked as missing; calling an empty std::function would
        // throw.
        if (exists) {
            // The first path is tested first and ends the search, so when both files are gone the
            // row names the first one.
            if (!exists(entry.path1))
                look.missing = entry.path1;
            else if (!exists(entry.path2))
                look.missing = entry.path2;
        }
        QWidget *row = makeRow(entry, look, card_);
        // The entry is captured by value, since the reference points into the caller's list, which
        // may be gone by the time of the tap.
        connect(static_cast<TappableFrame *>(row), &TappableFrame::tapped, this,
                [this, entry] { Q_EMIT entryTapped(entry); });
        // Delete on a focused row asks first, naming the comparison.
        connect(static_cast<TappableFrame *>(row), &TappableFrame::deletePressed, this,
                [this, entry] { confirmRemoval(entry); });
        // The button exists just on rows with a missing file; for the others findChild() returns
        // null and nothing is connected.
        if (auto *remove =
                row->findChild<QToolButton *>(QStringLiteral("removeRecentComparisonButton")))
            connect(remove, &QToolButton::clicked, this,
                    [this, entry] { Q_EMIT removeRequested(entry); });
        list_->addWidget(row);
    }
}

// Emits nothing itself: the removal signal comes from the button callback, if that button is
// chosen.
void RecentComparisonsSection::confirmRemoval(const RecentComparison &entry)
{
    const QString comparison = AppStrings::recentComparisonTitle(entry.name1, entry.name2);
    auto *question = new QuestionDialog(
        this, QStringLiteral("removeRecentComparisonDialog"), AppStrings::removeRecentEntry(),
        AppStrings::removeRecentQuestion(comparison), AppStrings::cancel());
    // The callback can run after the section is destroyed, in which case the QPointer is null and
    // nothing happens. The entry is copied because the rows may be rebuilt while the question is
    // open.
    question->addButton(
        QStringLiteral("removeButton"), AppStrings::removeRecentEntry(),
        [self = QPointer<RecentComparisonsSection>(this), entry] {
            if (self)
                Q_EMIT self->removeRequested(entry);
        },
        true);
    question->ask();
}

// Dividers share the layout, so the rows are picked out by object name. Old rows waiting for
// deletion have already left the layout and do not appear.
QList<QWidget *> RecentComparisonsSection::rows() const
{
    QList<QWidget *> result;
    for (int i = 0; i < list_->count(); ++i)
        if (QWidget *w = list_->itemAt(i)->widget();
            w && w->objectName() == QLatin1String("recentComparisonRow"))
            result.append(w);
    return result;
}
