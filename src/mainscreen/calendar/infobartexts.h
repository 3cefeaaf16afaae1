#pragma once

#include "model/casehoraire.h"

#include <QString>

// What the information bar says about one entry: one or two columns of white
// text aligned at the top, the left one a fourth of the width.
struct InfoBarContent
{
    QString left;
    double leftSize = 0;
    QString right; // with `twoColumns` only
    double rightSize = 0;
    bool twoColumns = true;
};

enum class InfoBarKind { DayNote, Block, Appointment };

// The content for `record` shown in section `bottomIndex` at the calendar's
// font size; `phoneLayout` on iOS and Android phones (not tablets).
InfoBarContent infoBarContent(const CaseHoraire &record, InfoBarKind kind, bool phoneLayout,
                              int bottomIndex, double fontSize);
