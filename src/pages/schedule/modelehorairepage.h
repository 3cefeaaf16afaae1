#pragma once

#include "model/paramAppInfo.h"
#include "model/typeCaseInfo.h"
#include "net/webreply.h"
#include "pages/common/recordpage.h"
#include "pages/schedule/modelehorairerules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class BlocDialog;
class BlocTagsWidget;
class FormFieldWidget;
class QCheckBox;
class QPushButton;
class QToolButton;

// The editor of one weekly schedule template: its name, its groomer (or
// "Tous"), and for each weekday its opening and closing times, its day off
// and its blocks, shown as tags under the day. Loads the kinds of block,
// the template's header and then its rows; saves the whole week with
// "updateModeleHoraireSemaineV1.php". Its back arrow closes it at once,
// without a result, whatever was changed; a save always posts.
class ModeleHorairePage : public RecordPage
{
    Q_OBJECT
public:
    ModeleHorairePage(const QString &license, const QStringList &listIdToiletteur,
                      const QStringList &listNomToiletteur, const QString &nomToiletteur,
                      const QString &idModeleHoraire, const std::optional<ParamAppInfo> &paramApp,
                      QWidget *parent = nullptr);

    // ---- the state; only the page writes it.
    QString license;
    QString idModeleHoraire;
    QStringList listNomToiletteur;
    QStringList listIdToiletteur;
    std::optional<ParamAppInfo> paramApp;
    ModeleHoraireWeek week;
    QList<TypeCaseInfo> listTypeCase;
    QStringList listNomTypeCase;
    // The block dialog's fields as last filled.
    QString descBloc;
    QString hreDebutBloc;
    QString hreFinBloc;

    QString nomModele() const;
    QString prenomToiletteur() const;

    void onSelectToiletteur(const QString &nom);
    // The blocks of a day.
    void addTag(int jour);
    BlocDialog *openTag(int jour, int index);
    void removeTag(int jour, int index);
    void onSelectTypeCase(BlocDialog *dialog, const QString &nom);
    // The time sheet of a day's opening or closing field.
    void showTimePicker(int jour, bool ouverture);

    void onLeavePage() override;
    // Its back arrow asks nothing: the template is always sent whole.
    bool hasUnsavedChanges() const override { return false; }

    // ---- the form, for the tests.
    FormFieldWidget *ouvertureField(int jour) const { return m_ouverture.at(jour); }
    FormFieldWidget *fermetureField(int jour) const { return m_fermeture.at(jour); }
    QCheckBox *congeBox(int jour) const { return m_conge.at(jour); }
    QPushButton *addButton(int jour) const { return m_add.at(jour); }
    BlocTagsWidget *tagLine(int jour) const { return m_tags.at(jour); }
    QToolButton *toiletteurMenuButton() const { return m_toiletteurMenu; }

protected:
    void pageOpened() override;
    std::optional<SaveRequest> prepareSave() override;
    SaveReplyRules saveReplyRules() const override;

private:
    void buildForm();
    void getData_fillListTypeCase();
    void fillModeleHoraireInfo();
    void getModeleHoraireItem(const QString &id);
    // Says so, with "Réessayer", and refuses the save until a load is read.
    void templateLoadFailed(const WebReply &reply, const std::function<void()> &retry);
    void applyModeleHoraireItems();
    void redrawDay(int jour);
    void redraw();
    void confirmBloc(BlocDialog *dialog, int jour, int index);

    FormFieldWidget *m_nomModele = nullptr;
    FormFieldWidget *m_toiletteur = nullptr;
    QToolButton *m_toiletteurMenu = nullptr;
    QList<FormFieldWidget *> m_ouverture;
    QList<FormFieldWidget *> m_fermeture;
    QList<QCheckBox *> m_conge;
    QList<QPushButton *> m_add;
    QList<BlocTagsWidget *> m_tags;
    // The header or the rows of a stored template are on their way.
    bool m_templateLoading = false;
    // Their load failed: saving would post the defaults over the template.
    bool m_templateLoadFailed = false;
    // The rows' request (by this id, numbered so that only the last is
    // read) and its reply, read once the header has arrived.
    QString m_itemsId;
    int m_itemsRun = 0;
    std::optional<WebReply> m_itemsReply;
    bool m_headerArrived = false;
};
