/*
 * Applies the language and theme settings to the whole application and shows the home page on a
 * NavigationStack. The constructor subscribes to both settings, rebuilds each once and only then
 * asks for the home page, which therefore starts with its strings and colours in place. Later
 * changes arrive through the settings' signals: one path replaces the bound strings and Qt's own
 * translator, the other picks light or dark and sets the application's palette and style sheet.
 */
#include "app/shell/app_root.h"

#include "app/core/app_strings.h"
#include "app/home/home_screen.h"
#include "app/shell/service_registry.h"
#include "app/shell/shell_pages.h"
#include "platform/toolkit/navigation_stack.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QTranslator>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCore, "tandrel.core")

namespace {

// The palette the desktop gave the application before we set ours.
QPalette &desktopPalette()
{
    // The static is filled by the first call only, so that call has to come before any setPalette;
    // a later one would record the application's own colours as the desktop's.
    static QPalette palette = QGuiApplication::palette();
    return palette;
}

} // namespace

AppRoot::AppRoot(ServiceRegistry &registry, QWidget *parent)
    : QWidget(parent), pages_(std::make_unique<ShellPages>(registry)),
      stack_(new NavigationStack(this))
{
    setObjectName(QStringLiteral("appRoot"));
    desktopPalette(); // remember it before the first theme replaces it
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    // These connections come before any page subscribes, so the language and the
    // theme are rebound before a page refreshes for the same change.
    const SettingsScope settings = pages_->settings();
    settings.subscribeLocale(this, [this] { rebuildLanguage(); });
    settings.subscribeTheme(this, [this] { rebuildTheme(true); });
    rebuildLanguage();
    // The first theme is applied without a fade, as there is no earlier look to fade from.
    rebuildTheme(false);

    home_ = pages_->home();
    stack_->push(home_);
}

void AppRoot::openFiles(const QStringList &arguments)
{
    // home_ is a QPointer and reads as null once the page has been deleted.
    if (home_ && !arguments.isEmpty())
        home_->openFiles(arguments);
}

// Left to the base class, the child stack_ would be deleted only after the members, pages_ among
// them, were gone.
AppRoot::~AppRoot()
{
    // The pages go before what builds them.
    delete stack_;
}

std::shared_ptr<PreferencesStore> AppRoot::preferences() const
{
    return pages_->homeServices().preferences;
}

QString AppRoot::resolveLanguage(const std::optional<QString> &stored,
                                 const QStringList &systemLanguages)
{
    // A stored choice replaces the system's list entirely: stored "fr" with a system list of
    // "de-DE" ends at the fallback, not at "de".
    const QStringList candidates = stored ? QStringList{*stored} : systemLanguages;
    const QStringList supported = AppLocalizations::supportedLanguageCodes();
    for (const QString &candidate : candidates) {
        // "de_AT" and "DE-at" both become "de" before the lookup.
        const QString code =
            candidate.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0).toLower();
        if (supported.contains(code))
            return code;
    }
    return supported.first();
}

bool AppRoot::systemPrefersDark()
{
    // A value such as "Adwaita:dark" decides at once; an unset variable gives an empty array and
    // falls through to the palette.
    const QByteArray gtkTheme = qgetenv("GTK_THEME");
    if (gtkTheme.endsWith(":dark"))
        return true;
    const QPalette &palette = desktopPalette();
    // Dark means the background is darker than its text: lightness 40 against 230 is dark, and
    // equal values count as light.
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

QString AppRoot::title() const
{
    return AppStrings::appTitle();
}

void AppRoot::rebuildLanguage()
{
    const QString language =
        resolveLanguage(pages_->settings().locale()->locale(), QLocale::system().uiLanguages());
    language_ = language;
    // Bound before titleChanged is emitted below, since the title is read from these strings.
    AppStrings::init(AppLocalizations::load(language));

    // Standard controls (dialog buttons, text menus) follow the same language.
    if (toolkitTranslator_) {
        // The old translator goes even if the next load fails; otherwise standard controls would
        // stay in the previous language.
        QCoreApplication::removeTranslator(toolkitTranslator_);
        delete toolkitTranslator_;
        toolkitTranslator_ = nullptr;
    }
    auto *translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_") + language,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        toolkitTranslator_ = translator;
    } else {
        // toolkitTranslator_ stays null here, and the standard controls show Qt's untranslated
        // texts.
        delete translator;
    }
    qCDebug(lcCore) << "interface language" << language;
    Q_EMIT titleChanged(AppStrings::appTitle());
}

void AppRoot::rebuildTheme(bool animate)
{
    const auto settings = pages_->settings().theme();
    bool dark = false;
    switch (settings->themeMode()) {
    case ThemeMode::system:
        dark = systemPrefersDark();
        break;
    case ThemeMode::light:
        dark = false;
        break;
    case ThemeMode::dark:
        dark = true;
        break;
    }
    // Has to run before applyTheme, because the snapshot is taken from the pixels of the old look.
    if (animate && themeApplied_ && isVisible())
        crossFade();
    dark_ = dark;
    applyTheme(dark ? settings->darkTheme() : settings->lightTheme());
}

void AppRoot::applyTheme(const MaterialTheme &theme)
{
    QApplication::setPalette(theme.palette());
    qApp->setStyleSheet(theme.styleSheet());
    themeApplied_ = true;
}

void AppRoot::crossFade()
{
    // A snapshot of the old look fades out over the new one, linearly in 200 ms.
    QWidget *top = window();
    auto *snapshot = new QLabel(top);
    snapshot->setPixmap(top->grab());
    snapshot->setGeometry(top->rect());
    // Clicks reach the real widgets beneath while the snapshot is still fading.
    snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
    snapshot->show();
    snapshot->raise();
    auto *effect = new QGraphicsOpacityEffect(snapshot);
    snapshot->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", snapshot);
    fade->setDuration(200);
    fade->setEasingCurve(QEasingCurve::Linear);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    // The effect and the animation belong to the snapshot, so deleting it frees all three.
    connect(fade, &QPropertyAnimation::finished, snapshot, &QObject::deleteLater);
    fade->start();
}
