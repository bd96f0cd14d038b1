#pragma once

class QLabel;
class QWidget;

// A plain-text label in the bold weight, for headings inside cards and dialogs.
QLabel *makeBoldLabel(QWidget *parent);
