#pragma once

#include <QColor>
#include <QFont>

class QApplication;
class QPainter;
class QRectF;
class QWidget;

// The salon's colours, used by every page and dialog.
namespace Theme {
inline QColor primary() { return QColor(0x80, 0x00, 0x80); }
inline QColor accent() { return QColor(0x39, 0xC9, 0xBB); }
// Teal end of the sign-in button's gradient.
inline QColor teal() { return QColor(0x00, 0x96, 0x88); }
inline QColor welcomeBackground() { return QColor(0x94, 0x0C, 0x4B); }
inline QColor loginBackground() { return QColor(0x94, 0x00, 0x4A); }

// One style and palette on every system, so that the application looks the
// same on Windows, macOS and Linux.
void apply(QApplication &app);

// Text in `color` at `pixelSize` over the parent's background (a label's, or
// a frameless field's): the palette and font rather than a style sheet, which
// is parsed and polished for each widget.
void setTextLook(QWidget *widget, const QColor &color, int pixelSize, QFont::Weight weight = QFont::Normal);

// Where the keyboard stands: a ring two pixels wide just inside `box`, in
// white over the primary colour (onPrimary) or in the primary colour over
// white, either far above 3:1 against what it is drawn on.
void paintFocusRing(QPainter &painter, const QRectF &box, bool onPrimary, qreal radius = 4);

// Style sheet of the filled buttons of the dialogs: primary colour, white label.
QString raisedButtonStyle();
// Style sheet of the flat text buttons of the dialogs.
QString textButtonStyle();
} // namespace Theme
