#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// What assistive technology hears of the application's widgets, in one place: a button
// drawn as an icon alone takes its tooltip's text as its name (and follows it when the text
// changes with the language or the state), and a plain widget drawn by hand (a strip, a
// divider, a card) can be given a role, and a value for those that stand for one. Whatever is
// read by a text it shows (a label, a combo box's entry, a window's title, a button's text,
// a field's label) is read without the emoji in that text, which stays on the screen.
namespace Accessibility {

// Starts the application-wide handling; once is enough.
void install();

// Gives `widget`, a plain widget drawn by hand, the role `role`. Call before the widget is
// first shown.
void setRole(QWidget *widget, QAccessible::Role role);
// The value a widget with a slider's role stands for, within its range.
void setValue(QWidget *widget, double value, double minimum, double maximum);

// `text` without emoji and pictographs (flags, symbols), for names read aloud.
QString withoutEmoji(const QString &text);

} // namespace Accessibility
