#pragma once

#include "net/webreply.h"

#include <QList>
#include <QString>

// How a record page reads the reply to its save. The reply is read as text
// whatever its status, with "contains" tests in a fixed order: "succes"
// saves, then the page's own duplicate tests, then anything else is an error
// shown with the reply.

struct DuplicateTest
{
    QString contains; // "doublon"
    QString toast;    // "doublon de téléphone"
};

struct SaveReplyRules
{
    QList<DuplicateTest> duplicates;
    // "Erreur de sauvegarde" then the reply, after one blank or none.
    bool blankBeforeReply = false;
};

struct SaveReplyReading
{
    bool saved = false;
    // What the user sees when the record was not saved.
    QString toast;
};

SaveReplyReading readSaveReply(const WebReply &reply, const SaveReplyRules &rules);

// The duplicate toasts the pages share.
QString doublonTelephoneToast(); // "doublon de téléphone"

// The toasts of a save the frame refuses.
QString recordNotLoadedToast(); // the record's load has not answered: posting would overwrite it
QString stillLoadingToast();    // lists the save reads are still on their way
