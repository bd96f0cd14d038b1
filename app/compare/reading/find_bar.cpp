/*
 * Runs one query against several PDF viewers and shows the combined hit counts. Typing restarts a
 * timer whose timeout calls search(), which hands the text and options to the FindController of
 * each target. A finder's change signal then paints the tints into its viewer and calls refresh()
 * to update the count and the step buttons. Viewers are added with addViewer(), and searches run
 * only while the bar is not hidden.
 */
#include "app/compare/reading/find_bar.h"

#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/settings/locale_settings.h"
#include "app/settings/settings_scope.h"
#include "platform/pdfviewer/find_controller.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/plain_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int TypingDelayMilliseconds = 250;
// Names the tint layer that addViewer() fills and close() removes; both must use the same name or
// the tints would stay.
const QString FindLayer = QStringLiteral("find");

QToolButton *barButton(QWidget *parent, const QString &objectName)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIconSize(QSize(20, 20));
    return button;
}

// Turkish readers keep the dotted and dotless i apart; everyone else reads them as one i.
bool turkishInterface()
{
    return AppStrings::isBound() && AppStrings::current()->languageCode() == QLatin1String("tr");
}

} // namespace

FindBar::FindBar(const SettingsScope &settings, QWidget *parent)
    : QWidget(parent), field_(new QLineEdit(this)), matchCase_(barButton(this, "findMatchCase")),
      previous_(barButton(this, "findPrevious")), next_(barButton(this, "findNext")),
      close_(barButton(this, "findClose")), count_(new QLabel(this)), typing_(new QTimer(this))
{
    setObjectName(QStringLiteral("findBar"));
    field_->setObjectName(QStringLiteral("findField"));
    field_->setClearButtonEnabled(true);
    field_->setMinimumWidth(220);
    field_->installEventFilter(this);
    count_->setObjectName(QStringLiteral("findCount"));
    PlainText::makePlain(count_); // "name: 3 of 10" holds the file name
    matchCase_->setCheckable(true);
    matchCase_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    typing_->setSingleShot(true);
    typing_->setInterval(TypingDelayMilliseconds);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 8, 4);
    row->setSpacing(4);
    row->addWidget(field_);
    row->addWidget(matchCase_);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addWidget(count_, 1);
    row->addWidget(close_);

    // Each edit starts the timer again, so a search runs only after a pause in typing.
    connect(field_, &QLineEdit::textChanged, typing_, qOverload<>(&QTimer::start));
    connect(typing_, &QTimer::timeout, this, &FindBar::search);
    connect(matchCase_, &QToolButton::toggled, this, &FindBar::search);
    connect(previous_, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(next_, &QToolButton::clicked, this, &FindBar::findNext);
    connect(close_, &QToolButton::clicked, this, &FindBar::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape closes the bar only while the focus is inside it, which leaves the key to other
    // widgets elsewhere in the window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &FindBar::close);

    // A language change alters both the i rule of the search and the texts of the bar, so both are
    // renewed.
    settings.subscribeLocale(this, [this] {
        search();
        refresh();
    });
    hide();
    refresh();
}

FindBar::~FindBar() = default;

// The finder belongs to the bar and may outlive the viewer, so both the target and the lambda hold
// the viewer in a QPointer and check it before use. Targets keep the order in which they were
// added, which is also the index for finder().
void FindBar::addViewer(PdfViewer *viewer, const QString &title)
{
    auto *finder = new FindController(viewer->controller(), this);
    targets_.append({viewer, finder, title});
    connect(finder, &FindController::changed, this,
            [this, viewer = QPointer<PdfViewer>(viewer), finder] {
                if (viewer)
                    viewer->setTints(FindLayer, finder->tints(hitColor(), currentHitColor()));
                refresh();
            });
}

void FindBar::installShortcut(QWidget *screen)
{
    // Anywhere in the window while the screen is shown (a hidden screen's shortcut is off), so
    // it works before anything inside the screen has the focus.
    auto *shortcut = new QShortcut(QKeySequence::Find, screen);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &FindBar::open);
}

void FindBar::setTypingDelay(int milliseconds)
{
    typing_->setInterval(milliseconds);
}

FindController *FindBar::finder(int index) const
{
    return index >= 0 && index < targets_.size() ? targets_[index].finder : nullptr;
}

QColor FindBar::hitColor()
{
    return QColor(255, 193, 7, 110);
}

QColor FindBar::currentHitColor()
{
    return QColor(255, 87, 34, 150);
}

void FindBar::open()
{
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
    // A query kept from before is searched again (the document may have changed meanwhile).
    search();
}

// The timer is stopped first so that no pending search starts after closing. Each finder is
// cleared before its tint layer, because a change reported by the finder writes that layer again.
// The focus goes to each remaining viewer in turn and so ends at the last one. The query stays in
// the field for the next open().
void FindBar::close()
{
    typing_->stop();
    for (const Target &t : std::as_const(targets_)) {
        t.finder->clear();
        if (t.viewer) {
            t.viewer->clearTints(FindLayer);
            t.viewer->setFocus(Qt::OtherFocusReason);
        }
    }
    hide();
}

// Stopping the timer drops a pending timeout when the search was started another way, such as by
// the match case button, so the same text isn't searched twice.
void FindBar::search()
{
    typing_->stop();
    // A closed bar must not search, for instance when the language changes; open() therefore calls
    // show() before search().
    if (isHidden())
        return;
    const tandrel::pdf::FindOptions options{matchCase_->isChecked(), turkishInterface()};
    for (const Target &t : std::as_const(targets_))
        t.finder->find(field_->text(), options);
}

void FindBar::findNext()
{
    // Text typed within the delay has not been searched yet. Searching it now makes the step apply
    // to the new query; without a pending edit the search is not restarted and the current hit is
    // kept.
    if (typing_->isActive())
        search();
    for (const Target &t : std::as_const(targets_))
        t.finder->next();
}

void FindBar::findPrevious()
{
    if (typing_->isActive())
        search();
    for (const Target &t : std::as_const(targets_))
        t.finder->previous();
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true consumes
        // the key, so neither the field nor a parent widget handles it as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Combines hits, progress and failure into one text. A blank query gives an empty string, which
// countText() skips. While searching, the percentage stands alone until there is a hit; "no
// results" appears only once the search has ended. A failure wraps whatever text came out.
QString FindBar::countOf(const Target &target) const
{
    const FindController *f = target.finder;
    if (f->query().trimmed().isEmpty())
        return {};
    // At least 1, so that a page count of 0 doesn't divide by zero. With 30 of 40 pages searched
    // the result is 75.
    const int pages = std::max(1, f->pageCount());
    const int percent = f->pagesSearched() * 100 / pages;
    QString count;
    if (f->hitCount() > 0)
        count = AppStrings::findCount(std::max(f->currentIndex(), 0) + 1, f->hitCount());
    if (f->isSearching())
        count = count.isEmpty() ? AppStrings::findSearching(percent)
                                : AppStrings::findProgress(count, percent);
    else if (count.isEmpty())
        count = AppStrings::findNoResults();
    if (f->failed())
        count = AppStrings::findFailed(count);
    return count;
}

QString FindBar::countText() const
{
    QStringList lines;
    for (const Target &t : targets_) {
        const QString count = countOf(t);
        if (count.isEmpty())
            continue;
        // The title is added only when there are several targets, even if just one of them has a
        // count to show.
        lines << (targets_.size() > 1 ? AppStrings::findPanelCount(t.title, count) : count);
    }
    return lines.join(QStringLiteral("   "));
}

void FindBar::refresh()
{
    const QColor iconColor = palette().color(QPalette::WindowText);
    field_->setPlaceholderText(AppStrings::findPlaceholder());
    matchCase_->setText(AppStrings::findMatchCaseButton());
    matchCase_->setToolTip(AppStrings::findMatchCase());
    matchCase_->setAccessibleName(AppStrings::findMatchCase());
    previous_->setToolTip(AppStrings::findPrevious());
    previous_->setIcon(MaterialIcon::icon(QStringLiteral("keyboard_arrow_up"), iconColor));
    next_->setToolTip(AppStrings::findNext());
    next_->setIcon(MaterialIcon::icon(QStringLiteral("keyboard_arrow_down"), iconColor));
    close_->setToolTip(AppStrings::findClose());
    close_->setIcon(MaterialIcon::icon(QStringLiteral("close"), iconColor));
    // One viewer with hits is enough to enable both step buttons.
    bool any = false;
    for (const Target &t : std::as_const(targets_))
        any = any || t.finder->hitCount() > 0;
    previous_->setEnabled(any);
    next_->setEnabled(any);
    count_->setText(countText());
}
