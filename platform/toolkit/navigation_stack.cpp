#include "platform/toolkit/navigation_stack.h"

#include <QApplication>
#include <QVariant>

NavigationStack::NavigationStack(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("navigationStack"));
}

void NavigationStack::push(QWidget *page, std::function<void()> onPopped)
{
    pages_.push_back({page, std::move(onPopped)});
    addWidget(page);
    setCurrentWidget(page);
    // Given before the window is active (a start from the command line), the focus is taken
    // up by the window when it becomes active.
    firstFocus(page)->setFocus(Qt::OtherFocusReason);
    Q_EMIT pageChanged(page);
}

namespace {
const char *const FirstFocusProperty = "navigationFirstFocus";
}

void NavigationStack::setFirstFocus(QWidget *page, QWidget *widget)
{
    page->setProperty(FirstFocusProperty, QVariant::fromValue(QPointer<QObject>(widget)));
}

QWidget *NavigationStack::firstFocus(QWidget *page)
{
    const auto target = page->property(FirstFocusProperty).value<QPointer<QObject>>();
    auto *widget = qobject_cast<QWidget *>(target.data());
    return widget && page->isAncestorOf(widget) ? widget : page;
}

void NavigationStack::pop()
{
    if (pages_.size() <= 1)
        return;
    Entry entry = std::move(pages_.back());
    pages_.pop_back();
    // Hiding the page that holds the focus would hand it on as if Tab had been pressed,
    // ringing some button below; the revealed page takes it plainly instead.
    QWidget *focused = QApplication::focusWidget();
    const bool hadFocus =
        entry.page && focused && (focused == entry.page || entry.page->isAncestorOf(focused));
    if (hadFocus)
        focused->clearFocus();
    if (entry.page) {
        removeWidget(entry.page);
        entry.page->hide();
        entry.page->deleteLater();
    }
    setCurrentWidget(pages_.back().page);
    if (hadFocus && pages_.back().page)
        firstFocus(pages_.back().page)->setFocus(Qt::OtherFocusReason);
    Q_EMIT pageChanged(pages_.back().page);
    if (entry.onPopped)
        entry.onPopped();
}

void NavigationStack::popPage(QWidget *page)
{
    while (pages_.size() > 1 && isShown(page))
        pop();
}

QWidget *NavigationStack::top() const
{
    return pages_.empty() ? nullptr : pages_.back().page.data();
}

bool NavigationStack::isShown(const QWidget *page) const
{
    if (!page)
        return false;
    for (const Entry &e : pages_)
        if (e.page == page)
            return true;
    return false;
}

NavigationStack *NavigationStack::of(const QWidget *widget)
{
    for (QWidget *w = const_cast<QWidget *>(widget); w; w = w->parentWidget())
        if (auto *stack = qobject_cast<NavigationStack *>(w))
            return stack;
    return nullptr;
}

bool NavigationStack::stillShown(const QPointer<QWidget> &widget)
{
    if (!widget)
        return false;
    // Walk up to the page that sits directly on a stack.
    const QWidget *child = widget;
    for (QWidget *w = widget->parentWidget(); w; child = w, w = w->parentWidget()) {
        if (auto *stack = qobject_cast<NavigationStack *>(w))
            return stack->isShown(child);
    }
    return false;
}
