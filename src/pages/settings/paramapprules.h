#pragma once

#include "model/paramAppInfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

// What the salon settings page decides without its widgets: its 35 settings
// in the page's order, the texts it loads into them, the hour fields'
// pickers and the character limits of its messages.

struct ParamAppSetting
{
    // How the value is typed. Text, Number and Decimal fields grow with their
    // text; the address, the hours and the password are one line.
    enum class Input { Text, Address, Hour, Number, Decimal, Password };

    QString key; // the ParamAppInfo key it is loaded from
    QString label;
    Input input = Input::Text;
    int maxLength = 0;  // characters; 0 for none
    QString swatch;     // the border colour its caption names, "" for none
    bool hidden = false; // built and saved, never shown
};

// The 35 settings, in the page's order.
const QList<ParamAppSetting> &paramAppSettings();

// The page's texts by ParamAppInfo key.
using ParamAppValues = QHash<QString, QString>;

// The texts the fields show for a loaded record: each key's text ("" when
// absent), noteRedir with its stored markup turned back into text.
ParamAppValues paramAppValues(const ParamAppInfo &settings);

// The stored "Politique supplémentaire" holds "<br>" for its line breaks
// and "&apos;" for its apostrophes.
QString noteRedirShown(const QString &stored);

// The time an hour field's picker opens at: the field's HH:MM (seconds, when
// the service adds them, ignored), 12:00 when the field holds no such time.
QTime pickerTime(const QString &fieldText);
// "08:05".
QString hourFieldText(const QTime &time);

// Characters as the user sees them (an accented letter or an emoji is one).
int characterCount(const QString &text);
// What a limited field keeps after an edit turned `before` into `after`,
// and where its cursor goes: the edit, with what it inserted cut so that the
// text stays within the limit (the text around the insertion is kept). A
// stored text already past the limit is never cut: an edit that would
// lengthen it is refused.
struct LimitedEdit
{
    QString text;
    qsizetype cursor = -1; // -1: where the edit left it
};
LimitedEdit limitedText(const QString &before, const QString &after, int maxLength);
// The counter under a limited field: "12/92".
QString counterText(const QString &text, int maxLength);

// The save refused because the settings never loaded.
QString paramAppNotLoadedToast();
