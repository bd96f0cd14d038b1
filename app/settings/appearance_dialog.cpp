/*
 * Builds a pop-up card with three mode toggles, wrapping palette chips and a Close button, all
 * showing the state of the shared theme settings. The constructor creates the widgets without text
 * or selection, and refresh() fills in both. A click passes an index to chooseMode() or
 * chooseChip(), which then calls refresh(), so the checked states are read back from the settings
 * and not left as the click set them. Size and position are worked out when the dialog is shown.
 */
#include "app/settings/appearance_dialog.h"

#include "app/core/app_strings.h"
#include "app/settings/appearance_button.h"
#include "app/settings/theme_settings.h"
#include "platform/toolkit/chip_wrap_layout.h"
#include "platform/toolkit/choice_chip.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/text_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString chipText(VisualTheme theme)
{
    switch (theme) {
    case VisualTheme::blue:
        return AppStrings::visualThemeBlue();
    case VisualTheme::ocean:
        return AppStrings::visualThemeOcean();
    case VisualTheme::pastel:
        return AppStrings::visualThemePastel();
    case VisualTheme::forest:
        return AppStrings::visualThemeForest();
    case VisualTheme::sunset:
        return AppStrings::visualThemeSunset();
    }
    return {};
}

} // namespace

// `theme` must not be null: the constructor connects to it and refresh() reads it at once. The
// button's openDialog() returns early when it has none.
AppearanceDialog::AppearanceDialog(std::shared_ptr<ThemeSettings> theme, QWidget *parent)
    : MaterialDialog(parent, QStringLiteral("appearanceDialog"),
                     AppStrings::appearanceDialogTitle()),
      theme_(std::move(theme)), modeHeading_(nullptr), visualHeading_(nullptr),
      close_(addButton(QStringLiteral("appearanceCloseButton"), QString()))
{
    // A pop-up window closes on any click outside it, as the dialog should; it is not modal.
    setModal(false);
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_StyledBackground);
    setProperty("card", true);
    setFrame(QMargins(24, 24, 24, 16), 16);
    heading()->setObjectName(QStringLiteral("appearanceDialogTitle"));

    QVBoxLayout *column = scrollingBody();
    QWidget *content = column->parentWidget();
    modeHeading_ = makeBoldLabel(content);
    column->addWidget(modeHeading_);
    auto *modeRow = new QHBoxLayout;
    modeRow->setSpacing(0);
    static const char *const positions[] = {"first", "", "last"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QToolButton(content);
        button->setObjectName(QStringLiteral("themeModeButton%1").arg(i));
        button->setProperty("segment", true);
        // The middle toggle has an empty entry and so gets no segmentPosition property.
        if (*positions[i])
            button->setProperty("segmentPosition", QString::fromLatin1(positions[i]));
        button->setCheckable(true);
        button->setIconSize(QSize(20, 20));
        button->setMinimumSize(56, 40);
        // The position in the row doubles as the ThemeMode value: refresh() compares it with the
        // stored mode and chooseMode() casts it back, so the toggles must be created in enum
        // order.
        connect(button, &QToolButton::clicked, this, [this, i] { chooseMode(i); });
        modeButtons_.append(button);
        modeRow->addWidget(button);
    }
    modeRow->addStretch(1);
    column->addLayout(modeRow);

    column->addSpacing(8);
    visualHeading_ = makeBoldLabel(content);
    column->addWidget(visualHeading_);
    auto *chipArea = new QWidget(content);
    auto *chipLayout = new ChipWrapLayout(chipArea, 8);
    // refresh() takes a chip's place in chips_ as its palette index, so kVisualThemes must run in
    // the order of visualThemeIndex().
    for (VisualTheme theme : kVisualThemes) {
        auto *chip = new ChoiceChip(chipArea);
        chip->setObjectName(QStringLiteral("visualThemeChip_") + visualThemeName(theme));
        const int index = visualThemeIndex(theme);
        connect(chip, &QPushButton::clicked, this,
                [this, index](bool checked) { chooseChip(index, checked); });
        chips_.append(chip);
        chipLayout->addWidget(chip);
    }
    column->addWidget(chipArea);
    column->addStretch(1);

    // Close was made first: the focus starts there, and Enter closes.
    setDefaultButton(close_);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    connect(theme_.get(), &ThemeSettings::changed, this, &AppearanceDialog::refresh);
    refresh();
}

void AppearanceDialog::refresh()
{
    const auto &settings = theme_;
    setTitle(AppStrings::appearanceDialogTitle());
    modeHeading_->setText(AppStrings::themeModeHeading());
    visualHeading_->setText(AppStrings::visualThemeHeading());
    close_->setText(AppStrings::close());

    // The toggle tooltips read the same in every language.
    const QString tips[] = {AppStrings::themeModeSystemTooltip(),
                            AppStrings::themeModeLightTooltip(),
                            AppStrings::themeModeDarkTooltip()};
    const QColor iconColour = palette().color(QPalette::WindowText);
    // No button group makes the toggles exclusive; this comparison does. With dark stored, toggle
    // 2 is checked and 0 and 1 are unchecked. setChecked() does not emit clicked, so chooseMode()
    // is not called again from here.
    for (int i = 0; i < modeButtons_.size(); ++i) {
        QToolButton *button = modeButtons_.at(i);
        button->setToolTip(tips[i]);
        button->setIcon(MaterialIcon::icon(AppearanceButton::iconName(i), iconColour));
        button->setChecked(int(settings->themeMode()) == i);
    }
    for (int i = 0; i < chips_.size(); ++i) {
        chips_.at(i)->setText(chipText(VisualTheme(i)));
        chips_.at(i)->setChecked(visualThemeIndex(settings->visualTheme()) == i);
    }
}

void AppearanceDialog::chooseMode(int index)
{
    theme_->setThemeMode(ThemeMode(index));
    // The toggle flipped itself; what is shown selected comes from the settings.
    refresh();
}

void AppearanceDialog::chooseChip(int index, bool checked)
{
    // Pressing the selected chip reports a deselection, which changes nothing.
    if (checked)
        theme_->setVisualTheme(VisualTheme(index));
    // The click has already unchecked a selected chip, so this checks it again.
    refresh();
}

void AppearanceDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred over the window that opened it, and never taller than that window,
    // so the content scrolls when the window is small.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = owner ? owner->geometry() : screen()->availableGeometry();
    QSize size = sizeHint().expandedTo(QSize(360, 0));
    // The lower limits win over the window's size. A 1000 by 700 window allows 952 by 652, so a
    // hint of 300 by 500 becomes 360 by 500. A 300 by 220 window would leave 252 by 172, so the
    // limit there is 280 by 200.
    size = size.boundedTo(QSize(qMax(280, area.width() - 48), qMax(200, area.height() - 48)));
    resize(size);
    // A pop-up is a window of its own, so move() takes screen coordinates, which is what the
    // geometry of a top-level owner gives.
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}
