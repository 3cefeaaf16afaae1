// Saving the appointment editor's form, the waiting-list question that may
// follow, and leaving the page.
#include "pages/appointment/casehorairepage.h"

#include "net/savereplytext.h"
#include "pages/appointment/casehorairesave.h"
#include "pages/appointment/editorwidgets.h"
#include "pages/common/addressfieldwidget.h"
#include "pages/common/pictureslotsarea.h"
#include "pages/common/savereply.h"
#include "platform/picturestorage.h"
#include "shared/sharedrequests.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/keyboardfocus.h"
#include "widgets/tabrowbar.h"
#include "widgets/toast.h"

#include <QFile>
#include <QLineEdit>

bool CaseHorairePage::validateForm()
{
    // Every check runs, so that every failing field shows its message at once.
    bool valid = true;
    for (FormFieldWidget *field : std::as_const(m_formFields))
        valid = field->validate() && valid;
    return valid;
}

void CaseHorairePage::saveFiche()
{
    // One save at a time: a second press would create the appointment twice.
    if (isSaving || isClosed())
        return;
    // Saved already, and the waiting-list question left without an answer.
    if (!savedResult.isEmpty()) {
        closePage(savedResult);
        return;
    }
    if (!isCaseHoraireLoaded) {
        textToastBottom(this, recordNotLoadedToast());
        return;
    }
    if (!validateForm()) {
        textToast(this, QStringLiteral("save error"));
        // The fields checked are the Infos tab's: it shows again with the
        // first of them in view and focused, so that its message is read.
        m_tabBar->setCurrentIndex(0);
        focusFirstFieldInError(m_infosTab);
        return;
    }
    calculTaxes();

    CaseHoraireSaveInput in;
    in.license = license;
    in.idCaseHoraire = idCaseHoraire;
    in.dateHeure = dateHeureController->text();
    in.duree = dureeController->text();
    in.nomAnimal = nomAnimalController->text();
    in.noteAnimal = noteAnimalController->text();
    in.tempsExtra = tempsExtraController->text();
    in.tarifExtra = tarifExtraController->text();
    in.idClient = idClient;
    in.prenomClient = prenomClientController->text();
    in.nomClient = nomClientController->text();
    in.telMaison = telMaisonController->text();
    in.telCell = telCellController->text();
    in.noteClient = noteClientController->text();
    in.noteClient2 = noteText(0);
    in.noteClient3 = noteText(1);
    in.noteClient4 = noteText(2);
    in.courriel = courrielController->text();
    in.adresseDep = adresseDepController->text();
    in.nomToiletteur = nomToiletteur;
    in.idToiletteur = idToiletteur;
    in.noteRDV = noteRDVController->text();
    in.prixFinal = prixFinalController->text();
    in.prixAvTx = prixAvTxController->text();
    in.tauxTPS = tauxTPS;
    in.tauxTVQ = tauxTVQ;
    in.codeSoins = codeSoinsController->text();
    in.toiletteurPref = toiletteurPrefController->text();
    in.listSoinsExtra = getSoinsExtraInfoString();
    in.borderColor = borderColor;
    in.pathImage1 = pathImage1;
    in.pathImage2 = pathImage2;
    in.nomRace = nomRaceController->text();
    in.listSoins = listSoins;
    in.listCodeSoins = listCodeSoins;
    in.listAnimal = listAnimal;
    in.listNomAnimal = listNomAnimal;
    in.listRace = listRace;
    in.listNomToiletteur = listNomToiletteur;
    in.listIdToiletteur = listIdToiletteur;
    const CaseHoraireSave save = caseHoraireSave(in);
    idToiletteur = save.idToiletteur;

    updateFiche(save.fields, replacedPictureNames(save.animal, pathImage1, pathImage2));

    // The slots' files go up again, as the shared picture slots send theirs.
    uploadPictureFiles(paramApp ? orEmpty(paramApp->idSalon) : QString(), {pathImage1, pathImage2}, window());
}

void CaseHorairePage::updateFiche(const FormFields &fields, const QStringList &replacedPictures)
{
    isSaving = true;
    isLoading = true;
    redraw();
    emit saveRunningChanged(true);
    const QString postedId = idCaseHoraire;
    post(updateFicheRDV, fields, [this, postedId, replacedPictures](const WebReply &reply) {
        isSaving = false;
        isLoading = false;
        redraw();
        emit saveRunningChanged(false);
        // A refusal stays on screen: the form keeps what was typed.
        if (const QString failure = saveFailureText(reply); !failure.isEmpty()) {
            textToastBottom(this, failure);
            return;
        }
        const QString text = reply.text;
        const SaveReply read = readSaveReply(text);
        if (read.outcome == SaveOutcome::Duplicate) {
            textToastBottom(this, doublonTelephoneToast());
            return;
        }
        if (read.outcome == SaveOutcome::Refused) {
            textToastBottom(this, saveRefusalText(text));
            return;
        }
        // Replaced pictures leave the storage only once the record no longer names them.
        const QString idSalon = paramApp ? orEmpty(paramApp->idSalon) : QString();
        for (const QString &name : replacedPictures) {
            if (isSafePictureName(name))
                firebaseDeleteFile(pictureObjectPath(idSalon, name), window());
        }
        for (const QString &removed : std::as_const(removedPictureFiles)) {
            if (removed != pathImage1 && removed != pathImage2)
                QFile::remove(removed);
        }
        removedPictureFiles.clear();
        if (read.idAttente == QLatin1String("0")) {
            closePage(QStringLiteral("saved~") + text + QStringLiteral("~no"));
            return;
        }
        savedResult = QStringLiteral("saved~") + text + QStringLiteral("~no");
        QPointer<CaseHorairePage> page(this);
        const QString idAttente = read.idAttente;
        showDoubleActionDialog(
            this, waitingListQuestion(caseHoraire, postedId, dateHeureController->text()), QString(), Qt::blue,
            QString(), QStringLiteral("Non"),
            [page, text] {
                if (page && !page->isClosed())
                    page->closePage(QStringLiteral("saved~") + text + QStringLiteral("~no"));
            },
            QStringLiteral("Oui"),
            [page, idAttente, text] {
                if (page && !page->isClosed())
                    page->deleteAttente(idAttente, text);
            });
    });
}

void CaseHorairePage::deleteAttente(const QString &idAttente, const QString &reply)
{
    QPointer<QWidget> window(this->window());
    post(kDeleteAttenteEndpoint, deleteAttenteFields(license, idAttente), [this, window, reply](const WebReply &answer) {
        QString message = QStringLiteral("Supprimé");
        if (!answer.received)
            message = serviceUnreachableText(answer);
        else if (answer.text.contains(QLatin1String("erreur")))
            message = answer.text;
        if (window)
            textToast(window, message);
        closePage(QStringLiteral("saved~") + reply + QStringLiteral("~updateAttente"));
    });
}

void CaseHorairePage::onLeavePage()
{
    // Leaving waits for the save on its way: its reply closes the page, or
    // keeps it with what was typed.
    if (isSaving || isClosed())
        return;
    if (!savedResult.isEmpty())
        closePage(savedResult);
    else if (isModified)
        saveConfirmDialog();
    else
        closePage(QStringLiteral("cancel"));
}

void CaseHorairePage::saveConfirmDialog()
{
    askSaveBeforeLeaving(this, [this] { saveFiche(); });
}
