#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

// Every visible text of the application has one stable id; the list lives in one place so
// that the tables, the facade and the tests all walk the same set.
enum class TextId {
#define TANDREL_TEXT(id, source) id,
#include "app/l10n/app_strings.def"
#undef TANDREL_TEXT
};

inline constexpr int textIdCount = 0
#define TANDREL_TEXT(id, source) +1
#include "app/l10n/app_strings.def"
#undef TANDREL_TEXT
    ;

// One language's table of texts. English returns the sources; German and Turkish translate
// through their own translator read from the compiled catalogue, never a global one.
// A table never changes after it has been loaded.
class AppLocalizations
{
public:
    virtual ~AppLocalizations() = default;

    // The supported language codes in the order the language resolution tries them.
    static QStringList supportedLanguageCodes();

    // True for German, English and Turkish; region and script are ignored.
    static bool isSupported(const QLocale &locale);
    static bool isSupported(const QString &localeName);

    // A new table for the locale's language; any language other than de, en or tr throws
    // std::runtime_error (the application's language resolution never asks for one).
    static std::shared_ptr<const AppLocalizations> load(const QLocale &locale);
    static std::shared_ptr<const AppLocalizations> load(const QString &localeName);

    // The id as written in code ("firstPdfSelected") and the English source with its %n markers.
    static const char *idName(TextId id);
    static QString sourceText(TextId id);

    virtual QString languageCode() const = 0;

    // The text in this table's language, with its %1, %2 ... markers not yet filled in.
    virtual QString text(TextId id) const = 0;

protected:
    AppLocalizations() = default;
};
