#pragma once

#include <QString>

class QLabel;
class QWidget;

// Outside text (file names, strings read from a PDF) reaches the screen only through these, so
// that tags in it are shown as written and never interpreted: an <img> would load a local file,
// an <a> would make a link, and an '&' in a button would become a keyboard shortcut.
namespace PlainText {

// A label that shows its text literally, whatever is set on it later.
QLabel *label(const QString &text, QWidget *parent);
// Turns an existing label into one that shows its text literally.
void makePlain(QLabel *label);

// A tooltip that shows `text` literally: Qt guesses rich text from the text itself, so text that
// looks like markup is escaped and wrapped as our own markup, kept on its lines as written.
QString toolTip(const QString &text);
void setToolTip(QWidget *widget, const QString &text);

// Text for a button, chip, menu item or tab with every '&' kept as a character, not a mnemonic.
QString escapeMnemonic(const QString &text);

} // namespace PlainText
