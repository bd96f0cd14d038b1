/*
 * Makes labels with a bold copy of their own font; the overload with text builds on the other, so
 * plain format is set before the text.
 */
#include "platform/toolkit/text_styles.h"

#include <QLabel>

QLabel *makeBoldLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel *makeBoldLabel(const QString &text, QWidget *parent)
{
    QLabel *label = makeBoldLabel(parent);
    label->setText(text);
    return label;
}
