/*
 * Builds the expense form and runs its load, its amount helpers, the distance lookup and the save
 * for RecordPage. The constructor builds every field and fills a blank form dated today when the
 * id is "0". pageOpened then posts the category request and, for an existing expense, loads the
 * record, fills the form and clears the modified flag. Buttons inside the fields compute taxes,
 * totals and kilometres through free functions of the same names, and leaving a number field
 * reformats all numbers once every amount reads. prepareSave checks, normalises and packs the
 * form; after the post the receipts upload, and on success they are given the loaded record's
 * stored image names.
 */
#include "pages/expense/depensepage.h"

#include "pages/common/addressfieldwidget.h"
#include "pages/common/formrules.h"
#include "pages/common/pictureslotrules.h"
#include "pages/common/pictureslotsarea.h"
#include "pages/expense/depenserequests.h"
#include "platform/distancematrix.h"
#include "widgets/accessiblerole.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/toast.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString pageTitle(const QString &idDepense)
{
    return idDepense == QLatin1String("0") ? QStringLiteral("Nouvelle dépense   ")
                                           : QStringLiteral("Modif. dépense      ");
}

QWidget *pair(QWidget *left, QWidget *right)
{
    // The row has no parent until a layout adopts it; both sides stretch by 1, so the two fields
    // split the width evenly.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return row;
}

QString invalidAddressToast()
{
    return QStringLiteral("Adresse invalide");
}

} // namespace

DepensePage::DepensePage(const QString &idDepense, const QString &license, const PageFactory::Settings &paramApp,
                         QWidget *parent)
    : RecordPage(pageTitle(idDepense), parent)
    , m_idDepense(idDepense)
    , m_license(license)
    , m_paramApp(paramApp)
{
    setObjectName(QStringLiteral("depensePage"));
    buildForm();
    // Only a new expense is filled here; an existing one waits for the load started in pageOpened.
    if (m_idDepense == QLatin1String("0"))
        fill(newDepenseForm(QDate::currentDate(), m_paramApp ? orEmpty(m_paramApp->adresseInitiale) : QString()));
}

void DepensePage::pageOpened()
{
    // The categories are asked as the service expects; the page offers none.
    post(kGetCatDepenseEndpoint, getCatDepenseFields(m_license),
         [](const WebReply &reply) { (void)readCatDepenseReply(reply); });
    // The expense is loaded after the category request is posted, and only when the id is not "0".
    if (m_idDepense != QLatin1String("0"))
        fillInfoDepense();
}

FormFieldWidget *DepensePage::addressField(const QString &caption)
{
    // Returned as a plain FormFieldWidget, so the rest of the page reads and writes it like any
    // other field.
    auto *field = new AddressFieldWidget(caption);
    // Typing alone changes nothing; a chosen or submitted address does.
    connect(field, &AddressFieldWidget::changed, this, [this] { setModified(); });
    return field;
}

void DepensePage::buildForm()
{
    m_date = new FormFieldWidget(QStringLiteral("Date dépense"));
    // Read-only: the date changes only through the picker opened by activated, in onDateTap.
    m_date->setReadOnly(true);
    m_refNum = new FormFieldWidget(QStringLiteral("No Réf."));
    m_refNum->setHint(QStringLiteral("Numéro de référence pour vos dossiers"));
    m_refNum->setValueLook(QColor(0x21, 0x21, 0x21), true);
    auto *refIcon = new QLabel;
    refIcon->setPixmap(frameIconPixmap(FrameIcon::AttachFile, QColor(0x75, 0x75, 0x75), 20));
    refIcon->setToolTip(QStringLiteral("Numéro de référence pour vos dossiers"));
    m_refNum->addLeading(refIcon);
    m_desc = new FormFieldWidget(QStringLiteral("Description de la dépense"), FormFieldWidget::Kind::MultiLine);
    m_montant = new FormFieldWidget(QStringLiteral("Montant"));
    m_tps = new FormFieldWidget(QStringLiteral("TPS"));
    m_total = new FormFieldWidget(QStringLiteral("Montant total"));
    m_tvq = new FormFieldWidget(QStringLiteral("TVQ"));
    // TPS and TVQ change only through the tax and clear buttons, formatting and fill, never by
    // typing.
    m_tps->setReadOnly(true);
    m_tvq->setReadOnly(true);
    m_adresseDep = addressField(QStringLiteral("Départ"));
    m_adresseDest = addressField(QStringLiteral("Destination"));
    m_retourDomicile = makeCheckBox(QStringLiteral("Retour à domicile"));
    m_km = new FormFieldWidget(QStringLiteral("Distance KM"));
    // The km field is required; the check runs at save time, through validate in prepareSave.
    m_km->setCheck(requiredFieldMessage);

    // Both tax buttons carry the same caption: the one in Montant adds taxes to it, the one in
    // Montant total takes them back out.
    m_addTaxes = addFieldButton(m_montant, FrameIcon::Money, QStringLiteral("Calculer les taxes"));
    m_removeTaxes = addFieldButton(m_total, FrameIcon::Money, QStringLiteral("Calculer les taxes"));
    m_clearTps = addFieldButton(m_tps, FrameIcon::Cancel, QStringLiteral("Effacer la TPS"));
    m_clearTvq = addFieldButton(m_tvq, FrameIcon::Cancel, QStringLiteral("Effacer la TVQ"));
    m_distance = addFieldButton(m_km, FrameIcon::Directions, QStringLiteral("Calcul Kilométrage"));
    // These are only hints to the input method; text that is not a number is caught by
    // checkMoneyField.
    for (FormFieldWidget *number : {m_montant, m_tps, m_total, m_tvq, m_km})
        number->setValueInputHints(Qt::ImhFormattedNumbersOnly);

    PictureSlotsOptions receiptOptions;
    // The receipt slots take their quality offsets from kReceiptOffsets.
    receiptOptions.qualityOffsets[0] = kReceiptOffsets[0];
    receiptOptions.qualityOffsets[1] = kReceiptOffsets[1];
    receiptOptions.receipts = true;
    m_receipts = new PictureSlotsArea(receiptOptions, m_paramApp ? orEmpty(m_paramApp->idSalon) : QString());

    auto *column = new QVBoxLayout;
    column->addWidget(pair(m_date, m_refNum));
    column->addWidget(m_desc);
    column->addWidget(pair(m_montant, m_tps));
    column->addWidget(pair(m_total, m_tvq));
    column->addWidget(m_adresseDep);
    column->addWidget(m_adresseDest);
    column->addWidget(pair(m_retourDomicile, m_km));
    column->addWidget(m_receipts);
    auto *closingBar = new QFrame;
    closingBar->setFrameShape(QFrame::HLine);
    setAccessibleRole(closingBar, QAccessible::Separator);
    closingBar->setFixedHeight(8);
    column->addWidget(closingBar);
    column->addStretch(1);
    setScrollingForm(column);

    const auto modifies = [this] { setModified(); };
    // TPS, TVQ and the date are left out because they cannot be typed in; the date marks the page
    // itself, and the addresses are wired in addressField.
    for (FormFieldWidget *typed : {m_refNum, m_desc, m_montant, m_total, m_km})
        connect(typed, &FormFieldWidget::edited, this, modifies);
    connect(m_retourDomicile, &QCheckBox::toggled, this, modifies);
    connect(m_receipts, &PictureSlotsArea::modified, this, modifies);
    for (FormFieldWidget *number : {m_montant, m_tps, m_total, m_tvq, m_km}) {
        // Any of the five number fields losing focus, read-only ones included, triggers the
        // reformat.
        connect(number, &FormFieldWidget::focusChanged, this, [this](bool focused) {
            if (!focused)
                onFocusChange();
        });
    }
    connect(m_date, &FormFieldWidget::activated, this, &DepensePage::onDateTap);
    connect(m_addTaxes, &QToolButton::clicked, this, &DepensePage::addTaxes);
    connect(m_removeTaxes, &QToolButton::clicked, this, &DepensePage::removeTaxes);
    connect(m_clearTps, &QToolButton::clicked, this, &DepensePage::clearTps);
    connect(m_clearTvq, &QToolButton::clicked, this, &DepensePage::clearTvq);
    connect(m_distance, &QToolButton::clicked, this, &DepensePage::calculateDistanceKm);
}

DepenseForm DepensePage::form() const
{
    DepenseForm form;
    // Texts are taken raw, as shown; formatting happens only in onFocusChange and in the save.
    form.dateDepense = m_date->text();
    form.refNum = m_refNum->text();
    form.descDepense = m_desc->text();
    form.montant = m_montant->text();
    form.tps = m_tps->text();
    form.montantTotal = m_total->text();
    form.tvq = m_tvq->text();
    form.adresseDep = m_adresseDep->text();
    form.adresseDest = m_adresseDest->text();
    form.km = m_km->text();
    form.retourDomicile = m_retourDomicile->isChecked();
    return form;
}

void DepensePage::fill(const DepenseForm &form)
{
    m_date->setText(form.dateDepense);
    m_refNum->setText(form.refNum);
    m_desc->setText(form.descDepense);
    m_montant->setText(form.montant);
    m_tps->setText(form.tps);
    m_total->setText(form.montantTotal);
    m_tvq->setText(form.tvq);
    m_adresseDep->setText(form.adresseDep);
    m_adresseDest->setText(form.adresseDest);
    m_km->setText(form.km);
    // Only the checkbox is silenced, because its toggled signal is wired straight to setModified.
    const QSignalBlocker quiet(m_retourDomicile);
    m_retourDomicile->setChecked(form.retourDomicile);
}

void DepensePage::fillInfoDepense()
{
    // The record is kept in m_depense because saveSucceeded needs its stored image names.
    loadRecord<DepenseInfo>(kGetDepenseByIdEndpoint, getDepenseByIdFields(m_license, m_idDepense), &m_idDepense,
                            readDepenseReply, [this](const DepenseInfo &depense) {
                                m_depense = depense;
                                fill(depenseFormFromRecord(depense));
                                m_receipts->showStored(orEmpty(depense.image1), orEmpty(depense.image2));
                                // Cleared last, so a freshly loaded page starts unmodified
                                // whatever the fills above signalled.
                                setModified(false);
                            });
}

void DepensePage::writeAmounts(const DepenseAmounts &amounts)
{
    // All four amount fields are overwritten together; km is left alone.
    m_montant->setText(amounts.montant);
    m_tps->setText(amounts.tps);
    m_tvq->setText(amounts.tvq);
    m_total->setText(amounts.montantTotal);
}

void DepensePage::addTaxes()
{
    // Worked out from a text that is no amount, the taxes would replace it with 0.00.
    if (!checkMoneyField(m_montant))
        return;
    // The leading :: calls the free function; without it, this member would call itself.
    writeAmounts(::addTaxes(m_montant->text()));
}

void DepensePage::removeTaxes()
{
    if (!checkMoneyField(m_total))
        return;
    // The total must read as money, because the amount is worked back from it.
    writeAmounts(::removeTaxes(m_total->text()));
}

void DepensePage::clearTps()
{
    // The cleared tax is written first, so afterDeleteTaxe reads the new zero.
    m_tps->setText(QStringLiteral("0.00"));
    afterDeleteTaxe();
}

void DepensePage::clearTvq()
{
    m_tvq->setText(QStringLiteral("0.00"));
    afterDeleteTaxe();
}

void DepensePage::afterDeleteTaxe()
{
    // The total is replaced only when the free function yields a value; otherwise it stays as it
    // was.
    if (const auto total = ::afterDeleteTaxe(m_montant->text(), m_tps->text(), m_tvq->text()))
        m_total->setText(*total);
}

void DepensePage::onFocusChange()
{
    // An amount that is no number stays as typed, its message under it: made
    // "0.00" here, it would be lost, and saved.
    if (!checkAmountFields())
        return;
    // The whole form is formatted, but only the five number fields are written back.
    const DepenseForm formatted = withNumbersFormatted(form());
    m_montant->setText(formatted.montant);
    m_tps->setText(formatted.tps);
    m_total->setText(formatted.montantTotal);
    m_tvq->setText(formatted.tvq);
    m_km->setText(formatted.km);
}

bool DepensePage::checkAmountFields()
{
    bool valid = true;
    for (FormFieldWidget *amount : {m_montant, m_tps, m_total, m_tvq})
        valid = checkMoneyField(amount) && valid;
    return valid;
}

void DepensePage::onDateTap()
{
    // A tap that arrives after the page is closed opens no picker.
    if (isClosed())
        return;
    // Only the first ten characters are read; an empty or differently shaped text gives an invalid
    // date, so the picker opens on today.
    const QDate shown = QDate::fromString(m_date->text().left(10), QStringLiteral("yyyy-MM-dd"));
    DatePickerDialog::ask(this, QStringLiteral("Sélectionner une date"), shown.isValid() ? shown : QDate::currentDate(),
                          QDate(1900, 1, 1), QDate(3000, 12, 31), [this](const QDate &day) {
                              m_date->setText(dateFieldText(day.year(), day.month(), day.day()));
                              // Marked here because the date field is not in the edited
                              // connections.
                              setModified();
                          });
}

void DepensePage::calculateDistanceKm()
{
    const QString origin = m_adresseDep->text();
    const QString destination = m_adresseDest->text();
    // Either address blank sets 0.00 without calling the service.
    if (origin.isEmpty() || destination.isEmpty()) {
        m_km->setText(QStringLiteral("0.00"));
        return;
    }
    calculDistance(origin, destination);
}

void DepensePage::calculDistance(const QString &origin, const QString &destination)
{
    setFormBusy(true);
    requestDistance(origin, destination, this, [this](const DistanceOutcome &outcome) {
        // Cleared first, so the form comes back to life whatever the outcome.
        setFormBusy(false);
        // Without a key or a usable service address the installation says so.
        if (outcome.reason == DistanceOutcome::Reason::NoKey
            || outcome.reason == DistanceOutcome::Reason::BadServiceAddress)
            textToast(this, outcome.message());
        // One toast per invalid address, as counted by invalidAddressToasts.
        for (int i = 0; i < invalidAddressToasts(outcome); ++i)
            textToast(this, invalidAddressToast());
        // The return-home box is read when the reply comes, not when the request was made; km is
        // written only when text comes back.
        if (const auto km = distanceKmText(outcome, m_retourDomicile->isChecked()))
            m_km->setText(*km);
    });
}

std::optional<RecordPage::SaveRequest> DepensePage::prepareSave()
{
    // No save while a receipt is still compressing, since its file name would not be final.
    if (m_receipts->isBusy()) {
        textToast(this, pictureStillCompressingToast());
        return std::nullopt;
    }
    // Amounts are checked before formForSave, so text that is not a number is never normalised
    // into the save.
    if (!checkAmountFields())
        return std::nullopt;
    const DepenseForm saved = formForSave(form());
    // The normalised values are shown before km is validated, so the required check sees exactly
    // what will be sent.
    fill(saved);
    if (!m_km->validate())
        return std::nullopt;
    return SaveRequest{kUpdateDepenseEndpoint,
                       updateDepenseFields(m_license, m_idDepense, saved, m_receipts->fileName(1),
                                           m_receipts->fileName(2))};
}

SaveReplyRules DepensePage::saveReplyRules() const
{
    // A reply carrying "doublon" is answered with doublonTelephoneToast.
    return {{{QStringLiteral("doublon"), doublonTelephoneToast()}}};
}

void DepensePage::savePosted()
{
    // Receipts upload only after the save request has been posted.
    m_receipts->uploadSlots();
}

void DepensePage::saveSucceeded()
{
    // For a new expense m_depense is unset, so empty names are passed.
    m_receipts->saveSucceeded(m_depense ? orEmpty(m_depense->image1) : QString(),
                              m_depense ? orEmpty(m_depense->image2) : QString());
}
