#include "app/settings/language_menu.h"

#include "app/core/app_strings.h"
#include "app/settings/locale_settings.h"
#include "app/settings/settings_log.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

namespace {

struct Entry
{
    const char *code;
    const char *flag;
    QString (*name)();
};

const Entry kEntries[] = {
    {"en", "\U0001F1EC\U0001F1E7", &AppStrings::languageEnglish},
    {"tr", "\U0001F1F9\U0001F1F7", &AppStrings::languageTurkish},
    {"de", "\U0001F1E9\U0001F1EA", &AppStrings::languageGerman},
};

} // namespace

LanguageMenu::LanguageMenu(std::shared_ptr<LocaleSettings> locale, QWidget *parent)
    : QComboBox(parent), locale_(std::move(locale))
{
    setFrame(false);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const Entry &entry : kEntries)
        addItem(QString(), QString::fromLatin1(entry.code));
    // `activated` comes only from the user, never from refresh().
    connect(this, &QComboBox::activated, this, &LanguageMenu::choose);
    connect(locale_.get(), &LocaleSettings::changed, this, &LanguageMenu::refresh);
    refresh();
}

QStringList LanguageMenu::codes()
{
    QStringList result;
    for (const Entry &entry : kEntries)
        result.append(QString::fromLatin1(entry.code));
    return result;
}

void LanguageMenu::refresh()
{
    const QSignalBlocker blocker(this);
    // Names read aloud leave the flags out (the open list's entries read this role).
    for (int i = 0; i < count(); ++i) {
        setItemText(i, QString::fromUtf8(kEntries[i].flag) + QLatin1Char(' ') + kEntries[i].name());
        setItemData(i, kEntries[i].name(), Qt::AccessibleTextRole);
    }
    // With no saved choice the interface speaks the system's language, and the menu says so.
    // A stored code that is none of the three selects no entry.
    const QString inUse =
        AppStrings::isBound() ? AppStrings::current()->languageCode() : QStringLiteral("en");
    const QString held = locale_->locale().value_or(inUse);
    setCurrentIndex(findData(held));
}

int LanguageMenu::missingWidth(QSize size) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(0, 0), size);
    const int room =
        style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
            .width();
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = qMax(widest, fontMetrics().horizontalAdvance(itemText(i)));
    return qMax(0, widest - room);
}

QSize LanguageMenu::sizeHint() const
{
    const QSize hint = QComboBox::sizeHint();
    return hint + QSize(missingWidth(hint), 0);
}

QSize LanguageMenu::minimumSizeHint() const
{
    const QSize hint = QComboBox::minimumSizeHint();
    return hint + QSize(missingWidth(hint), 0);
}

void LanguageMenu::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        // A new theme re-polishes the menu in several steps, and the width the combo box
        // measures in between would stay: measure again once the new look is complete.
        QTimer::singleShot(0, this, &LanguageMenu::remeasure);
        break;
    default:
        break;
    }
}

void LanguageMenu::remeasure()
{
    // Changing the policy is the one way to make QComboBox forget the width it measured.
    const QSignalBlocker blocker(this);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    updateGeometry();
}

void LanguageMenu::choose(int index)
{
    const QString code = itemData(index).toString();
    // Until the choice is saved and adopted the menu keeps showing the held language;
    // a failed save leaves it there.
    refresh();
    if (code.isEmpty())
        return;
    qCDebug(lcSettings).noquote() << "Language chosen:" << code;
    locale_->setLocale(code);
}
