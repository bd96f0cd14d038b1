#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class HomeScreen;
class NavigationStack;
class PreferencesStore;
class ServiceRegistry;
class ShellPages;
class QTranslator;
struct MaterialTheme;

// The application's root view: binds the language and the theme from the settings
// and holds the stack of pages with the home screen at the bottom. Its pages are built from
// `registry`, which start-up filled. It rebuilds the
// language and the theme whenever either setting reports a change.
class AppRoot : public QWidget
{
    Q_OBJECT
public:
    explicit AppRoot(ServiceRegistry &registry, QWidget *parent = nullptr);
    ~AppRoot() override;

    NavigationStack *navigation() const { return stack_; }
    // The preferences the pages were given (the window keeps its size and place there).
    std::shared_ptr<PreferencesStore> preferences() const;
    // Files named on the command line, handed to the home screen (see HomeScreen::openFiles).
    void openFiles(const QStringList &arguments);
    // The language the interface shows: the stored choice when there is one,
    // otherwise the system's preferred languages; the first of those that is
    // English, Turkish or German decides, and English when none is.
    static QString resolveLanguage(const std::optional<QString> &stored,
                                   const QStringList &systemLanguages);
    // Whether the desktop currently asks for a dark appearance.
    static bool systemPrefersDark();

    // The application title in the current language.
    QString title() const;
    QString languageCode() const { return language_; }
    bool isDark() const { return dark_; }

Q_SIGNALS:
    // The application title in the current language, for the window.
    void titleChanged(const QString &title);

private:
    void rebuildLanguage();
    void rebuildTheme(bool animate);
    void applyTheme(const MaterialTheme &theme);
    void crossFade();

    std::unique_ptr<ShellPages> pages_;
    NavigationStack *stack_;
    QPointer<HomeScreen> home_;
    QTranslator *toolkitTranslator_ = nullptr;
    QString language_;
    bool dark_ = false;
    bool themeApplied_ = false;
};
