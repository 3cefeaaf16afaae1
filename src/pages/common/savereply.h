#pragma once

#include "net/webreply.h"

#include <QList>
#include <QString>

// How a record page reads the reply to its save. Only a reply of status 200
// is read, as text, with "contains" tests in a fixed order: "succes" saves,
// then the page's own duplicate tests, then anything else is an error shown
// with the reply as saveRefusalText() shows it. No reply, or another status,
// is a failure whatever the body.

struct DuplicateTest
{
    QString contains; // "doublon"
    QString toast;    // "doublon de téléphone"
};

struct SaveReplyRules
{
    QList<DuplicateTest> duplicates;
};

struct SaveReplyReading
{
    bool saved = false;
    // What the user sees when the record was not saved.
    QString toast;
};

SaveReplyReading readSaveReply(const WebReply &reply, const SaveReplyRules &rules);

// Why a save's reply cannot be read at all ("Erreur de sauvegarde : statut
// 500"); empty for a reply of status 200.
QString saveFailureText(const WebReply &reply);

// The duplicate toasts the pages share.
QString doublonTelephoneToast(); // "doublon de téléphone"

// A record's load that failed, with the reason: "Fiche non chargée :
// statut 500.", "… : aucune réponse.", "… : réponse illisible." for a reply
// that is not the record list.
QString recordLoadFailureText(const WebReply &reply);

// The toasts of a save the frame refuses.
QString recordNotLoadedToast(); // the record's load has not answered: posting would overwrite it
QString stillLoadingToast();    // lists the save reads are still on their way
