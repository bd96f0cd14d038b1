/*
 * Labels are made literal by switching their text format, which holds for later texts too;
 * tooltips and mnemonics go through the string itself, escaped here.
 */
#include "platform/toolkit/plain_text.h"

#include <QLabel>
#include <QTextDocument>

namespace PlainText {

QLabel *label(const QString &text, QWidget *parent)
{
    auto *shown = new QLabel(parent);
    makePlain(shown);
    shown->setText(text);
    return shown;
}

void makePlain(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
}

QString toolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

void setToolTip(QWidget *widget, const QString &text)
{
    widget->setToolTip(toolTip(text));
}

QString escapeMnemonic(const QString &text)
{
    QString escaped = text;
    // Qt draws a doubled ampersand as one, so "R&D" becomes "R&&D"; escaping the same text twice
    // would show two.
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}

} // namespace PlainText
