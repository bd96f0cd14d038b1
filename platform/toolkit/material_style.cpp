/*
 * Turns a seed colour and a brightness into the application's look: makeTheme() derives the
 * scheme, and the theme then gives it out as a QPalette and as a style sheet. The sheet is made
 * from one text template whose @names are replaced with colours blended beforehand, or with whole
 * declarations that show a glyph. Glyphs are painted into PNG files in a temporary folder of this
 * process, since a sheet loads its images by path. That folder and the table of files already
 * written are shared by every theme and guarded by a mutex. The first glyph asked for also clears
 * away folders left by dead processes.
 */
#include "platform/toolkit/material_style.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLoggingCategory>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <unistd.h>

// The folder clean-up logs at debug level under this category, while a failure to write an image
// logs a warning, so either can be filtered without touching other parts of the toolkit.
Q_LOGGING_CATEGORY(lcStyle, "tandrel.toolkit.style")

namespace {

// Material state layers: the content colour laid over the container at a fixed opacity.
constexpr double kHover = 0.08;
constexpr double kPressed = 0.12;
// Both disabled opacities are used in two ways: palette() flattens them onto the page colour, and
// styleSheet() writes most of them as translucent colours. Changing the value here keeps the two
// in step.
constexpr double kDisabledContainer = 0.12;
constexpr double kDisabledContent = 0.38;

// Blends each channel on its own and keeps the alpha of the base, so an opaque base gives an
// opaque result. A base channel of 18 under a layer channel of 230 at 0.38 gives 18 + 212 * 0.38 =
// 98.56, rounded to 99.
QColor over(const QColor &base, const QColor &layer, double opacity)
{
    // The difference l - b may be negative, which darkens the base; with an opacity between 0 and
    // 1 the result stays between the two channels, so it needs no clamping.
    auto mix = [opacity](int b, int l) { return qRound(b + (l - b) * opacity); };
    return QColor(mix(base.red(), layer.red()), mix(base.green(), layer.green()),
                  mix(base.blue(), layer.blue()), base.alpha());
}

// The counterpart of over() for parts with a transparent background: the colour stays translucent,
// so whatever lies below the widget shows through. The parameter is a copy, and the caller's
// colour is left alone.
QColor withAlpha(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

QString css(const QColor &color)
{
    // Qt style sheets read an eight-digit colour with the alpha first, as HexArgb writes it. A
    // colour at opacity 0.08 has alpha 20 and becomes "#14rrggbb"; an opaque one takes the shorter
    // "#rrggbb".
    return color.alpha() == 255 ? color.name(QColor::HexRgb) : color.name(QColor::HexArgb);
}

// Material glyphs on their 24 unit grid.
QPainterPath checkGlyph()
{
    // The tick is a closed outline of six corners and not a stroked line, so filling the path is
    // enough and its thickness scales with the glyph.
    QPainterPath path;
    path.moveTo(9.0, 16.17);
    path.lineTo(4.83, 12.0);
    path.lineTo(3.41, 13.41);
    path.lineTo(9.0, 19.0);
    path.lineTo(21.0, 7.0);
    path.lineTo(19.59, 5.59);
    path.closeSubpath();
    return path;
}

QPainterPath arrowDropDownGlyph()
{
    // A triangle 10 units wide and 5 high, centred on x = 12, so the arrow sits in the middle of
    // its square at any size.
    QPainterPath path;
    path.moveTo(7.0, 10.0);
    path.lineTo(12.0, 15.0);
    path.lineTo(17.0, 10.0);
    path.closeSubpath();
    return path;
}

// A square glyph of `size` pixels after `margin` transparent pixels on its left.
QImage glyphImage(const QPainterPath &glyph, const QColor &color, int size, int margin)
{
    // The image is wider than it is high when there is a margin: the check at size 18 with margin
    // 8 is 26 by 18 pixels. The margin is part of the picture because a background image cannot be
    // given an offset of its own along with the alignment the sheet uses.
    QImage image(margin + size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this fill, the margin and the area round the
    // glyph could show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The translation comes before the scaling so that the margin counts in image pixels. The
    // other way round, a margin of 8 at size 18 would shrink by 18 / 24 to 6 pixels.
    painter.translate(margin, 0);
    painter.scale(size / 24.0, size / 24.0);
    painter.fillPath(glyph, color);
    return image;
}

// Used both to name the folder of this run and to find those of earlier runs. The clean-up expects
// the process id directly after it, so the prefix and the name built in newFolderTemplate() have
// to change together.
const QString kFolderPrefix = QStringLiteral("tandrel-style-");

bool processAlive(qint64 pid)
{
    // Signal 0 delivers nothing and just tests whether the process exists. EPERM means that it
    // exists but belongs to another user, so it counts as alive. Ids of 0 and below are ruled out
    // first, because kill() takes them to mean groups of processes.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Folders of runs that ended without removing theirs (killed): their process id, in the name,
// is no longer alive.
void removeStaleFolders()
{
    const QDir temp(QDir::tempPath());
    for (const QString &name :
         temp.entryList({kFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        // For "tandrel-style-4321-Ab12Cd" this leaves "4321-Ab12Cd", and the section before the
        // first hyphen gives the process id 4321.
        const QString rest = name.mid(kFolderPrefix.size());
        bool isNumber = false;
        const qint64 pid = rest.section(QLatin1Char('-'), 0, 0).toLongLong(&isNumber);
        // A folder whose process still runs is in use by it and must stay. If the id has since
        // been given to another process, the folder is merely kept until a later run. A name
        // without a number in this place goes on to the owner check.
        if (isNumber && processAlive(pid))
            continue;
        // The temporary folder is usually shared between users, so folders that belong to someone
        // else are left to their own runs.
        if (QFileInfo(temp.filePath(name)).ownerId() != ::getuid())
            continue;
        qCDebug(lcStyle) << "removing a style folder left by an earlier run:" << name;
        QDir(temp.filePath(name)).removeRecursively();
    }
}

// The clean-up is called from here so that it runs once per process, just before the process's own
// folder is created: glyphFile() calls this function from the initialiser of a static variable.
QString newFolderTemplate()
{
    removeStaleFolders();
    // QTemporaryDir replaces the XXXXXX with random characters, so the folder is new even if an
    // older one carries the same process id. The id in the name is what lets a later run tell
    // whether the folder is still in use.
    return QDir::tempPath() + QLatin1Char('/') + kFolderPrefix +
           QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX");
}

// Style sheets can only show images from files, so each glyph is written once per colour into
// a folder of this process, removed when it ends (the runner turns the usual signals into a
// normal end; what a kill leaves, the next run removes). Returns an empty text when that
// fails; the sheet then goes without the glyph.
QString glyphFile(const QString &name, const QPainterPath &glyph, const QColor &color, int size,
                  int margin = 0)
{
    // The three statics are set up on the first call, which the language makes thread-safe by
    // itself; the mutex then guards the table and the writing of files on every call.
    static QMutex mutex;
    // Lives until the static objects are destroyed at the end of the process, and its destructor
    // deletes the folder with the images. The paths handed out earlier are valid until then.
    static QTemporaryDir dir(newFolderTemplate());
    // Maps the base name of an image to its full path, or to an empty text when it could not be
    // written.
    static QHash<QString, QString> written;
    // The name holds what the pixels depend on: glyph name, size, margin and colour with alpha,
    // such as "arrow-drop-down-24-0-ff1e1e1e". The path itself is not part of it, so one glyph
    // name must stand for one shape; a second shape under the same name would get the first one's
    // file.
    const QString base = QStringLiteral("%1-%2-%3-%4")
                             .arg(name)
                             .arg(size)
                             .arg(margin)
                             .arg(color.rgba(), 8, 16, QLatin1Char('0'));
    // Held until the function returns, so two threads that ask for the same glyph do not write the
    // same file at once; the second finds it in the table.
    const QMutexLocker lock(&mutex);
    // An entry with an empty text is a hit too. A failed image is therefore neither tried nor
    // warned about again, and its glyph stays missing for the rest of the run.
    if (const auto it = written.constFind(base); it != written.constEnd())
        return *it;
    // Without a folder nothing can be saved, yet the sheet must still be usable, so this is a
    // warning and an empty result, not an error that stops the program.
    if (!dir.isValid()) {
        qCWarning(lcStyle) << "no folder for style images:" << dir.errorString();
        written.insert(base, QString());
        return {};
    }
    // The path has no extension yet, because the two files differ in what follows it: ".png" and
    // "@2x.png". The second doubles both size and margin, so the check's 26 by 18 pixels become 52
    // by 36. Both must be saved for the glyph to count as written.
    const QString path = dir.filePath(base);
    // The @2x file is picked up on high-density screens.
    const bool ok =
        glyphImage(glyph, color, size, margin).save(path + QStringLiteral(".png")) &&
        glyphImage(glyph, color, 2 * size, 2 * margin).save(path + QStringLiteral("@2x.png"));
    if (!ok)
        qCWarning(lcStyle) << "cannot write style image" << path;
    // The path ends up inside a url() in the sheet, which wants forward slashes. It names the
    // plain file; Qt looks for the @2x one beside it.
    const QString file = ok ? QDir::fromNativeSeparators(path + QStringLiteral(".png")) : QString();
    written.insert(base, file);
    return file;
}

QString cssUrl(const QString &property, const QString &file)
{
    // With no file the whole declaration disappears, which leaves the rest of the rule valid.
    // Passing both texts to one arg() call fills them in a single pass, so a "%1" inside the path
    // would not be taken for a placeholder.
    return file.isEmpty() ? QString() : QStringLiteral("%1: url(\"%2\");").arg(property, file);
}

// Placeholders are @name; every colour is computed before it reaches the sheet so that the
// sheet stays plain (style sheets cannot blend colours).
const char kTemplate[] = R"QSS(
QMainWindow, QWidget[page="true"], QScrollArea[page="true"] { background-color: @page; }
QScrollArea[transparent="true"], QScrollArea[transparent="true"] > QWidget > QWidget {
    background: transparent; border: none; }
QDialog { background-color: @surfaceContainerHigh; color: @onSurface; }
QDialog[card="true"] { background-color: @card; border: 1px solid @outlineVariant; }

QLabel[textStyle="headline"] { font-size: 24px; }
QLabel[textStyle="title"] { font-size: 22px; }
QLabel[textStyle="titleMedium"] { font-size: 16px; font-weight: 500; }
QLabel[textStyle="body"] { font-size: 14px; }
QLabel[textStyle="bodySmall"] { font-size: 12px; color: @onSurfaceVariant; }
QLabel[textStyle="label"] { font-size: 14px; font-weight: 500; }
QLabel[secondary="true"] { color: @onSurfaceVariant; }

#topBar { background-color: @surface; border: none; min-height: 64px; }
#topBarTitle { font-size: 22px; color: @onSurface; background: transparent; }

QFrame[card="true"] { background-color: @card; border: 1px solid @cardBorder;
    border-radius: 12px; }
QFrame[card="true"][elevated="true"] { background-color: @cardElevated;
    border: 1px solid @cardElevatedBorder; }

QPushButton { background-color: @primary; color: @onPrimary; border: none;
    border-radius: 20px; padding: 0px 24px; min-height: 40px; font-weight: 500; }
QPushButton:hover { background-color: @primaryHover; }
QPushButton:pressed { background-color: @primaryPressed; }
QPushButton:disabled { background-color: @disabledContainer; color: @disabledContent; }

QPushButton[variant="tonal"] { background-color: @secondaryContainer;
    color: @onSecondaryContainer; }
QPushButton[variant="tonal"]:hover { background-color: @tonalHover; }
QPushButton[variant="tonal"]:pressed { background-color: @tonalPressed; }
QPushButton[variant="elevated"] { background-color: @surfaceContainerLow; color: @primary; }
QPushButton[variant="elevated"]:hover { background-color: @elevatedHover; }
QPushButton[variant="elevated"]:pressed { background-color: @elevatedPressed; }
QPushButton[variant="error"] { background-color: @error; color: @onError; }
QPushButton[variant="error"]:hover { background-color: @errorHover; }
QPushButton[variant="error"]:pressed { background-color: @errorPressed; }
QPushButton[variant="tonal"]:disabled, QPushButton[variant="elevated"]:disabled,
QPushButton[variant="error"]:disabled { background-color: @disabledContainer;
    color: @disabledContent; }

QPushButton[fab="true"] { background-color: @primaryContainer; color: @onPrimaryContainer;
    border-radius: 16px; min-height: 56px; padding: 0px 20px 0px 16px; }
QPushButton[fab="true"]:hover { background-color: @fabHover; }
QPushButton[fab="true"]:pressed { background-color: @fabPressed; }

QPushButton[variant="outlined"] { background-color: transparent; color: @primary;
    border: 1px solid @outline; }
QPushButton[variant="outlined"]:disabled { border-color: @disabledContainer;
    color: @disabledContent; background-color: transparent; }
QPushButton[variant="text"], QDialogButtonBox QPushButton { background-color: transparent;
    color: @primary; padding: 0px 12px; }
QPushButton[variant="text"]:disabled, QDialogButtonBox QPushButton:disabled {
    background-color: transparent; color: @disabledContent; }
QPushButton[variant="outlined"]:hover, QPushButton[variant="text"]:hover,
QDialogButtonBox QPushButton:hover { background-color: @primaryLayerHover; }
QPushButton[variant="outlined"]:pressed, QPushButton[variant="text"]:pressed,
QDialogButtonBox QPushButton:pressed { background-color: @primaryLayerPressed; }

QPushButton[chip="true"] { background-color: transparent; color: @onSurfaceVariant;
    border: 1px solid @outline; border-radius: 8px; padding: 0px 16px; min-height: 30px; }
QPushButton[chip="true"]:hover { background-color: @variantLayerHover; }
QPushButton[chip="true"]:pressed { background-color: @variantLayerPressed; }
QPushButton[chip="true"]:checked { background-color: @secondaryContainer;
    color: @onSecondaryContainer; border-color: @secondaryContainer; @chipCheck }
QPushButton[chip="true"]:checked:hover { background-color: @tonalHover;
    border-color: @tonalHover; }
QPushButton[chip="true"]:disabled { background-color: transparent;
    border-color: @disabledContainer; color: @disabledContent; }

QToolButton { background-color: transparent; color: @onSurfaceVariant; border: none;
    border-radius: 20px; padding: 8px; }
QToolButton:hover { background-color: @variantLayerHover; }
QToolButton:pressed { background-color: @variantLayerPressed; }
QToolButton:checked { background-color: @secondaryContainer; color: @onSecondaryContainer; }
QToolButton[variant="filled"] { background-color: @primary; color: @onPrimary; }
QToolButton[variant="filled"]:hover { background-color: @primaryHover; }
QToolButton[variant="tonal"] { background-color: @secondaryContainer;
    color: @onSecondaryContainer; }
QToolButton[variant="tonal"]:hover { background-color: @tonalHover; }
QToolButton:disabled { color: @disabledContent; }
QToolButton[variant="filled"]:disabled, QToolButton[variant="tonal"]:disabled {
    background-color: @disabledContainer; }

QToolButton[segment="true"] { background-color: transparent; color: @onSurface;
    border: 1px solid @outline; border-left: none; border-radius: 0px; padding: 0px 12px;
    min-height: 38px; font-weight: 500; }
QToolButton[segment="true"][segmentPosition="first"] { border-left: 1px solid @outline;
    border-top-left-radius: 20px; border-bottom-left-radius: 20px; }
QToolButton[segment="true"][segmentPosition="last"] { border-top-right-radius: 20px;
    border-bottom-right-radius: 20px; }
QToolButton[segment="true"][segmentPosition="only"] { border-left: 1px solid @outline;
    border-radius: 20px; }
QToolButton[segment="true"]:hover { background-color: @surfaceLayerHover; }
QToolButton[segment="true"]:checked { background-color: @secondaryContainer;
    color: @onSecondaryContainer; }
QToolButton[segment="true"]:checked:hover { background-color: @tonalHover; }
QToolButton[segment="true"]:disabled { color: @disabledContent;
    border-color: @disabledContainer; }

QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox {
    background-color: transparent; color: @onSurface; border: 1px solid @outline;
    border-radius: 4px; padding: 7px 11px; selection-background-color: @primary;
    selection-color: @onPrimary; }
QLineEdit:hover, QPlainTextEdit:hover, QTextEdit:hover { border-color: @onSurface; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus {
    border: 2px solid @primary; padding: 6px 10px; }
QLineEdit[error="true"] { border: 2px solid @error; padding: 6px 10px; }
QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled { color: @disabledContent;
    border-color: @disabledContainer; }

QComboBox { background-color: transparent; color: @onSurface; border: 1px solid @outline;
    border-radius: 4px; padding: 6px 12px; min-height: 24px; combobox-popup: 0; }
QComboBox:hover { border-color: @onSurface; }
QComboBox:focus, QComboBox:on { border: 2px solid @primary; padding: 5px 11px; }
QComboBox[frame="false"], QComboBox[frame="false"]:focus, QComboBox[frame="false"]:on {
    border: none; padding: 6px 8px; }
QComboBox[frame="false"]:hover { background-color: @surfaceLayerHover; }
QComboBox:disabled { color: @disabledContent; border-color: @disabledContainer; }
QComboBox::drop-down { border: none; width: 24px; subcontrol-origin: padding;
    subcontrol-position: center right; }
QComboBox::down-arrow { @dropDownArrow width: 24px; height: 24px; }
QComboBox::down-arrow:disabled { @dropDownArrowDisabled }
QComboBox QAbstractItemView { background-color: @surfaceContainer; color: @onSurface;
    border: none; outline: 0px; selection-background-color: @menuSelected;
    selection-color: @onSurface; }
QComboBox QAbstractItemView::item { min-height: 40px; padding: 0px 12px; border: none; }
QComboBox QAbstractItemView::item:selected { background-color: @menuSelected;
    color: @onSurface; }

QMenu { background-color: @surfaceContainer; color: @onSurface;
    border: 1px solid @outlineVariant; padding: 8px 0px; min-width: 112px; }
QMenu::item { padding: 10px 28px 10px 12px; background-color: transparent; }
QMenu::item:selected { background-color: @menuSelected; }
QMenu::item:disabled { color: @disabledContent; }
QMenu::separator { height: 1px; background-color: @outlineVariant; margin: 8px 0px; }

QToolTip { background-color: @inverseSurface; color: @inverseOnSurface;
    border: none; padding: 4px 8px; }

QListView, QListWidget, QTreeView { background-color: transparent; color: @onSurface;
    border: none; outline: 0px; }
QListView::item:hover, QListWidget::item:hover { background-color: @surfaceLayerHover; }
QListView::item:selected, QListWidget::item:selected { background-color: @secondaryContainer;
    color: @onSecondaryContainer; }

QAbstractItemView[popup="true"] { background-color: @surfaceContainer; color: @onSurface;
    border: 1px solid @outlineVariant; selection-background-color: @menuSelected;
    selection-color: @onSurface; }
QAbstractItemView[popup="true"]::item { padding: 4px 8px; }
QAbstractItemView[popup="true"]::item:hover, QAbstractItemView[popup="true"]::item:selected {
    background-color: @menuSelected; color: @onSurface; }

QSplitter::handle { background-color: @outlineVariant; }
QFrame[divider="true"] { background-color: @outlineVariant; border: none; }

QScrollBar:vertical { background: transparent; width: 12px; margin: 0px; }
QScrollBar:horizontal { background: transparent; height: 12px; margin: 0px; }
QScrollBar::handle { background-color: @scrollHandle; border-radius: 4px; margin: 2px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background-color: @scrollHandleHover; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none;
    background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)QSS";

} // namespace

// The result is a plain value that can be copied and compared by its parts. The dark flag has to
// match the brightness the scheme was made for, since styleSheet() reads it to choose card
// outlines and the elevated layer.
MaterialTheme makeTheme(QRgb seed, bool dark)
{
    MaterialTheme theme;
    theme.dark = dark;
    theme.scheme = MaterialScheme::fromSeed(seed, dark);
    // In the dark theme the page and card greys are fixed, whatever the seed, and the card is the
    // lighter one (30 against 18 per channel). In the light theme both follow the seed through the
    // scheme's surface.
    theme.pageBackground = dark ? QColor(0xFF121212) : theme.scheme.surface;
    theme.cardBackground = dark ? QColor(0xFF1E1E1E) : theme.scheme.surface;
    return theme;
}

// Gives each colour group the full set of roles first and then overrides the disabled ones. It
// covers what widgets draw from the palette, while styleSheet() covers what the sheet's rules
// style, and both read the same scheme.
QPalette MaterialTheme::palette() const
{
    const MaterialScheme &s = scheme;
    QPalette p;
    // This loop also fills the Disabled group, so it has to run before the overrides below, which
    // it would otherwise undo. Roles that are not overridden, such as Window and Base, look the
    // same on a disabled widget.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, pageBackground);
        p.setColor(group, QPalette::WindowText, s.onSurface);
        // Base, the ground of text fields and lists drawn from the palette, takes the card colour;
        // in the light theme that equals the Window colour.
        p.setColor(group, QPalette::Base, cardBackground);
        p.setColor(group, QPalette::AlternateBase, s.surfaceContainer);
        p.setColor(group, QPalette::ToolTipBase, s.inverseSurface);
        p.setColor(group, QPalette::ToolTipText, s.inverseOnSurface);
        p.setColor(group, QPalette::PlaceholderText, s.onSurfaceVariant);
        p.setColor(group, QPalette::Text, s.onSurface);
        p.setColor(group, QPalette::Button, s.surfaceContainerHigh);
        p.setColor(group, QPalette::ButtonText, s.onSurface);
        p.setColor(group, QPalette::BrightText, s.error);
        p.setColor(group, QPalette::Light, s.surfaceBright);
        p.setColor(group, QPalette::Midlight, s.surfaceContainerHighest);
        p.setColor(group, QPalette::Mid, s.outlineVariant);
        p.setColor(group, QPalette::Dark, s.outline);
        p.setColor(group, QPalette::Shadow, s.shadow);
        p.setColor(group, QPalette::Highlight, s.primary);
        p.setColor(group, QPalette::HighlightedText, s.onPrimary);
        p.setColor(group, QPalette::Link, s.primary);
        p.setColor(group, QPalette::LinkVisited, s.tertiary);
    }
    // Disabled content is the on-surface colour at reduced opacity, flattened onto the page
    // so that it reads the same on every widget that fills with the palette.
    const QColor disabledContent = over(pageBackground, s.onSurface, kDisabledContent);
    // On the dark page an on-surface channel of 230 gives 18 + 212 * 0.12 = 43.44, so 43: a little
    // lighter than the page and well below the disabled text at 99.
    const QColor disabledContainer = over(pageBackground, s.onSurface, kDisabledContainer);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::HighlightedText, QPalette::PlaceholderText})
        p.setColor(QPalette::Disabled, role, disabledContent);
    p.setColor(QPalette::Disabled, QPalette::Button, disabledContainer);
    // A selection in a disabled widget turns grey as well. Its text was set to the disabled
    // content colour above, so the two belong together.
    p.setColor(QPalette::Disabled, QPalette::Highlight, disabledContainer);
    return p;
}

// Works in two stages: it first builds a table from placeholder name to finished text, then copies
// the template and swaps in the values. Each call builds the whole sheet anew, but glyph images
// already written in a colour are reused. The first call for a new colour writes files, so it
// touches the disk.
QString MaterialTheme::styleSheet() const
{
    const MaterialScheme &s = scheme;
    // A raised card is told apart by a 5 % tint and not by a shadow: white in the dark theme,
    // where a channel of 30 becomes 41, and the primary colour in the light one.
    const QColor cardElevated = over(cardBackground, dark ? QColor(Qt::white) : s.primary, 0.05);
    // The 8 pixel margin and the 18 pixel check make an image 26 pixels wide, and the left padding
    // of 34 set with it below keeps the chip's label clear of it. Change these numbers together.
    const QString chipCheck =
        glyphFile(QStringLiteral("check"), checkGlyph(), s.onSecondaryContainer, 18, 8);
    // The keys are the template's placeholders without the @, and a new placeholder needs an entry
    // here. Hover and pressed colours of filled parts come from over(), since they replace the
    // background; those of transparent parts come from withAlpha(), since they lie on an unknown
    // one. The check and arrow entries hold whole declarations with their semicolons, or nothing
    // when the image is missing, which is why they stand alone in the template.
    const QHash<QString, QString> values{
        {QStringLiteral("page"), css(pageBackground)},
        {QStringLiteral("card"), css(cardBackground)},
        // On a light page the card has the page's colour, so its outline is what shows it.
        {QStringLiteral("cardBorder"), css(dark ? cardBackground : s.outlineVariant)},
        {QStringLiteral("cardElevated"), css(cardElevated)},
        {QStringLiteral("cardElevatedBorder"),
         css(dark ? cardElevated : over(cardElevated, s.shadow, 0.08))},
        {QStringLiteral("primary"), css(s.primary)},
        {QStringLiteral("onPrimary"), css(s.onPrimary)},
        {QStringLiteral("primaryHover"), css(over(s.primary, s.onPrimary, kHover))},
        {QStringLiteral("primaryPressed"), css(over(s.primary, s.onPrimary, kPressed))},
        {QStringLiteral("primaryLayerHover"), css(withAlpha(s.primary, kHover))},
        {QStringLiteral("primaryLayerPressed"), css(withAlpha(s.primary, kPressed))},
        {QStringLiteral("primaryContainer"), css(s.primaryContainer)},
        {QStringLiteral("onPrimaryContainer"), css(s.onPrimaryContainer)},
        {QStringLiteral("fabHover"), css(over(s.primaryContainer, s.onPrimaryContainer, kHover))},
        {QStringLiteral("fabPressed"),
         css(over(s.primaryContainer, s.onPrimaryContainer, kPressed))},
        {QStringLiteral("secondaryContainer"), css(s.secondaryContainer)},
        {QStringLiteral("onSecondaryContainer"), css(s.onSecondaryContainer)},
        {QStringLiteral("tonalHover"),
         css(over(s.secondaryContainer, s.onSecondaryContainer, kHover))},
        {QStringLiteral("tonalPressed"),
         css(over(s.secondaryContainer, s.onSecondaryContainer, kPressed))},
        {QStringLiteral("surfaceContainerLow"), css(s.surfaceContainerLow)},
        {QStringLiteral("elevatedHover"), css(over(s.surfaceContainerLow, s.primary, kHover))},
        {QStringLiteral("elevatedPressed"), css(over(s.surfaceContainerLow, s.primary, kPressed))},
        {QStringLiteral("error"), css(s.error)},
        {QStringLiteral("onError"), css(s.onError)},
        {QStringLiteral("errorHover"), css(over(s.error, s.onError, kHover))},
        {QStringLiteral("errorPressed"), css(over(s.error, s.onError, kPressed))},
        {QStringLiteral("surface"), css(s.surface)},
        {QStringLiteral("onSurface"), css(s.onSurface)},
        {QStringLiteral("onSurfaceVariant"), css(s.onSurfaceVariant)},
        {QStringLiteral("surfaceLayerHover"), css(withAlpha(s.onSurface, kHover))},
        {QStringLiteral("variantLayerHover"), css(withAlpha(s.onSurfaceVariant, kHover))},
        {QStringLiteral("variantLayerPressed"), css(withAlpha(s.onSurfaceVariant, kPressed))},
        {QStringLiteral("surfaceContainer"), css(s.surfaceContainer)},
        {QStringLiteral("surfaceContainerHigh"), css(s.surfaceContainerHigh)},
        {QStringLiteral("menuSelected"), css(over(s.surfaceContainer, s.onSurface, kHover))},
        {QStringLiteral("outline"), css(s.outline)},
        {QStringLiteral("outlineVariant"), css(s.outlineVariant)},
        {QStringLiteral("inverseSurface"), css(s.inverseSurface)},
        {QStringLiteral("inverseOnSurface"), css(s.inverseOnSurface)},
        {QStringLiteral("disabledContainer"), css(withAlpha(s.onSurface, kDisabledContainer))},
        {QStringLiteral("disabledContent"), css(withAlpha(s.onSurface, kDisabledContent))},
        {QStringLiteral("scrollHandle"), css(withAlpha(s.onSurfaceVariant, 0.38))},
        {QStringLiteral("scrollHandleHover"), css(withAlpha(s.onSurfaceVariant, 0.6))},
        // A sheet's icon is left out of the size hint and clips the label, so the check is a
        // background image (8 px margin included) sitting in a widened left padding.
        {QStringLiteral("chipCheck"),
         chipCheck.isEmpty()
             ? QString()
             : cssUrl(QStringLiteral("background-image"), chipCheck) +
                   QStringLiteral(" background-repeat: no-repeat; background-position: left "
                                  "center; background-origin: border; padding-left: 34px;")},
        {QStringLiteral("dropDownArrow"),
         cssUrl(QStringLiteral("image"), glyphFile(QStringLiteral("arrow-drop-down"),
                                                   arrowDropDownGlyph(), s.onSurfaceVariant, 24))},
        {QStringLiteral("dropDownArrowDisabled"),
         cssUrl(QStringLiteral("image"),
                glyphFile(QStringLiteral("arrow-drop-down"), arrowDropDownGlyph(),
                          over(pageBackground, s.onSurface, kDisabledContent), 24))},
    };

    // Kept in a named variable because the views taken in the loop point into its text; it must
    // outlive them and stay unchanged.
    QString sheet = QString::fromUtf8(kTemplate);
    // Takes the longest run of letters after the @, so "@primaryHover" is looked up as one name
    // and not as "@primary" followed by "Hover", as a plain text replacement could do. A digit,
    // hyphen or underscore ends the name, so keys may contain letters only.
    static const QRegularExpression placeholder(QStringLiteral("@([A-Za-z]+)"));
    QString result;
    // Room for a quarter more than the template, to save reallocations while the result grows; it
    // is a hint and not a limit.
    result.reserve(sheet.size() + sheet.size() / 4);
    qsizetype last = 0;
    // The search runs over the template and not over the result, so inserted values are not
    // scanned again, and an @ in an image path stays as it is.
    for (auto it = placeholder.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the text between the previous placeholder and this one. In "color: @onSurface; }"
        // the match starts at 7, so "color: " is copied, the colour follows, and last moves to 17,
        // just before the semicolon.
        result += QStringView(sheet).mid(last, match.capturedStart() - last);
        const auto value = values.constFind(match.captured(1));
        // A name missing from the table stops a build with assertions on and shows the name. With
        // assertions off, the line below inserts nothing for it, and the rest of the sheet is
        // still built.
        Q_ASSERT_X(value != values.constEnd(), "MaterialTheme::styleSheet",
                   qPrintable(match.captured(1)));
        result += value != values.constEnd() ? *value : QString();
        last = match.capturedEnd();
    }
    // The text after the last placeholder, with the closing rules of the sheet; without this line
    // the result would end at the last inserted value.
    result += QStringView(sheet).mid(last);
    return result;
}
