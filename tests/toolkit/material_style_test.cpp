/*
 * Checks that a theme made from a seed and a brightness reaches the screen: first its background
 * colours, then its palette and style sheet, and finally the pixels of real widgets. The paint
 * tests install palette and sheet on the whole application, build a widget, grab it as an image
 * and compare or count pixels. Each paint row carries a function that makes the widget and one
 * that takes the expected colour from the theme, so no colour has to be copied into the table. The
 * sheet is removed after each test so that it cannot affect the next one.
 */
#include "platform/toolkit/material_style.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

constexpr QRgb kBlue = 0xFF2196F3;

// Allows two levels per channel, which absorbs rounding when colours are blended or painted. Alpha
// is not compared.
bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2 &&
           qAbs(qBlue(a) - qBlue(b)) <= 2;
}

QString hex(QRgb rgb)
{
    return QStringLiteral("%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

using Factory = std::function<QWidget *()>;
using Expect = std::function<QColor(const MaterialTheme &)>;

// A null variant leaves the property unset, and such a button is expected to look filled. The
// caller takes ownership, since no parent is set.
QPushButton *button(const char *variant)
{
    auto *b = new QPushButton(QStringLiteral("Compare"));
    if (variant)
        b->setProperty("variant", QString::fromLatin1(variant));
    return b;
}

// Chips are ordinary push buttons; the "chip" property is what the sheet can select on. It is set
// before the first polish, when Qt matches selectors against property values.
QPushButton *chip(bool checked)
{
    auto *b = new QPushButton(QStringLiteral("Blue"));
    b->setProperty("chip", true);
    b->setCheckable(true);
    b->setChecked(checked);
    return b;
}

} // namespace

Q_DECLARE_METATYPE(Factory)
Q_DECLARE_METATYPE(Expect)

class MaterialStyleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void backgroundsFollowBrightness_data();
    void backgroundsFollowBrightness();
    void paletteUsesSchemeRoles();
    void sheetHasNoPlaceholderLeft();
    void componentsPaintSchemeColours_data();
    void componentsPaintSchemeColours();
    void checkedChipShowsCheck();
};

void MaterialStyleTest::initTestCase()
{
    // Fixes the base style, so that pixels do not vary with the desktop the test runs on. The
    // application takes ownership of the style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// Done before each test because Qt Test clears these patterns when a test function ends.
void MaterialStyleTest::init()
{
    // Qt drops a whole sheet it cannot parse and only says so in a warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("parse")));
}

void MaterialStyleTest::cleanup()
{
    qApp->setStyleSheet(QString());
}

void MaterialStyleTest::backgroundsFollowBrightness_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<bool>("dark");
    // The black seed is included because it has no hue of its own, yet both brightness rules must
    // hold for it too.
    for (QRgb seed : {0xFF2196F3u, 0xFF4CAF50u, 0xFF000000u}) {
        QTest::addRow("%s light", qPrintable(hex(seed))) << uint(seed) << false;
        QTest::addRow("%s dark", qPrintable(hex(seed))) << uint(seed) << true;
    }
}

void MaterialStyleTest::backgroundsFollowBrightness()
{
    QFETCH(uint, seed);
    QFETCH(bool, dark);
    const MaterialTheme theme = makeTheme(seed, dark);
    QCOMPARE(theme.dark, dark);
    QCOMPARE(theme.scheme.primary, MaterialScheme::fromSeed(seed, dark).primary);
    // Dark backgrounds are fixed greys whatever the seed, while light ones follow the scheme's
    // surface and so carry its tint.
    if (dark) {
        QCOMPARE(theme.pageBackground, QColor(0xFF121212));
        QCOMPARE(theme.cardBackground, QColor(0xFF1E1E1E));
    } else {
        QCOMPARE(theme.pageBackground, theme.scheme.surface);
        QCOMPARE(theme.cardBackground, theme.scheme.surface);
    }
}

void MaterialStyleTest::paletteUsesSchemeRoles()
{
    for (bool dark : {false, true}) {
        const MaterialTheme theme = makeTheme(kBlue, dark);
        const QPalette p = theme.palette();
        QCOMPARE(p.color(QPalette::Active, QPalette::Window), theme.pageBackground);
        QCOMPARE(p.color(QPalette::Active, QPalette::WindowText), theme.scheme.onSurface);
        QCOMPARE(p.color(QPalette::Active, QPalette::Base), theme.cardBackground);
        QCOMPARE(p.color(QPalette::Active, QPalette::Text), theme.scheme.onSurface);
        QCOMPARE(p.color(QPalette::Active, QPalette::Highlight), theme.scheme.primary);
        // Read from the inactive group, so selected text is also covered when the window has lost
        // focus.
        QCOMPARE(p.color(QPalette::Inactive, QPalette::HighlightedText), theme.scheme.onPrimary);
        QCOMPARE(p.color(QPalette::Active, QPalette::ToolTipBase), theme.scheme.inverseSurface);
        // Disabled text must stay readable but clearly weaker than enabled text.
        const QColor disabled = p.color(QPalette::Disabled, QPalette::Text);
        // The exact shade is left open; it only has to differ from enabled text and from the page,
        // where it would vanish.
        QVERIFY(disabled != theme.scheme.onSurface);
        QVERIFY(disabled != theme.pageBackground);
    }
}

void MaterialStyleTest::sheetHasNoPlaceholderLeft()
{
    for (bool dark : {false, true}) {
        const QString sheet = makeTheme(kBlue, dark).styleSheet();
        QVERIFY(!sheet.isEmpty());
        // An "@" marks a placeholder in the sheet's template, so one left over means that a name
        // was not replaced.
        QVERIFY2(!sheet.contains(QLatin1Char('@')), qPrintable(sheet));
        // Unequal counts would mean a broken rule, which can cost the whole sheet and not just
        // that rule.
        QCOMPARE(sheet.count(QLatin1Char('{')), sheet.count(QLatin1Char('}')));
    }
}

void MaterialStyleTest::componentsPaintSchemeColours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Expect>("expected");

    // Close to the left edge, so the sample hits the fill and not the label.
    const QPoint nearLeft(6, -1); // y -1: the vertical middle
    // Twelve components in two brightnesses give 24 rows.
    for (bool dark : {false, true}) {
        const char *b = dark ? "dark" : "light";
        QTest::addRow("%s filled button", b)
            << dark << Factory([] { return button(nullptr); }) << nearLeft
            << Expect([](const MaterialTheme &t) { return t.scheme.primary; });
        QTest::addRow("%s tonal button", b)
            << dark << Factory([] { return button("tonal"); }) << nearLeft
            << Expect([](const MaterialTheme &t) { return t.scheme.secondaryContainer; });
        // A text button has no fill, so the page behind it must show through. The unselected chip
        // below works the same way.
        QTest::addRow("%s text button", b)
            << dark << Factory([] { return button("text"); }) << nearLeft
            << Expect([](const MaterialTheme &t) { return t.pageBackground; });
        // The button is tonal as well, so this also shows that the "fab" rule wins:
        // primaryContainer is expected, not secondaryContainer.
        QTest::addRow("%s floating action button", b) << dark << Factory([] {
            QPushButton *fab = button("tonal");
            fab->setProperty("fab", true);
            return fab;
        }) << nearLeft << Expect([](const MaterialTheme &t) { return t.scheme.primaryContainer; });
        QTest::addRow("%s disabled button", b) << dark << Factory([] {
            QPushButton *off = button(nullptr);
            off->setEnabled(false);
            return off;
        }) << nearLeft << Expect([](const MaterialTheme &t) {
            // On-surface at 12 % over the page.
            const QColor page = t.pageBackground, on = t.scheme.onSurface;
            // Blends each channel by hand. In the dark theme the page's red is 18 and the
            // on-surface red is 225, so the result is 18 + 207 * 0.12, about 43.
            return QColor::fromRgbF(page.redF() + (on.redF() - page.redF()) * 0.12f,
                                    page.greenF() + (on.greenF() - page.greenF()) * 0.12f,
                                    page.blueF() + (on.blueF() - page.blueF()) * 0.12f);
        });
        QTest::addRow("%s divider", b) << dark << Factory([] {
            auto *line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setProperty("divider", true);
            // The line is one pixel high, so only y 0 can be sampled.
            line->setFixedSize(100, 1);
            return line;
        }) << QPoint(50, 0) << Expect([](const MaterialTheme &t) {
            return t.scheme.outlineVariant;
        });
        QTest::addRow("%s chip", b)
            << dark << Factory([] { return chip(false); }) << nearLeft
            << Expect([](const MaterialTheme &t) { return t.pageBackground; });
        // Sampled two pixels further left than the others, because a selected chip draws its check
        // in the leading padding.
        QTest::addRow("%s selected chip", b)
            << dark << Factory([] { return chip(true); }) << QPoint(4, -1)
            << Expect([](const MaterialTheme &t) { return t.scheme.secondaryContainer; });
        QTest::addRow("%s selected segment", b) << dark << Factory([] {
            auto *s = new QToolButton;
            s->setText(QStringLiteral("Light"));
            s->setCheckable(true);
            s->setChecked(true);
            s->setProperty("segment", true);
            s->setProperty("segmentPosition", QStringLiteral("last"));
            return s;
        }) << QPoint(4, -1) << Expect([](const MaterialTheme &t) {
            return t.scheme.secondaryContainer;
        });
        QTest::addRow("%s card", b) << dark << Factory([] {
            auto *f = new QFrame;
            f->setProperty("card", true);
            f->setFixedSize(120, 80);
            return f;
        }) << QPoint(60, 40) << Expect([](const MaterialTheme &t) { return t.cardBackground; });
        QTest::addRow("%s top bar", b) << dark << Factory([] {
            auto *f = new QFrame;
            f->setObjectName(QStringLiteral("topBar"));
            f->setFixedSize(200, 64);
            return f;
        }) << QPoint(100, 32) << Expect([](const MaterialTheme &t) { return t.scheme.surface; });
        QTest::addRow("%s page", b) << dark << Factory([] {
            auto *w = new QWidget;
            // Asks Qt to paint the sheet's background for a plain QWidget, which has no painting
            // of its own.
            w->setAttribute(Qt::WA_StyledBackground);
            w->setProperty("page", true);
            w->setFixedSize(100, 100);
            return w;
        }) << QPoint(50, 50) << Expect([](const MaterialTheme &t) { return t.pageBackground; });
    }
}

void MaterialStyleTest::componentsPaintSchemeColours()
{
    QFETCH(bool, dark);
    QFETCH(Factory, make);
    QFETCH(QPoint, at);
    QFETCH(Expect, expected);

    const MaterialTheme theme = makeTheme(kBlue, dark);
    // Palette and sheet are application-wide and must be in place before the widget is measured
    // and painted.
    QApplication::setPalette(theme.palette());
    qApp->setStyleSheet(theme.styleSheet());

    // A page behind the widget, so that transparent components show the page colour.
    QWidget page;
    page.setAttribute(Qt::WA_StyledBackground);
    page.setProperty("page", true);
    auto *row = new QHBoxLayout(&page);
    row->setContentsMargins(0, 0, 0, 0);
    QWidget *widget = make();
    // Adding it to the page's layout makes the page its parent, so the widget from the factory is
    // deleted with the page.
    row->addWidget(widget);
    // Polishing applies the sheet first, so that adjustSize() counts the sheet's padding and
    // minimum sizes.
    page.ensurePolished();
    page.adjustSize();
    page.show();

    const QImage image = page.grab().toImage();
    // The point is given inside the widget and is moved to page coordinates here. A negative y
    // means half the height: for a widget 40 high, y -1 becomes 20.
    const QPoint p(widget->x() + at.x(),
                   widget->y() + (at.y() < 0 ? widget->height() / 2 : at.y()));
    // The image is in device pixels. At a ratio of 2 the point (6, 20) is found at (12, 40).
    const QRgb got = image.pixel(p * image.devicePixelRatio());
    QVERIFY2(near(got, expected(theme).rgb()),
             qPrintable(
                 QStringLiteral("got %1, expected %2").arg(hex(got), hex(expected(theme).rgb()))));
}

void MaterialStyleTest::checkedChipShowsCheck()
{
    const MaterialTheme theme = makeTheme(kBlue, false);
    QApplication::setPalette(theme.palette());
    qApp->setStyleSheet(theme.styleSheet());

    // Ink (pixels far from the chip's own fill) in the leading padding, where only the check
    // may draw: 16 px on an unselected chip, 34 px with the check on a selected one.
    auto leadingInk = [&](bool checked) {
        // This chip has no parent, so the pointer must delete it.
        std::unique_ptr<QPushButton> c(chip(checked));
        c->ensurePolished();
        c->adjustSize();
        c->show();
        const QImage image = c->grab().toImage();
        // Taken left of the scanned area, at mid-height, so it is the chip's own fill for either
        // state.
        const QRgb fill = image.pixel(3, image.height() / 2);
        int count = 0;
        // Four pixels are skipped at the top, bottom and left to keep the border out of the count.
        // The scan ends at x 14 or 29, short of the 16 or 34 px where the label may begin. A grey
        // difference of over 60 leaves out faint edge smoothing.
        for (int y = 4; y < image.height() - 4; ++y)
            for (int x = 4; x < (checked ? 30 : 15); ++x)
                if (qAbs(qGray(image.pixel(x, y)) - qGray(fill)) > 60)
                    ++count;
        return std::pair(count, c->sizeHint().width());
    };
    const auto [checkedInk, checkedWidth] = leadingInk(true);
    const auto [plainInk, plainWidth] = leadingInk(false);
    // Zero for the plain chip shows that neither border nor label reaches the scanned area, so ink
    // found on the selected chip comes from the check.
    QCOMPARE(plainInk, 0);
    // More than 20 pixels is asked for, so that a few stray dark ones cannot pass as a check.
    QVERIFY2(checkedInk > 20, qPrintable(QString::number(checkedInk)));
    // The check takes room of its own instead of covering the label.
    QVERIFY2(checkedWidth > plainWidth,
             qPrintable(QStringLiteral("%1 vs %2").arg(checkedWidth).arg(plainWidth)));
}

// Widgets need a full QApplication, which this macro creates when Qt Widgets is in use.
QTEST_MAIN(MaterialStyleTest)
#include "material_style_test.moc"
