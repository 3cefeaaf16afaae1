// Leaving the appointment editor, and its save buttons.
#include "pages/appointment/casehorairepage.h"

#include "util/dialogs.h"
#include "util/formfieldwidget.h"
#include "util/toast.h"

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
    if (!validateForm()) {
        textToast(this, QStringLiteral("save error"));
        return;
    }
    calculTaxes();
    redraw();
    // Nothing is posted yet: the page stays open with everything typed.
    textToast(this, QStringLiteral("L'enregistrement des rendez-vous n'est pas encore disponible."));
}

void CaseHorairePage::onLeavePage()
{
    if (isModified)
        saveConfirmDialog();
    else
        closePage(QStringLiteral("cancel"));
}

void CaseHorairePage::saveConfirmDialog()
{
    QPointer<CaseHorairePage> page(this);
    showDoubleActionDialog(
        this, QStringLiteral("Voulez-vous enregistrer avant de quitter?"), QString(), Qt::blue, QString(),
        QStringLiteral("Ne pas enregistrer"),
        [page] {
            if (page && !page->isClosed())
                page->closePage(QStringLiteral("cancel"));
        },
        QStringLiteral("ENREGISTRER"),
        [page] {
            if (page && !page->isClosed())
                page->saveFiche();
        });
}
