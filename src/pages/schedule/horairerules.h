#pragma once

#include "model/modeleHoraireInfo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// What the schedule application page decides: its template menu and the
// days a template is applied to. Its dates and groomer follow the export
// page's rules (pages/export/exportpagerules.h).

// The last entry of the template menu: deletes the grey slots of the range
// instead of applying a template (the spelling is the service's own).
QString supressionCasesGrises(); // "Supression cases grises"

// The templates' names in reply order, then "Supression cases grises".
QStringList modeleMenuEntries(const QList<ModeleHoraireInfo> &modeles);

// The id of the first template of that name; "0" when none bears it.
QString idModeleForName(const QList<ModeleHoraireInfo> &modeles, const QString &nomModele);

// Every calendar day from the first to the last, both included, each as
// YYYY-MM-DD followed by ";". Counted in days, never in hours, so that a
// change of daylight-saving time neither skips nor repeats a day. Empty
// when the last comes before the first.
QString dayListText(const QDate &first, const QDate &last);

// "Please enter term value": the groomer field's check, as the service's
// other pages word it.
QString enterTermValueMessage();
