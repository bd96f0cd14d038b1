#pragma once

#include <QToolButton>
#include <memory>

class ThemeSettings;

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

    // Without `theme` (a test's page without settings) it shows the system mode and opens
    // nothing.
    explicit AppearanceButton(std::shared_ptr<ThemeSettings> theme, QWidget *parent = nullptr,
                              Updates updates = Updates::following);

    // The icon ligature shown for each mode; the dialog's toggles use the same.
    static QString iconName(int themeModeIndex);

    void refresh();

private:
    void openDialog();

    std::shared_ptr<ThemeSettings> theme_;
};
