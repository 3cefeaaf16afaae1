// The extra services of the appointment editor: the chips, adding and
// removing an extra, and the dialog "Extra" with its fields.
#include "pages/appointment/casehorairepage.h"

#include "pages/appointment/extradialog.h"
#include "pages/common/numberfieldrules.h"
#include "util/numbers.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"

#include <QPushButton>
#include <QToolButton>

void CaseHorairePage::addSoinsExtraTag()
{
    isModified = true;
    // The new extra is added for the current idCaseHoraire; price and duration are not recomputed
    // here, as confirmSoinsExtra does that.
    soinsExtras.addNew(idCaseHoraire);
    redraw();
}

void CaseHorairePage::removeSoinsExtraTag(int position)
{
    isModified = true;
    soinsExtras.remove(position);
    // Price and duration are recomputed after the removal, so the sums no longer hold the removed
    // extra.
    calculPrix();
    calculDuree();
    redraw();
}

void CaseHorairePage::askRemoveSoinsExtraTag(int position)
{
    // The dialog may answer after the page is deleted or closed; the guard drops the removal then,
    // and cancel does nothing.
    QPointer<CaseHorairePage> page(this);
    showDoubleActionDialog(this, QStringLiteral("Retirer cet extra ?"), QString(), Qt::blue, QString(),
                           QStringLiteral("annuler"), [] {}, QStringLiteral("SUPPRIMER"), [page, position] {
                               if (page && !page->isClosed())
                                   page->removeSoinsExtraTag(position);
                           });
}

void CaseHorairePage::openSoinsExtra(int position)
{
    // A position out of range, or an open while a dialog is already up, is ignored.
    if (position < 0 || position >= soinsExtras.count() || (m_extraDialog && m_extraDialog->isOpen()))
        return;
    openExtraDialog(position);
}

void CaseHorairePage::openExtraDialog(int position)
{
    // The fields of an earlier dialog are gone: no text they noted holds.
    m_textOnFocus.clear();
    auto *dialog = new ExtraDialog(this);
    // Its fields call into this page.
    dialog->closeWith(this);
    m_extraDialog = dialog;
    // The extra controllers are repointed to the new dialog's fields; every handler below reads
    // them through these members.
    codeSoinsExtraController = dialog->codeField();
    descSoinsExtraController = dialog->descriptionField();
    montantSoinsExtraController = dialog->montantField();
    dureeSoinsExtraController = dialog->minutesField();

    const SoinsExtraInfo &extra = soinsExtras.listSoinsExtraInfo().at(position);
    codeSoinsExtraController->setText(orEmpty(extra.codeSoinsExtra));
    descSoinsExtraController->setText(orEmpty(extra.descSoinsExtra));
    montantSoinsExtraController->setText(orEmpty(extra.montantSoinsExtra));
    dureeSoinsExtraController->setText(orEmpty(extra.dureeSoinsExtra));

    // The menu lists the descriptions of the services offered for the breed and groomer, as last
    // loaded.
    QToolButton *menu = dialog->descriptionMenu();
    connect(menu, &QToolButton::clicked, this, [this, menu] {
        ChoiceMenu::open(menu, listDescSoins, [this](const QString &description) {
            onSelectSoinsExtra(description);
        });
    });
    connect(descSoinsExtraController, &FormFieldWidget::focusChanged, this,
            &CaseHorairePage::onDescSoinsExtraFocusChange);
    // Typing in the amount or the minutes marks the page changed at once, before the dialog is
    // confirmed.
    for (FormFieldWidget *field : {montantSoinsExtraController.data(), dureeSoinsExtraController.data()})
        connect(field, &FormFieldWidget::edited, this, [this] { isModified = true; });
    connect(montantSoinsExtraController, &FormFieldWidget::focusChanged, this,
            &CaseHorairePage::onTarifSoinsExtraFocusChanged);
    connect(dureeSoinsExtraController, &FormFieldWidget::focusChanged, this,
            &CaseHorairePage::onTempsSoinsExtraFocusChanged);
    // Cancel only dismisses, so the extra keeps its stored values.
    connect(dialog->cancelButton(), &QPushButton::clicked, dialog, &ModalOverlay::dismiss);
    connect(dialog->okButton(), &QPushButton::clicked, this, [this, position] { confirmSoinsExtra(position); });
    dialog->open();
    // Focus starts on the description, so leaving it runs onSelectSoinsExtra through
    // onDescSoinsExtraFocusChange.
    descSoinsExtraController->editor()->setFocus(Qt::PopupFocusReason);
}

void CaseHorairePage::confirmSoinsExtra(int position)
{
    if (!m_extraDialog)
        return;
    // Values are read before the dialog closes and captured by value, since its fields go with it.
    const QString code = codeSoinsExtraController->text();
    const QString description = descSoinsExtraController->text();
    const QString montant = montantSoinsExtraController->text();
    const QString minutes = dureeSoinsExtraController->text();
    const SoinsExtraErrors errors = checkSoinsExtra(code, description, montant, minutes);
    descSoinsExtraController->setErrorText(errors.description);
    montantSoinsExtraController->setErrorText(errors.montant);
    dureeSoinsExtraController->setErrorText(errors.minutes);
    // Any error keeps the dialog open with its messages under the fields.
    if (!errors.isEmpty())
        return;
    QPointer<CaseHorairePage> page(this);
    // The change is applied only once the dialog has closed, and not at all if the page is gone by
    // then.
    m_extraDialog->closeThen([page, position, code, description, montant, minutes] {
        if (!page)
            return;
        // The save joins the fields with ";": amounts and minutes go as numbers.
        page->soinsExtras.confirm(position, code, description, getMoneyFormat(montant), getIntFormat(minutes));
        page->isModified = true;
        page->calculDuree();
        page->calculPrix();
        page->redraw();
    });
}

void CaseHorairePage::onSelectSoinsExtra(const QString &description)
{
    if (!m_extraDialog)
        return;
    descSoinsExtraController->setText(description);
    // The code always follows the description; the amount and minutes are taken only when it names
    // an offered service, so typed values stay for a free description.
    const SoinsExtraChoice choice = soinsExtraChoice(description, listDescSoins, listSoins);
    codeSoinsExtraController->setText(choice.code);
    if (choice.fromService) {
        montantSoinsExtraController->setText(choice.montant);
        dureeSoinsExtraController->setText(choice.minutes);
    }
    redraw();
}

void CaseHorairePage::onDescSoinsExtraFocusChange(bool hasFocus)
{
    // Leaving the description looks it up, but only while the dialog is open.
    if (!hasFocus && m_extraDialog && m_extraDialog->isOpen())
        onSelectSoinsExtra(descSoinsExtraController->text());
}

void CaseHorairePage::onTarifSoinsExtraFocusChanged(bool hasFocus)
{
    // Focus events while no dialog is open do nothing.
    if (!m_extraDialog || !m_extraDialog->isOpen())
        return;
    if (leftWithNewValue(montantSoinsExtraController, hasFocus, [](const QString &t) { return getMoneyFormat(t); },
                         &moneyFieldMessage))
        calculPrix();
    // The redraw runs on gaining focus too, and shows any message set on leaving.
    redraw();
}

void CaseHorairePage::onTempsSoinsExtraFocusChanged(bool hasFocus)
{
    if (!m_extraDialog || !m_extraDialog->isOpen())
        return;
    // As for the amount, with the minutes and the duration.
    if (leftWithNewValue(dureeSoinsExtraController, hasFocus, [](const QString &t) { return getIntFormat(t); },
                         &minutesFieldMessage))
        calculDuree();
    redraw();
}
