#pragma once

#include "model/especeInfo.h"
#include "model/soinsInfo.h"
#include "pages/breed/taillerequests.h"
#include "pages/common/recordpage.h"
#include "pages/service/soinslists.h"
#include "pages/service/soinsrules.h"

#include <QStringList>

#include <optional>

class FormFieldWidget;
class QCheckBox;
class QStackedWidget;
class QToolButton;
class QWidget;
class TabRowBar;
class TickListWidget;

// Creates or edits one grooming service over two tabs: "Infos" (its texts,
// species, price and time, flags, parent services, and the breeds it applies
// to with their filters) and "Toiletteur" (the groomers who offer it). Saves
// with "updateSoins_V2.php".
//
// Parts: soinspage.cpp (layout, "Infos" form, tabs, save),
// soinspage_lists.cpp (the loads, the breed list and the groomer tab).
class SoinsPage : public RecordPage
{
    Q_OBJECT
public:
    SoinsPage(const QString &idSoins, const QString &license, const QString &codeSoins, const QString &nomEspece,
              QWidget *parent = nullptr);

    SoinsForm form() const;
    int currentTab() const { return m_shownTab; }
    TabRowBar *tabBar() const { return m_tabs; }
    const SoinsBreedList &breeds() const { return m_breeds; }
    const SoinsGroomerList &groomers() const { return m_groomers; }
    QStringList nomEspeces() const { return m_nomEspeces; }
    QStringList parentCodes() const { return m_parentCodes; }
    QStringList parentChosen() const { return m_parentChosen; }
    const SizeClasses &sizes() const { return m_sizes; }
    TickListWidget *breedList() const { return m_breedList; }
    TickListWidget *groomerList() const { return m_groomerList; }
    QToolButton *especeMenuButton() const { return m_especeMenu; }
    QToolButton *tailleMenuButton() const { return m_tailleMenu; }
    QToolButton *parentsButton() const { return m_parentsButton; }

    void onSelectEspece(const QString &name);
    void onSelectTaille(const QString &name);
    void showMultiSelectSoins();

protected:
    void pageOpened() override;
    std::optional<SaveRequest> prepareSave() override;
    SaveReplyRules saveReplyRules() const override;

private:
    QWidget *buildInfos();
    QWidget *buildFilters();
    void fill(const SoinsForm &form);
    void onTabChanged(int index);
    void showTab(int index);
    bool validateInfos();
    // The page's state changed: shows it and asks the lists whether a
    // request must go out. Typing in the filters only shows the breeds.
    void redraw();
    void showBreeds();
    void showGroomers();

    // soinspage_lists.cpp
    void checkLists();
    void fillSoinsInfo();
    void fillListEspeceInfo();
    void maybeLoadParents();
    void fillMultiListSoins(const QString &idEspece);
    void fetchDataRaceInfo(const QString &search);
    void fetchDataToiletteurInfo();
    void publishGroomers();

    QString m_idSoins;
    QString m_license;
    QString m_codeSoinsCheck;
    std::optional<SoinsInfo> m_soinsInfo;
    bool m_recordLoading = false;
    bool m_recordArrived = false;
    QList<EspeceInfo> m_especes;
    QStringList m_nomEspeces;
    bool m_especesArrived = false;
    QStringList m_parentCodes;
    QStringList m_parentChosen;
    bool m_parentsRequested = false;
    SizeClasses m_sizes;
    SoinsBreedList m_breeds;
    SoinsGroomerList m_groomers;
    int m_shownTab = 0;
    bool m_switchingTab = false;

    TabRowBar *m_tabs;
    QStackedWidget *m_stack;
    QCheckBox *m_inactif;
    FormFieldWidget *m_desc;
    FormFieldWidget *m_code;
    FormFieldWidget *m_espece;
    FormFieldWidget *m_prix;
    FormFieldWidget *m_minutes;
    QCheckBox *m_isExtra;
    FormFieldWidget *m_parents;
    QCheckBox *m_tarifAbsolu;
    QCheckBox *m_tempsAbsolu;
    QCheckBox *m_allRaces;
    QCheckBox *m_dispoWeb;
    QWidget *m_filters;
    FormFieldWidget *m_recherche;
    FormFieldWidget *m_taille;
    QCheckBox *m_racesCochees;
    TickListWidget *m_breedList;
    TickListWidget *m_groomerList;
    QToolButton *m_especeMenu;
    QToolButton *m_tailleMenu;
    QToolButton *m_parentsButton;
};
