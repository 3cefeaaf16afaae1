#pragma once

#include "app/pagefactory.h"
#include "model/depenseInfo.h"
#include "pages/common/recordpage.h"
#include "pages/expense/depenserules.h"

#include <optional>

class FormFieldWidget;
class PictureSlotsArea;
class QCheckBox;
class QToolButton;

// Records one expense of the salon: date, reference, description, the
// amount with its TPS and TVQ and the total, the departure and destination
// with the kilometres driven (from the distance service), and two receipts,
// pictures or PDFs. Loads with "getDepenseById_V1.php", saves with
// "updateDepense_V1.php".
class DepensePage : public RecordPage
{
    Q_OBJECT
public:
    DepensePage(const QString &idDepense, const QString &license, const PageFactory::Settings &paramApp,
                QWidget *parent = nullptr);

    QString idDepense() const { return m_idDepense; }
    // What the form holds now.
    DepenseForm form() const;
    PictureSlotsArea *receipts() const { return m_receipts; }
    // The buttons inside the fields, as the user presses them.
    QToolButton *addTaxesButton() const { return m_addTaxes; }
    QToolButton *removeTaxesButton() const { return m_removeTaxes; }
    QToolButton *clearTpsButton() const { return m_clearTps; }
    QToolButton *clearTvqButton() const { return m_clearTvq; }
    QToolButton *distanceButton() const { return m_distance; }

    void addTaxes();
    void removeTaxes();
    void clearTps();
    void clearTvq();
    void calculateDistanceKm();
    void onDateTap();

protected:
    void pageOpened() override;
    std::optional<SaveRequest> prepareSave() override;
    SaveReplyRules saveReplyRules() const override;
    void savePosted() override;
    void saveSucceeded() override;

private:
    void buildForm();
    FormFieldWidget *addressField(const QString &caption);
    void fillInfoDepense();
    void fill(const DepenseForm &form);
    void writeAmounts(const DepenseAmounts &amounts);
    void afterDeleteTaxe();
    void onFocusChange();
    // "Montant invalide" under each amount that is not blank and no number;
    // true when they all read.
    bool checkAmountFields();
    void calculDistance(const QString &origin, const QString &destination);

    QString m_idDepense;
    QString m_license;
    PageFactory::Settings m_paramApp;
    std::optional<DepenseInfo> m_depense;

    FormFieldWidget *m_date;
    FormFieldWidget *m_refNum;
    FormFieldWidget *m_desc;
    FormFieldWidget *m_montant;
    FormFieldWidget *m_tps;
    FormFieldWidget *m_total;
    FormFieldWidget *m_tvq;
    FormFieldWidget *m_adresseDep;
    FormFieldWidget *m_adresseDest;
    QCheckBox *m_retourDomicile;
    FormFieldWidget *m_km;
    QToolButton *m_addTaxes;
    QToolButton *m_removeTaxes;
    QToolButton *m_clearTps;
    QToolButton *m_clearTvq;
    QToolButton *m_distance;
    PictureSlotsArea *m_receipts;
};
