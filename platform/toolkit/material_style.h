#pragma once

#include "platform/toolkit/material_scheme.h"

#include <QColor>
#include <QPalette>
#include <QString>

// One look of the application: a Material 3 scheme for one brightness, as a QPalette plus one
// style sheet for qApp (Fusion style). Widgets opt in to the Material components through
// object names and dynamic properties:
//   QPushButton                      filled button (primary); inside QDialogButtonBox a text button
//   QPushButton[variant="tonal"|"outlined"|"text"|"elevated"|"error"]
//   QPushButton[fab="true"]          floating action button (primary container, 16 px corners)
//   QPushButton[chip="true"]         checkable choice chip; checked shows a leading check
//   QToolButton                      round icon button; QToolButton[variant="filled"|"tonal"]
//   QToolButton[segment="true"]      joined toggle buttons in a layout with spacing 0; the ends
//                                    set segmentPosition="first"|"last" ("only" for a single one)
//   QFrame[card="true"]              card (12 px corners); add elevated="true" for a raised card
//   QDialog[card="true"]             a dialog in the card colour (square: top-level windows
//                                    cannot show rounded corners without translucency)
//   QFrame[divider="true"]           1 px divider line (the frame sets its own height)
//   #topBar, #topBarTitle            flat top bar with its 22 px title
//   QWidget[page="true"]             page background (needs Qt::WA_StyledBackground on plain
//                                    QWidgets); QScrollArea[transparent="true"] shows what is below
//   QLabel[textStyle="headline"|"title"|"titleMedium"|"body"|"bodySmall"|"label"]
//   QLabel[secondary="true"]         text in onSurfaceVariant
//   QLineEdit[error="true"]          outlined field in the error colour
//   QComboBox with frame=false       drop-down without its outline
//   QAbstractItemView[popup="true"]  a list shown as its own pop-up window (completions): a
//                                    menu's colours, since a transparent window shows black
struct MaterialTheme
{
    bool dark = false;
    MaterialScheme scheme;
    QColor pageBackground;
    QColor cardBackground;

    QPalette palette() const;
    QString styleSheet() const;
};

// Dark: page 0xFF121212 and cards 0xFF1E1E1E; light: page and cards take the scheme's surface.
MaterialTheme makeTheme(QRgb seed, bool dark);
