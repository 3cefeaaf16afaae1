#pragma once

#include <QString>

// One row of the multi-select dialog: the value it gives and the text it shows.
struct MultiSelectDialogItem
{
    QString value;
    QString label;
};
