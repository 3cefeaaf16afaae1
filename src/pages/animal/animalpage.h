#pragma once

#include "app/pagefactory.h"
#include "model/animalInfo.h"
#include "model/raceInfo.h"
#include "pages/animal/animalrules.h"
#include "pages/common/recordpage.h"

#include <QStringList>

#include <optional>

class FormFieldWidget;
class PictureSlotsArea;
class QCheckBox;
class QToolButton;
class SuggestionListWidget;

// Creates or edits one animal of a client: name, breed (a type-ahead over
// the breed list) and the totals it gives, extras, birthday, preferred
// groomer, note, activity, the reminder of its next appointment and its two
// pictures. Loads the animal and the breeds, saves with "updateAnimal_V4.php".
class AnimalPage : public RecordPage
{
    Q_OBJECT
public:
    AnimalPage(const QString &idAnimal, const QString &idClient, const QString &license,
               const PageFactory::Settings &paramApp, const QStringList &listNomToiletteur,
               QWidget *parent = nullptr);

    QString idAnimal() const { return m_idAnimal; }
    const QList<RaceInfo> &listRace() const { return m_listRace; }
    QStringList listNomToiletteur() const { return m_listNomToiletteur; }
    // What the form holds now.
    AnimalForm form() const;

    SuggestionListWidget *raceSuggestions() const { return m_raceSuggestions; }
    PictureSlotsArea *pictures() const { return m_pictures; }

    // The form's actions, as the widgets run them.
    void chooseRace(const QString &nomRaceFr);
    void submitRace();
    void onSelectToiletteur(const QString &name);
    void onBirthdayTap();
    void clearBirthday();
    void onReminderTap();

protected:
    void pageOpened() override;
    std::optional<SaveRequest> prepareSave() override;
    SaveReplyRules saveReplyRules() const override;
    void savePosted() override;
    void saveSucceeded() override;

private:
    void buildForm();
    void getData_fillListRace();
    void fillInfoAnimal();
    void fill(const AnimalForm &form);
    void calculPrix();
    void calculDuree();
    void onRaceEdited();
    void onTarifExtraFocusChanged();
    void onTempsExtraFocusChanged();
    void showReminderState();

    QString m_idAnimal;
    QString m_idClient;
    QString m_license;
    PageFactory::Settings m_paramApp;
    QStringList m_listNomToiletteur;
    std::optional<AnimalInfo> m_animal;
    QList<RaceInfo> m_listRace;
    bool m_birthdayCleared = false;

    QCheckBox *m_inactif;
    FormFieldWidget *m_nom;
    FormFieldWidget *m_race;
    FormFieldWidget *m_tarifExtra;
    FormFieldWidget *m_totalPrix;
    FormFieldWidget *m_tempsExtra;
    FormFieldWidget *m_totalDuree;
    FormFieldWidget *m_anniversaire;
    FormFieldWidget *m_toiletteurPref;
    FormFieldWidget *m_note;
    QCheckBox *m_rappelAutorise;
    QCheckBox *m_rappelAEnvoyer;
    FormFieldWidget *m_dateRappel;
    QToolButton *m_dateRappelIcon;
    SuggestionListWidget *m_raceSuggestions;
    PictureSlotsArea *m_pictures;
};
