#pragma once

class QLabel;
class QString;
class QWidget;

// A plain-text label in the bold weight, for headings inside cards and dialogs.
QLabel *makeBoldLabel(QWidget *parent);
QLabel *makeBoldLabel(const QString &text, QWidget *parent);
