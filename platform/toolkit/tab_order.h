#pragma once

#include <QList>

class QWidget;

// Tab in the order of the screen: a page names its regions as they stand (for example the
// top bar, the first panel, the second, the bottom bar) and Tab passes through them in
// turn; inside a region, its widgets come in the order they stand on the screen: as its
// layouts place them (a bar or a row from its start to its end, a grid row by row), then the
// ones placed by hand, by their place.
namespace TabOrder {

// The widgets Tab reaches in `regions`, in that order (hidden ones included: they are
// passed over while hidden). A region that takes focus itself comes before its content;
// scroll bars and the insides of scroll areas are left out.
QList<QWidget *> focusable(const QList<QWidget *> &regions);
// Chains Tab through focusable(regions).
void chain(const QList<QWidget *> &regions);

} // namespace TabOrder
