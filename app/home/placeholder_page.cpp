/*
 * Builds a page from a top bar and empty space, and takes itself off the navigation stack when the
 * bar asks to go back.
 */
#include "app/home/placeholder_page.h"

#include "platform/toolkit/navigation_stack.h"
#include "platform/toolkit/top_bar.h"

#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString &title, QWidget *parent)
    : QWidget(parent), topBar_(new TopBar(this))
{
    setObjectName(QStringLiteral("placeholderPage"));
    setProperty("page", true);
    setAttribute(Qt::WA_StyledBackground);
    topBar_->setTitle(title);
    topBar_->setBackVisible(true);
    // The stack is looked up at each request, not at construction; without one the request does
    // nothing.
    connect(topBar_, &TopBar::backRequested, this, [this] {
        if (NavigationStack *stack = NavigationStack::of(this))
            stack->popPage(this);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar_);
    layout->addStretch(1);
}
