#pragma once

#include "app/page.h"
#include "model/casehoraire.h"
#include "model/paramAppInfo.h"
#include "model/typeCaseInfo.h"
#include "pages/appointment/casehorairerules.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class BusyOverlay;
class FormFieldWidget;
class SwatchButton;
class QLabel;
class QToolButton;
class QWidget;

// The non-available slot editor: creates or edits one block of a groomer's
// calendar (a kind the service lists, the opening and closing blocks, the
// day note). It closes with "cancel", or "saved~" followed by the save's
// reply.
class CaseNaPage : public Page
{
    Q_OBJECT

public:
    CaseNaPage(const QString &idCaseHoraire, const QString &idToiletteur, const QString &license,
               const QDateTime &dateHeure, const std::optional<ParamAppInfo> &paramApp, QWidget *parent = nullptr);

    // ---- the state; only the page writes it.

    QString idCaseHoraire = QStringLiteral("0");
    QString idToiletteur;
    QString license;
    QDateTime dateHeure;
    std::optional<ParamAppInfo> paramApp;
    std::optional<CaseHoraire> caseHoraire;
    QList<TypeCaseInfo> listTypeCaseInfo;
    QStringList listTypeCase;
    QString titre;
    bool isModified = false;
    bool isLoading = true;
    bool isHeureFinModifiable = true;
    // A save is posted and its reply not in: saving and leaving wait.
    bool isSaving = false;
    // A stored slot's load was read (a new slot needs none).
    bool isCaseNaLoaded = true;
    // "#ffffff" is none.
    QString borderColor = QStringLiteral("#ffffff");
    QList<BorderMenuItem> listItemBordure;

    FormFieldWidget *typeCaseController = nullptr;
    FormFieldWidget *dateHeureDebutController = nullptr;
    FormFieldWidget *heureFinController = nullptr;
    FormFieldWidget *noteRDVController = nullptr;

    void initState();
    void getData_fillListTypeCase();
    void fillInfoCaseNA();
    void onSelectTypeCase(const QString &typeCase);
    void onSelectBorder(int index);
    void showDateHeureDebutPicker();
    void showHeureFinPicker();
    void saveFiche();
    void updateCaseNA(const FormFields &fields);
    void onLeavePage();
    bool hasUnsavedChanges() const override { return isModified; }
    bool isSaveRunning() const override { return isSaving; }
    void saveBeforeLeaving() override { saveFiche(); }

    void redraw();

    QLabel *titleLabel() const { return m_title; }
    SwatchButton *borderSquare() const { return m_borderSquare; }
    BusyOverlay *busyOverlay() const { return m_busy; }

private:
    QWidget *buildAppBar();
    QWidget *buildForm();
    void fillNewSlot();

    QLabel *m_title = nullptr;
    QToolButton *m_back = nullptr;
    SwatchButton *m_borderSquare = nullptr;
    BusyOverlay *m_busy = nullptr;
};
