#pragma once

#include "model/casehoraire.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// What the editor's "RDV" tab shows of each appointment of the client, and
// what its three menus offer and do.

struct HistoryTabRow
{
    QString title;
    QString subtitle;
    QString price;
    // The first letter of the service code on the status disc, "" for none.
    QString letter;
    QColor statusColor;
    // Transparent when the appointment has none.
    QColor borderColor;
};
HistoryTabRow historyTabRow(const CaseHoraire &ch);

// The drawings the menus use, left to the widgets.
enum class HistoryIcon { Check, DeleteForever, SmsFailed, ClientArrive, Close, Book, Voicemail, Message, Mail,
                         Receipt, Sms, Chat };

struct HistoryMenuItem
{
    QString value;
    QString label; // as shown, on one line
    HistoryIcon icon;
    QColor color;
    bool enabled = true;
};

// The status disc's menu, the "more" button's menu and the SMS sub-menu of
// one row; items needing a mobile number or an e-mail are greyed without.
QList<HistoryMenuItem> historyStatusMenu(const CaseHoraire &ch);
QList<HistoryMenuItem> historyActionMenu(const CaseHoraire &ch);
QList<HistoryMenuItem> historySmsMenu();

// What a menu value does: a status to post first (""), then a message.
struct HistoryAction
{
    enum class Message {
        None,
        SmsConfirmation,      // through the service
        SmsSoinsTermines,     // through the service
        CourrielRdv,
        Recu,
        CellConfirmation,     // for the SMS application
        CellSoinsTermines,    // status "8" included
        CellMsg1,
        CellMsg2,
    };
    QString statut;
    Message message = Message::None;
    // Asked first: "Suppression du RDV".
    bool confirmCancel = false;
};
// Nothing for a value no menu has ("sms", whose inner button opens its sub-menu).
std::optional<HistoryAction> historyAction(const QString &value);
