// The appointment editor's proposed duration, price and "Av Taxes", the
// service choice that runs them, and the date, length and price fields:
// their pickers and their normalisation when they lose the focus.
#include "pages/appointment/casehorairepage.h"

#include "pages/common/numberfieldrules.h"
#include "platform/osinfo.h"
#include "util/numbers.h"
#include "widgets/dialogs/datetimesheetdialog.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"

#include <QLineEdit>
#include <QPointer>

CaseHorairePriceInput CaseHorairePage::priceInput() const
{
    return {codeSoinsController->text(), listCodeSoins, listSoins, listRace, nomRaceController->text(),
            tempsExtraController->text(), tarifExtraController->text(), soinsExtras.listSoinsExtraInfo()};
}

void CaseHorairePage::calculDuree()
{
    if (const auto duree = ::calculDuree(priceInput()))
        dureeController->setText(*duree);
}

void CaseHorairePage::calculPrix()
{
    const auto prix = ::calculPrix(priceInput());
    if (!prix)
        return;
    prixFinalController->setText(*prix);
    calculTaxes();
}

void CaseHorairePage::calculTaxes()
{
    if (const auto avTx = ::calculTaxes(prixFinalController->text(), tauxTPS, tauxTVQ))
        prixAvTxController->setText(*avTx);
}

void CaseHorairePage::onSelectSoins(const QString &code)
{
    closeKeyboard(this);
    codeSoinsController->setText(code);
    calculDuree();
    calculPrix();
    isModified = true;
    redraw();
}

void CaseHorairePage::onDureeFocusChanged(bool hasFocus)
{
    if (hasFocus)
        return;
    // A text that is no number stays as typed for the save's check.
    if (minutesFieldMessage(dureeController->text()).isEmpty())
        dureeController->setText(getIntFormat(dureeController->text()));
}

void CaseHorairePage::onPrixFocusChanged(bool hasFocus)
{
    if (hasFocus)
        return;
    prixFinalController->setErrorText(moneyFieldMessage(prixFinalController->text()));
    if (!prixFinalController->errorText().isEmpty())
        return;
    prixFinalController->setText(getMoneyFormat(prixFinalController->text()));
    calculTaxes();
}

namespace {
// Windows and macOS have a picker dialog; the others a picker sheet.
bool hasPickerDialog()
{
    return isWindows() || isMacOS();
}
} // namespace

void CaseHorairePage::showDateHeurePicker()
{
    const QDateTime start = readDateHeure(dateHeureController->text());
    QPointer<CaseHorairePage> page(this);
    if (hasPickerDialog()) {
        dateTimePickerDialog(this, start, dateHeureController->lineEdit(), [page] {
            if (page) {
                page->isModified = true;
                page->redraw();
            }
        });
        return;
    }
    const QDateTime earliest(QDate(1900, 1, 1), QTime(0, 0));
    const QDateTime latest(QDate(3000, 12, 31), QTime(0, 0));
    auto *sheet = DateTimeSheetDialog::ask(this, start, earliest, latest, [page](const QDateTime &chosen) {
        if (!page)
            return;
        page->dateHeureController->setText(dateHeureText(chosen));
        page->isModified = true;
        page->redraw();
    });
    sheet->closeWith(this);
}

void CaseHorairePage::showDateHeureFinPicker()
{
    const QDateTime initialEnd =
        dateHeureFin(readDateHeure(dateHeureController->text()), dureeController->text());
    if (hasPickerDialog()) {
        showDateHeureFinPickerDialog(initialEnd);
        return;
    }
    QPointer<CaseHorairePage> page(this);
    auto *sheet = DateTimeSheetDialog::ask(this, initialEnd, std::nullopt, std::nullopt,
                                           [page](const QDateTime &end) {
        if (!page)
            return;
        const QDateTime start = readDateHeure(page->dateHeureController->text());
        page->dureeController->setText(getIntFormat(QString::number(minutesBetween(start, end))));
        page->isModified = true;
        page->redraw();
    });
    sheet->closeWith(this);
}

void CaseHorairePage::showDateHeureFinPickerDialog(const QDateTime &initialEnd)
{
    QPointer<CaseHorairePage> page(this);
    // The dialog writes the end into the length field (the initial end when
    // it is dismissed); the length is derived from it once it has closed.
    dateTimePickerDialog(this, initialEnd, dureeController->lineEdit(), [page] {
        if (!page)
            return;
        const QDateTime start = readDateHeure(page->dateHeureController->text());
        const QDateTime end = readDateHeure(page->dureeController->text());
        page->dureeController->setText(getIntFormat(QString::number(minutesBetween(start, end))));
        page->isModified = true;
        page->redraw();
    });
}
