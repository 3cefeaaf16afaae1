#pragma once

#include "pages/breed/racerules.h"
#include "pages/common/recordpage.h"

#include <QStringList>

class FormFieldWidget;
class QCheckBox;
class QToolButton;

// Creates or edits one breed: its name, its size class (which fixes its
// species), the extra price and minutes animals of the breed get, its
// activity and its linked services. Loads the size classes, the breed and
// the services of its species; saves with "insertRace.php".
class RacePage : public RecordPage
{
    Q_OBJECT
public:
    RacePage(const QString &idRace, const QString &license, QWidget *parent = nullptr);

    QString idRace() const { return m_idRace; }
    const SizeClasses &sizes() const { return m_sizes; }
    const QList<ServiceChoice> &serviceChoices() const { return m_choices; }
    QStringList tickedCodes() const { return m_ticked; }
    RaceForm form() const;

    QToolButton *tailleMenuButton() const { return m_tailleMenu; }
    QToolButton *soinsButton() const { return m_soinsButton; }

    void onSelectTaille(const QString &name);
    void showMultiSelectSoins();

protected:
    void pageOpened() override;
    std::optional<SaveRequest> prepareSave() override;
    SaveReplyRules saveReplyRules() const override;

private:
    void buildForm();
    void fill(const RaceForm &form);
    void fillRaceInfo();
    void fillMultiListSoins(const QString &idEspece);

    QString m_idRace;
    QString m_license;
    SizeClasses m_sizes;
    QList<ServiceChoice> m_choices;
    QStringList m_ticked;
    // The species whose services were asked last: an earlier reply is late.
    QString m_choicesEspece;

    QCheckBox *m_inactif;
    FormFieldWidget *m_nom;
    FormFieldWidget *m_espece;
    FormFieldWidget *m_prix;
    FormFieldWidget *m_minutes;
    FormFieldWidget *m_soins;
    QToolButton *m_tailleMenu;
    QToolButton *m_soinsButton;
};
