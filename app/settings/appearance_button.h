#pragma once

#include <QToolButton>

// The top-bar button that shows the theme mode (icon and tooltip) and opens the
// appearance dialog. Pressing it never changes the mode itself.
class AppearanceButton : public QToolButton
{
    Q_OBJECT
public:
    enum class Updates {
        following, // refreshes on every change of the theme settings
        onRefresh, // shows the mode as of its owner's last refresh()
    };

    explicit AppearanceButton(QWidget *parent = nullptr, Updates updates = Updates::following);

    // The icon ligature shown for each mode; the dialog's toggles use the same.
    static QString iconName(int themeModeIndex);

    void refresh();

private:
    void openDialog();
};
