#pragma once

#include "platform/toolkit/material_dialog.h"

#include <QList>
#include <memory>

class QLabel;
class QPushButton;
class QToolButton;
class ThemeSettings;

// The dialog that chooses the theme mode (three joined toggles) and the colour
// palette (one chip per palette). It holds nothing of its own: what it shows
// selected always comes from the theme settings, and it stays open after a choice.
// A click outside it closes it, like Close.
class AppearanceDialog : public MaterialDialog
{
    Q_OBJECT
public:
    explicit AppearanceDialog(std::shared_ptr<ThemeSettings> theme, QWidget *parent = nullptr);

    // In the order system, light, dark.
    const QList<QToolButton *> &modeButtons() const { return modeButtons_; }
    // In the order of the palettes.
    const QList<QPushButton *> &chips() const { return chips_; }
    QPushButton *closeButton() const { return close_; }

    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chooseMode(int index);
    void chooseChip(int index, bool checked);

    std::shared_ptr<ThemeSettings> theme_;
    QLabel *modeHeading_;
    QLabel *visualHeading_;
    QList<QToolButton *> modeButtons_;
    QList<QPushButton *> chips_;
    QPushButton *close_;
};
