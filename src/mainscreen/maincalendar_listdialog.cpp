// The menus of the appointment list dialog's rows: statuses, contact, SMS
// texts, and the deletion of an appointment.
#include "mainscreen/maincalendar.h"

#include "app/session.h"
#include "mainscreen/actions/calendarmessaging.h"
#include "mainscreen/calendar/listdialogrules.h"
#include "platform/devicehandoffs.h"
#include "platform/urlhandoff.h"
#include "shared/messaging/messagingtexts.h"
#include "util/utils.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

const ListTile *appointmentTile(const MainCalendar &main, int row)
{
    // Returns null for a row out of range, a row that is not an appointment, or one without a
    // record.
    if (row < 0 || row >= main.listTileDialog.size())
        return nullptr;
    const ListTile &tile = main.listTileDialog.at(row);
    return tile.kind == ListTile::Kind::CaseHoraire && tile.record ? &tile : nullptr;
}

void redrawListDialog(const MainCalendar &main)
{
    if (main.refreshListDialog)
        main.refreshListDialog();
}

// The row takes the status's colour before the service answers; a refusal
// puts the row back as it was, unless something newer took its place.
void applyStatut(MainCalendar &main, int row, const QString &value)
{
    const ListTile *tile = appointmentTile(main, row);
    if (!tile)
        return;
    // The tile and record are copied first, because tile points into listTileDialog and the
    // assignment below overwrites it.
    const ListTile before = *tile;
    const CaseHoraire record = *before.record;
    const QString statut = statutOfMenuValue(value);
    const ListTile after = recolouredTile(before, main.listStatut, statut);
    main.listTileDialog[row] = after;
    // The QPointer lets a late refusal do nothing once the screen is gone. restoreTile is given
    // the new tile, so a newer change to the row is not undone.
    const QPointer<MainCalendar> self(&main);
    main.messaging()->updateStatutCaseHoraire(orEmpty(record.idCaseHoraire), statut, true,
                                              [self, row, before, after] {
                                                  if (self && restoreTile(self->listTileDialog, row, after, before))
                                                      redrawListDialog(*self);
                                              });
    const bool autonome = main.typeCompte == u"autonome"_s;
    // For a confirmation, the row is redrawn before the SMS goes out, and the step returns early.
    // Autonome accounts send through the cell path; others through the service.
    if (value == u"smsConfirmation"_s) {
        redrawListDialog(main);
        if (autonome)
            main.messaging()->sendSmsConfirmationCell(record);
        else
            main.messaging()->sendSmsConfirmation(record);
        return;
    }
    if (value == u"soinsTermines"_s) {
        // An autonome account copies the text to the clipboard and opens an SMS to the cell
        // number; missing settings fall back to a default ParamAppInfo.
        if (autonome) {
            const QString text = smsSoinsTerminesText(main.paramApp.value_or(ParamAppInfo{}),
                                                      orEmpty(record.nomAnimal));
            copyToClipboard(&main, text);
            smsIntent(orEmpty(record.telCell), text);
        } else {
            main.messaging()->sendSmsSoinsTermines(record);
        }
    }
    redrawListDialog(main);
}

} // namespace

void MainCalendar::onSelectStatutListTile(int row, const QString &value)
{
    // Values that map to no status are ignored. Only "annuler" asks for confirmation, and the row
    // is checked again by applyStatut when the confirmation runs.
    if (!appointmentTile(*this, row) || statutOfMenuValue(value).isEmpty())
        return;
    if (value != u"annuler"_s)
        return applyStatut(*this, row, value);
    const QPointer<MainCalendar> self(this);
    showConfirmDialog(this, kSuppressionRdvTitle, kAnnulerCaseMessage, QColor(), u"non"_s, u"SUPPRIMER"_s,
                      [self, row, value] {
                          if (self)
                              applyStatut(*self, row, value);
                      });
}

void MainCalendar::onSelectContactListTile(int row, const QString &value)
{
    const ListTile *tile = appointmentTile(*this, row);
    if (!tile)
        return;
    // The record is copied before any action, so later changes to the list do not reach it.
    const CaseHoraire record = *tile->record;
    const RowMenuAction action = contactMenuAction(record, value);
    switch (action.kind) {
    case RowMenuAction::Kind::OpenClient:
        m_openers.openClientPage(orEmpty(record.idClient), paramApp);
        break;
    case RowMenuAction::Kind::OpenAnimal:
        m_openers.openAnimalPage(orEmpty(record.idAnimal), orEmpty(record.idClient), listNomToiletteur, paramApp);
        break;
    case RowMenuAction::Kind::Recu:
        messaging()->envoyerRecu(record);
        break;
    case RowMenuAction::Kind::Delete:
        onClickDeleteCaseHoraire(orEmpty(record.idCaseHoraire));
        break;
    // Every other kind is handed to runHandoff.
    default:
        m_sections.runHandoff(action);
        break;
    }
}

void MainCalendar::onSelectSmsTextListTile(int row, const QString &value)
{
    const ListTile *tile = appointmentTile(*this, row);
    if (!tile)
        return;
    const CaseHoraire record = *tile->record;
    // Values must match the menu labels exactly, spaces and line breaks included; any other value
    // does nothing.
    if (value == u"Sms conf."_s)
        messaging()->sendSmsConfirmationCell(record);
    else if (value == u"  Soins\nterminés"_s)
        messaging()->sendPhoneSmsSoinsTermine(record, paramApp);
    else if (value == u"Message\n       1"_s)
        messaging()->sendPhoneSmsMsg1(record);
    else if (value == u"Message\n       2"_s)
        messaging()->sendPhoneSmsMsg2(record);
}

void MainCalendar::onClickDeleteCaseHoraire(const QString &idCaseHoraire)
{
    const QPointer<MainCalendar> self(this);
    // Deletion posts only after confirmation, and only while the screen still exists.
    showConfirmDialog(this, kSuppressionRdvTitle, kSuppressionRdvMessage, QColor(), u"non"_s, u"SUPPRIMER"_s,
                      [self, idCaseHoraire] {
                          if (self)
                              self->deleteCaseHoraire(idCaseHoraire);
                      });
}

void MainCalendar::deleteCaseHoraire(const QString &idCaseHoraire)
{
    const LoadRequest request = deleteCaseHoraireRequest(license, idCaseHoraire);
    post(request.endpoint, request.fields, [this](const WebReply &reply) {
        const ActionOutcome outcome = deleteCaseHoraireOutcome(reply);
        // A deletion refused or unanswered: the appointment is still there.
        if (!outcome.reload) {
            showFailureAlert(this, outcome.toast);
            return;
        }
        // After a deletion, the calendar reloads on bottom index 0 and the pension on 4; other
        // sections are left as they are.
        if (bottomIndex == 0)
            reloadCalendar();
        else if (bottomIndex == 4)
            reloadPension();
    });
}
