/*
 * Decides from the arguments whether the program goes on to run or only prints an answer. read()
 * drops Qt's own options and parses once without any texts, so an ordinary start with up to two
 * files returns before a language is loaded. Help, version, an error or extra files lead to a
 * second pass, which binds the interface language, parses with described options, writes to the
 * given streams and puts the previous strings back.
 */
#include "runner/command_line.h"

#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/settings/locale_store.h"
#include "app/shell/app_root.h"
#include "platform/services/ini_preferences_store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTextStream>
#include <QTranslator>

#include <memory>
#include <optional>

#ifndef TANDREL_VERSION
#define TANDREL_VERSION "0"
#endif

namespace {

// Options QGuiApplication and QApplication take from the command line themselves.
const QStringList kQtOptionsWithValue = {
    QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"),
    QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
    QStringLiteral("session"),       QStringLiteral("display"),
    QStringLiteral("geometry"),      QStringLiteral("name"),
    QStringLiteral("title"),         QStringLiteral("style"),
    QStringLiteral("stylesheet"),
};
const QStringList kQtFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                              QStringLiteral("nograb"),  QStringLiteral("dograb"),
                              QStringLiteral("sync"),    QStringLiteral("visual")};

// The arguments without Qt's own single-dash options.
QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList kept;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // The program name and double-dash options are kept as they are. After a bare "--"
        // everything is copied unread, so a file called "-style" can still be named there.
        if (i == 0 || !a.startsWith(QLatin1Char('-')) || a.startsWith(QLatin1String("--"))) {
            kept << a;
            if (a == QLatin1String("--")) {
                kept << arguments.mid(i + 1);
                break;
            }
            continue;
        }
        // The name is cut at '=' because both spellings occur: "-style fusion a.pdf" loses two
        // arguments, "-style=fusion a.pdf" only one, and both leave a.pdf.
        const QString name = a.mid(1).section(QLatin1Char('='), 0, 0);
        if (kQtOptionsWithValue.contains(name)) {
            if (!a.contains(QLatin1Char('=')))
                ++i; // its value
            continue;
        }
        // Unknown single-dash options stay in, so that the parser can report them as errors.
        if (!kQtFlags.contains(name))
            kept << a;
    }
    return kept;
}

// Handed back so that read() can ask the parser about the same options it registered.
struct Options
{
    QCommandLineOption help;
    QCommandLineOption version;
};

// Descriptions are needed only when the help is printed.
Options addOptions(QCommandLineParser &parser, bool described)
{
    // The undescribed pass must not touch AppStrings: it runs before read() has bound any strings.
    Options options{
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                           described ? AppStrings::cliHelpOption() : QString()),
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                           described ? AppStrings::cliVersionOption() : QString())};
    parser.addOption(options.help);
    parser.addOption(options.version);
    if (described) {
        parser.setApplicationDescription(AppStrings::cliDescription());
        parser.addPositionalArgument(AppStrings::cliFilesName(), AppStrings::cliFilesDescription(),
                                     QStringLiteral("[%1...]").arg(AppStrings::cliFilesName()));
    }
    return options;
}

} // namespace

QString CommandLine::interfaceLanguage()
{
    // Stays empty when the file or the key is missing or the value is no single string; the
    // system's languages are passed along in every case.
    std::optional<QString> stored;
    const QString path = IniPreferencesStore::defaultPath();
    if (QFileInfo::exists(path)) {
        // Read only: answering --help never creates or rewrites the preferences file.
        const QVariant value = QSettings(path, QSettings::IniFormat).value(LocaleStore::Key);
        // An INI value with unquoted commas is read as a string list, for example, and is ignored
        // here.
        if (value.typeId() == QMetaType::QString)
            stored = value.toString();
    }
    return AppRoot::resolveLanguage(stored, QLocale::system().uiLanguages());
}

CommandLine CommandLine::read(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QStringList args = withoutQtOptions(arguments);
    CommandLine result;
    bool tooMany = false;
    {
        QCommandLineParser parser;
        const Options options = addOptions(parser, false);
        // parse() only returns false on an error, while process() would print and exit by itself,
        // before the language is set.
        if (parser.parse(args) && !parser.isSet(options.help) && !parser.isSet(options.version)) {
            result.files = parser.positionalArguments();
            if (result.files.size() <= 2)
                return result;
            // Opened all the same: the first two are compared, and the line says so.
            tooMany = true;
        }
    }

    // An answer is due (or the note on extra files): in the interface language, with Qt's own
    // words (the usage line, the error) from its translations. The answers need an application
    // object, not a display; the note needs none, and the program goes on to make its own.
    std::unique_ptr<QCoreApplication> app;
    int argc = 1;
    char name[] = "tandrel";
    char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance() && !tooMany)
        app = std::make_unique<QCoreApplication>(argc, argv);
    const QString language = interfaceLanguage();
    // Noted before init() replaces the strings, so that the end of the function can restore the
    // binding the caller had.
    const bool wasBound = AppStrings::isBound();
    const auto previous = AppStrings::current();
    AppStrings::init(AppLocalizations::load(language));
    QTranslator qtTexts;
    // Without a matching translation file Qt's own words simply stay in English.
    if (qtTexts.load(QStringLiteral("qtbase_") + language,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

    // A second parser, because the first one's options carry no descriptions; it has to come after
    // init(), which supplies them.
    QCommandLineParser parser;
    const Options options = addOptions(parser, true);
    // Checked first because these arguments already parsed well: only the note is written, `run`
    // is left alone and all the files stay in the result.
    if (tooMany) {
        err << AppStrings::cliOnlyTwoCompared(int(result.files.size())) << Qt::endl;
    } else if (!parser.parse(args)) {
        // Errors are tested before help, so "--help --bogus" reports the unknown option and ends
        // with status 2.
        result.run = false;
        err << AppStrings::cliError(parser.errorText()) << Qt::endl;
        result.exitStatus = 2;
    } else if (parser.isSet(options.help)) {
        result.run = false;
        out << parser.helpText() << '\n'
            << AppStrings::cliCommandsHeading() << '\n'
            << QStringLiteral("  compare  ") << AppStrings::cliCompareCommand() << '\n';
        // Unlike Qt::endl in the other branches, '\n' does not flush the stream.
        out.flush();
    } else {
        // Only the version is left here: the first pass has returned or set tooMany for everything
        // else that parses. With both options given, help wins.
        result.run = false;
        out << QStringLiteral("tandrel %1").arg(QLatin1String(TANDREL_VERSION)) << Qt::endl;
    }
    QCoreApplication::removeTranslator(&qtTexts);
    // Passes nullptr when no strings were bound on entry, so the answer's language does not
    // outlast this call.
    AppStrings::init(wasBound ? previous : nullptr);
    return result;
}
