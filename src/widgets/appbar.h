#pragma once

#include "widgets/frameicons.h"

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// The parts of a full page's app bar, alike on every page: the bar in the
// salon's colour with white captions, its 48 x 48 icon buttons (the tooltip
// is also the accessible name), its title and its small text buttons. Each
// button is ringed when it has the focus: in white on the bar, in the salon's
// colour for an icon in another colour than white, which stands on white.
QWidget *appBarWidget(const QString &objectName);
QToolButton *appBarIconButton(FrameIcon icon, const QString &tooltip, const QColor &color = Qt::white);
QLabel *appBarTitle(const QString &text = QString());
QPushButton *appBarTextButton(const QString &text);
