#include "app/core/app_localizations.h"

#include <QRegularExpression>
#include <QTranslator>

#include <array>
#include <stdexcept>

namespace {

constexpr std::array<const char *, textIdCount> idNames = {
#define TANDREL_TEXT(id, source) #id,
#include "app/l10n/app_strings.def"
#undef TANDREL_TEXT
};

// An English source with the disambiguation lupdate files it under: the text's id.
struct SourceText
{
    const char *text;
    const char *disambiguation;
};

constexpr bool sameText(const char *a, const char *b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// QT_TRANSLATE_NOOP3 gives {source, disambiguation}.
constexpr SourceText sources[] = {
#define TANDREL_TEXT(id, source) source,
#include "app/l10n/app_strings.def"
#undef TANDREL_TEXT
};
static_assert(std::size(sources) == textIdCount);

// A text filed under another id than its own would be translated by the other's translation.
#define TANDREL_TEXT(id, source)                                                                   \
    static_assert(sameText(#id, SourceText source.disambiguation),                                 \
                  "the disambiguation of " #id " is not its id");
#include "app/l10n/app_strings.def"
#undef TANDREL_TEXT

// The order in which a language code is compared when a table is loaded.
const QString german = QStringLiteral("de");
const QString english = QStringLiteral("en");
const QString turkish = QStringLiteral("tr");

QString languageCodeOf(const QLocale &locale)
{
    return QLocale::languageToCode(locale.language());
}

// "de_AT", "de-AT" and "de" all give "de"; obsolete codes ("iw") come back in their current
// form through QLocale, unknown ones unchanged.
QString languageCodeOf(const QString &localeName)
{
    const QString code = localeName.section(QRegularExpression(QStringLiteral("[_-]")), 0, 0);
    const QLocale::Language language = QLocale::codeToLanguage(code);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return code.toLower();
    return QLocale::languageToCode(language);
}

class EnglishLocalizations final : public AppLocalizations
{
public:
    QString languageCode() const override { return english; }
    QString text(TextId id) const override { return sourceText(id); }
};

// German and Turkish: the English source is the key, the id the disambiguation, so one English
// text can have different translations in different places.
class TranslatedLocalizations final : public AppLocalizations
{
public:
    explicit TranslatedLocalizations(const QString &code) : m_code(code)
    {
        const QString file = QStringLiteral(":/l10n/tandrel_%1.qm").arg(code);
        if (!m_translator.load(file))
            throw std::runtime_error(
                QStringLiteral("AppLocalizations: the compiled catalogue %1 is missing from the "
                               "application library.")
                    .arg(file)
                    .toStdString());
    }

    QString languageCode() const override { return m_code; }

    QString text(TextId id) const override
    {
        const auto index = static_cast<std::size_t>(id);
        const QString translated = m_translator.translate("AppStrings", sources[index].text,
                                                          sources[index].disambiguation);
        // The catalogue tests make a gap impossible in a release; English beats an empty label.
        return translated.isEmpty() ? sourceText(id) : translated;
    }

private:
    QString m_code;
    QTranslator m_translator;
};

std::shared_ptr<const AppLocalizations> loadForCode(const QString &code, const QString &shown)
{
    if (code == german)
        return std::make_shared<TranslatedLocalizations>(german);
    if (code == english)
        return std::make_shared<EnglishLocalizations>();
    if (code == turkish)
        return std::make_shared<TranslatedLocalizations>(turkish);
    throw std::runtime_error(
        QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". "
                       "This is likely a problem of the tool that generated the text tables; "
                       "please report it with a reproducible example.")
            .arg(shown)
            .toStdString());
}

} // namespace

QStringList AppLocalizations::supportedLanguageCodes()
{
    return {english, turkish, german};
}

bool AppLocalizations::isSupported(const QLocale &locale)
{
    return supportedLanguageCodes().contains(languageCodeOf(locale));
}

bool AppLocalizations::isSupported(const QString &localeName)
{
    return supportedLanguageCodes().contains(languageCodeOf(localeName));
}

std::shared_ptr<const AppLocalizations> AppLocalizations::load(const QLocale &locale)
{
    return loadForCode(languageCodeOf(locale), locale.name());
}

std::shared_ptr<const AppLocalizations> AppLocalizations::load(const QString &localeName)
{
    return loadForCode(languageCodeOf(localeName), localeName);
}

const char *AppLocalizations::idName(TextId id)
{
    return idNames.at(static_cast<std::size_t>(id));
}

QString AppLocalizations::sourceText(TextId id)
{
    return QString::fromUtf8(sources[static_cast<std::size_t>(id)].text);
}
