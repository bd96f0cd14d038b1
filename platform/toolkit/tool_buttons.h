#pragma once

class QString;
class QToolButton;
class QWidget;

// The icon buttons of the top bars and panels: 24 px icons, raised only under the pointer.
QToolButton *makeIconButton(QWidget *parent, const QString &objectName);
// A round 40 px button for paging: filled with the highlight colour (greyed when disabled), or
// outlined.
QToolButton *makeRoundButton(QWidget *parent, const QString &objectName, bool filled = true);
