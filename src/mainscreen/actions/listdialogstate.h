#pragma once

#include "mainscreen/calendar/listdialogrows.h"

#include <QList>

#include <functional>

// The open list dialog: its rows, also the booking bar's history menu.
struct ListDialogState
{
    // Redraws the open list dialog.
    std::function<void()> refreshListDialog;
    QList<ListTile> listTileDialog;
};
