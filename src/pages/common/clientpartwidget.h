#pragma once

#include "model/clientInfo.h"
#include "widgets/fields/typeaheadpopup.h"
#include "widgets/frameicons.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// The pieces the appointment editor and the waiting-list entry page build
// their client part from: the purple bands across the form (" INFO CLIENT"
// with the client search, " INFO ANIMAL"...), the icons and buttons inside
// the fields, and the suggestion boxes of the client search and the phones.

// A band across the form holding `content` (nothing: the closing band).
QWidget *formBand(const QList<QWidget *> &content);
// A band's title, taking the band's room.
QLabel *formBandText(const QString &objectName);
// White text straight on a band.
void whiteOnFormBand(QWidget *widget, int pixels);

QToolButton *fieldIconButton(FrameIcon icon, const QColor &color, const QString &tooltip);
// The same on a coloured band: its focus ring is white.
QToolButton *bandIconButton(FrameIcon icon, const QColor &color, const QString &tooltip);
// An icon in front of a field; its kind is kept to redraw it in another colour.
QLabel *fieldIconLabel(FrameIcon icon, const QColor &color);

// A client row: the names in bold, then "M:" home phone "  C:" cell phone.
QList<Suggestion> clientSuggestionTiles(const QList<ClientInfo> &clients);

using ClientLookUp = std::function<QList<ClientInfo>(const QString &text)>;
// The search field's box: from the first character, white on purple,
// "Aucun résultat" when no client matches.
TypeAheadPopup *clientSearchPopup(QLineEdit *field, const ClientLookUp &lookUp);
// A phone field's box: from the second character, on light blue, hidden
// when no client matches.
TypeAheadPopup *clientPhonePopup(QLineEdit *field, const ClientLookUp &lookUp);
