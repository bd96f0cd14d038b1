#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <functional>
#include <vector>

// The stack of pages of the main window. The bottom page stays for the whole run;
// every other page is pushed on top of it and deleted when popped.
class NavigationStack : public QStackedWidget
{
    Q_OBJECT
public:
    explicit NavigationStack(QWidget *parent = nullptr);

    // Shows `page` on top and gives it the focus (its first-focus widget when it named one),
    // so its keys work at once whether the user or the command line opened it; `onPopped`
    // runs after the page was removed again.
    void push(QWidget *page, std::function<void()> onPopped = {});
    // The widget inside `page` that takes the focus when the page is shown.
    static void setFirstFocus(QWidget *page, QWidget *widget);
    static QWidget *firstFocus(QWidget *page);
    // Removes the top page (never the bottom one) and schedules its deletion.
    void pop();
    // Pops every page above `page`, then `page` itself.
    void popPage(QWidget *page);

    QWidget *top() const;
    int depth() const { return int(pages_.size()); }
    // True while `page` is on the stack: continuations after an asynchronous step
    // check this before they touch the page or show a message.
    bool isShown(const QWidget *page) const;

    // The stack that holds `widget` (or one of its ancestors), if any.
    static NavigationStack *of(const QWidget *widget);
    // True when `widget` is alive and its page is still on its stack.
    static bool stillShown(const QPointer<QWidget> &widget);

Q_SIGNALS:
    void pageChanged(QWidget *top);

private:
    struct Entry
    {
        QPointer<QWidget> page;
        std::function<void()> onPopped;
    };
    std::vector<Entry> pages_;
};
