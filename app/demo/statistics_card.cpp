/*
 * Builds a row of three tiles, each an icon above a count above a label, and fills them from a
 * list of annotations. The constructor creates the tiles without texts; counts and labels appear
 * with the first setAnnotations().
 */
#include "app/demo/statistics_card.h"

#include "app/core/app_strings.h"
#include "platform/toolkit/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr QRgb totalColor = 0xFF2196F3;
constexpr QRgb greyText = 0xFF9E9E9E;
} // namespace

StatisticsCard::StatisticsCard(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("statisticsCard"));
    setProperty("card", true);
    // The layout must be installed before the first addTile(), which fetches it back through
    // layout(). The order of the calls sets the order of the tiles.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    total_ = addTile(QStringLiteral("statTotal"), QStringLiteral("notes"), totalColor);
    highlights_ = addTile(QStringLiteral("statHighlights"),
                          AnnotationTypes::iconName(AnnotationType::highlight),
                          AnnotationTypes::testColor(AnnotationType::highlight));
    comments_ =
        addTile(QStringLiteral("statComments"), AnnotationTypes::iconName(AnnotationType::comment),
                AnnotationTypes::testColor(AnnotationType::comment));
}

StatisticsCard::Tile StatisticsCard::addTile(const QString &objectName, const QString &iconName,
                                             QRgb color)
{
    auto *tile = new QWidget(this);
    tile->setObjectName(objectName);
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The tile widget owns the three labels as their parent; the returned struct only points at
    // them.
    Tile parts{new QLabel(tile), new QLabel(tile), new QLabel(tile)};
    parts.icon->setPixmap(
        MaterialIcon::pixmap(iconName, QColor::fromRgba(color), 32, devicePixelRatioF()));
    // Every tile uses the names "count" and "label", so a lookup has to start from the tile's own
    // object name.
    parts.count->setObjectName(QStringLiteral("count"));
    QFont bold = parts.count->font();
    bold.setBold(true);
    // Scales the inherited size, so 10 pt becomes 15 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    parts.count->setFont(bold);
    parts.label->setObjectName(QStringLiteral("label"));
    parts.label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(greyText).name()));
    for (QLabel *label : {parts.icon, parts.count, parts.label}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    // The cast relies on the constructor having installed a QHBoxLayout. Equal stretch factors
    // divide spare width evenly among the tiles.
    static_cast<QHBoxLayout *>(layout())->addWidget(tile, 1);
    return parts;
}

void StatisticsCard::setAnnotations(const QList<PDFAnnotation> &annotations)
{
    // Scans the whole list once per kind. Two highlights, one comment and two underlines show as
    // 5, 2 and 1.
    auto countOf = [&annotations](AnnotationType type) {
        return std::count_if(annotations.begin(), annotations.end(),
                             [type](const PDFAnnotation &a) { return a.type() == type; });
    };
    total_.count->setText(QString::number(annotations.size()));
    highlights_.count->setText(QString::number(countOf(AnnotationType::highlight)));
    comments_.count->setText(QString::number(countOf(AnnotationType::comment)));
    // Labels are fetched again on each call, so a changed text shows up with the next refresh.
    total_.label->setText(AppStrings::statisticsTotal());
    highlights_.label->setText(AppStrings::statisticsHighlights());
    comments_.label->setText(AppStrings::statisticsComments());
}
