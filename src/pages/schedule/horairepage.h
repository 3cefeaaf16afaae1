#pragma once

#include "app/page.h"
#include "model/modeleHoraireInfo.h"
#include "model/paramAppInfo.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class BusyOverlay;
class FormFieldWidget;
class RecordAppBar;
class QToolButton;

// Applies one weekly schedule template to every day of a date range for one
// groomer ("insertCaseNaFromModele_V3.php"), or, with the last entry of the
// template menu, deletes the range's grey slots ("deleteCaseNaByDates_V3.php").
// Closes with "saved" after an apply, after "J'ai terminé" once grey slots
// were deleted, and from the back arrow once they were; else without result.
class HorairePage : public Page
{
    Q_OBJECT
public:
    HorairePage(const QString &license, const QStringList &listIdToiletteur, const QStringList &listNomToiletteur,
                const QString &nomToiletteur, const QDateTime &dateDebut,
                const std::optional<ParamAppInfo> &paramApp, QWidget *parent = nullptr);

    // ---- the state; only the page writes it.
    QString license;
    QStringList listIdToiletteur;
    QStringList listNomToiletteur;
    QList<ModeleHoraireInfo> listModeleHoraire;
    QStringList listNomModele;
    QDate dateDebut;
    QDate dateFin;
    bool isLoading = false;
    bool isDeleted = false;

    void onSelectModele(const QString &nomModele);
    void onSelectToiletteur(const QString &nom);
    void showPickerDateDeb();
    void showPickerDateFin();
    void save();
    void onLeavePage();

    RecordAppBar *appBar() const { return m_appBar; }
    FormFieldWidget *modeleField() const { return m_modele; }
    FormFieldWidget *toiletteurField() const { return m_toiletteur; }
    FormFieldWidget *dateDebutField() const { return m_dateDebut; }
    FormFieldWidget *dateFinField() const { return m_dateFin; }
    QToolButton *modeleMenuButton() const { return m_modeleMenu; }
    QToolButton *toiletteurMenuButton() const { return m_toiletteurMenu; }
    BusyOverlay *busyOverlay() const { return m_busy; }

protected:
    void pageOpened() override;

private:
    void fillListModele();
    void insertCaseNaFromModel(const QString &idModeleHoraire, const QString &dates, const QString &idToiletteur);
    void deleteCaseNAByDate(const QString &dateDeb, const QString &dateFin, const QString &idToiletteur);
    void setLoading(bool loading);
    void showDatePicker(bool debut);
    void redraw();

    RecordAppBar *m_appBar;
    FormFieldWidget *m_modele;
    FormFieldWidget *m_toiletteur;
    FormFieldWidget *m_dateDebut;
    FormFieldWidget *m_dateFin;
    QToolButton *m_modeleMenu;
    QToolButton *m_toiletteurMenu;
    BusyOverlay *m_busy;
};
