#pragma once

#include "app/page.h"
#include "net/formencoding.h"
#include "pages/common/savereply.h"
#include "widgets/frameicons.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

#include <optional>

class BusyOverlay;
class ModalOverlay;
class FormFieldWidget;
class RecordAppBar;
class QCheckBox;
class QLayout;
class QToolButton;
class QVBoxLayout;

// The frame every record page shares (animal, breed, service, client,
// expense, waiting-list entry, schedule template, settings): the app bar
// with the back arrow, the title, "enreg." and the save icon; the modified
// flag; the busy overlay over the form while a save runs; the leave dialog;
// and the save itself, whose request and reply rules the page gives.
//
// Results: "saved" after a save the service accepted, "cancel" after a
// save with nothing changed or "Ne pas enregistrer", none when the back
// arrow closes an unchanged page.
class RecordPage : public Page
{
    Q_OBJECT
public:
    explicit RecordPage(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    RecordAppBar *appBar() const { return m_appBar; }
    // The form's place under the app bar; the busy overlay covers it.
    QWidget *body() const { return m_body; }

    // The form's field of this label (or hint, when it shows no label), its
    // check box of this text.
    FormFieldWidget *formField(const QString &caption) const;
    QCheckBox *formCheckBox(const QString &text) const;

    bool isModified() const { return m_modified; }
    bool isSaving() const { return m_saving; }

    // The two save buttons and the leave dialog's "ENREGISTRER".
    void save();
    // The back arrow. While a save runs, leaving waits for it: the page
    // closes with the save's result, or stays with what was typed.
    virtual void onLeavePage();

    bool hasUnsavedChanges() const override { return m_modified; }
    bool isSaveRunning() const override { return m_saving; }
    void saveBeforeLeaving() override { save(); }

protected:
    struct SaveRequest
    {
        QString endpoint;
        FormFields fields;
    };

    // Checks the form and gathers what the save posts; nothing when the page
    // refuses (it has shown why: field messages, a toast).
    virtual std::optional<SaveRequest> prepareSave() = 0;
    virtual SaveReplyRules saveReplyRules() const = 0;
    // Right after the request left, before its reply.
    virtual void savePosted() {}
    // The service accepted the save, before the page closes or carries on.
    virtual void saveSucceeded() {}
    // The service accepted the save: the page closes with "saved", unless
    // the page carries on with the record saved.
    virtual void saveAccepted(const WebReply &reply);
    // A save with nothing changed closes the page with "cancel" and posts
    // nothing; a page whose save always posts says false.
    virtual bool cancelsUnchangedSave() const { return true; }

    void setModified(bool modified = true) { m_modified = modified; }
    // The busy overlay over the form for other work than the save (a
    // distance being asked).
    void setFormBusy(bool busy);
    void setBodyLayout(QVBoxLayout *layout);
    // The form, scrolling under the app bar.
    void setScrollingForm(QLayout *form);
    static QCheckBox *makeCheckBox(const QString &text);
    // A button inside the field, at its end (a drop-down menu, a clear button).
    static QToolButton *addFieldButton(FormFieldWidget *field, FrameIcon icon, const QString &toolTip);
    // A figure the page computes: read-only, grey and italic, out of the tab chain.
    static void showAsComputed(FormFieldWidget *field);
    // Number fields rewritten as the focus moves: an amount to two decimals
    // when left, minutes to a whole number when entered (typed minutes stay
    // as typed until then). A text that is no number stays as typed, with
    // its message under the field.
    static void formatMoneyWhenLeft(FormFieldWidget *field);
    static void formatWholeWhenEntered(FormFieldWidget *field);
    // Shows "Montant invalide" or "Minutes invalides" under a field whose
    // text is not blank and no usable number, or clears its message; true
    // when the text may be saved as a number (or is blank).
    static bool checkMoneyField(FormFieldWidget *field);
    static bool checkMinutesField(FormFieldWidget *field);
    // The date picker (1900 to 3000) opened at `start`: the day chosen is
    // written in the field as year-month-day, a change of the record.
    void pickDateInto(FormFieldWidget *field, const QDate &start);

    // An existing record is saved over only once its load has answered:
    // until then the form may be empty, and posting it would blank the
    // stored record. A page expects the load when it starts it and says how
    // it ended; an empty list is an answer (there is no such record). A load
    // that failed says so, with the reason and "Réessayer", which runs
    // `retry`; the save stays refused until a load is read.
    void expectRecordLoad();
    void recordLoadAnswered(const WebReply &reply, bool read, const std::function<void()> &retry);
    bool isRecordLoaded() const { return !m_recordLoadExpected || m_recordLoadRead; }

    // Posts the load of an existing record, `read` reading the reply. No
    // such record (an empty list) turns `*id` into "0", so that the save
    // creates one; else the keyboard leaves the form and `fill` gets the
    // first record. Either way the load has answered.
    template <typename Record>
    void loadRecord(const QString &endpoint, const FormFields &fields, QString *id,
                    std::optional<QList<Record>> (*read)(const WebReply &), std::function<void(const Record &)> fill)
    {
        expectRecordLoad();
        post(endpoint, fields, [this, endpoint, fields, id, read, fill](const WebReply &reply) {
            const std::optional<QList<Record>> records = read(reply);
            recordLoadAnswered(reply, records.has_value(),
                               [this, endpoint, fields, id, read, fill] { loadRecord(endpoint, fields, id, read, fill); });
            if (!records)
                return;
            if (records->isEmpty()) {
                *id = QStringLiteral("0");
                return;
            }
            leaveForm();
            fill(records->first());
        });
    }

    // Takes the keyboard focus from the form to the back arrow, as a loaded
    // record fills it.
    void leaveForm();

private:
    void setSaving(bool saving);
    void saveAnswered(const WebReply &reply);

    RecordAppBar *m_appBar;
    QWidget *m_body;
    BusyOverlay *m_overlay;
    bool m_modified = false;
    bool m_saving = false;
    // The question of a load that failed, while it is open.
    QPointer<ModalOverlay> m_loadAlert;
    bool m_recordLoadExpected = false;
    bool m_recordLoadRead = false;
};
