#pragma once

#include "model/casehoraire.h"
#include "model/paramAppInfo.h"
#include "model/soinsExtraInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"
#include "platform/mailsender.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// A view-or-send dialog as the host shows it.
struct MessagingChoice
{
    QString title;
    QString message;
    QString cancelLabel;
    QString viewLabel;
    std::function<void()> view;
    QString sendLabel;
    std::function<void()> send;
};

// What a copy of the messages takes from the page it serves.
struct MessagingHost
{
    // Replies and mail results are dropped once it is gone (a closed page).
    QObject *context = nullptr;
    std::function<QString()> license;
    // The key the border mark posts; the license when not set.
    std::function<QString()> borderLicense;
    std::function<std::optional<ParamAppInfo>()> settings;
    std::function<void(const QString &)> toast;
    // A failure that loses what the user asked for (a message not sent, a
    // status refused): it stays on screen until read.
    std::function<void(const QString &)> failure;
    std::function<void(const MessagingChoice &)> choose;
    // The text on the clipboard, with its toast.
    std::function<void(const QString &)> copyToClipboard;
    std::function<void()> redraw;
    // The loading flag cleared, then a redraw.
    std::function<void()> clearLoading;
    // A status the service accepted.
    std::function<void()> statusChanged;
};

// The messages about one appointment: status, border mark, SMS through the
// service or for the SMS application, the appointment e-mail with its
// invitation, the receipt. Callers start them and never wait; each reports to
// the user through the host. An e-mail is announced, and the border marked,
// only once the mail server accepted it.
class AppointmentMessaging : public QObject
{
    Q_OBJECT

public:
    explicit AppointmentMessaging(MessagingHost host, QObject *parent = nullptr);

    // `showToast` false: a refusal shows nothing. `refused` runs after a
    // refusal or no reply.
    void updateStatutCaseHoraire(const QString &idCaseHoraire, const QString &idStatut, bool showToast = true,
                                 std::function<void()> refused = {});
    void updateBorderColorCaseHoraire(const QString &idCaseHoraire);
    virtual void sendSmsConfirmation(const CaseHoraire &ch);
    void sendSmsSoinsTermines(const CaseHoraire &ch);
    void sendSmsConfirmationCell(const CaseHoraire &ch);
    void sendPhoneSmsSoinsTermine(const CaseHoraire &ch, const std::optional<ParamAppInfo> &settings);
    void sendPhoneSmsMsg1(const CaseHoraire &ch);
    void sendPhoneSmsMsg2(const CaseHoraire &ch);
    // The e-mail and the receipt: a body that must not go (rdvEmailBody,
    // receiptEmailBody) is a failure said until read, with no dialog.
    void envoyerEmailRDV(const CaseHoraire &ch);
    void writeDataAndAttach(const QString &invitation, const CaseHoraire &ch, const QString &html);
    void sendRdvEmailWithIcs(const QString &html, const QString &path, const CaseHoraire &ch);
    void envoyerRecu(const CaseHoraire &ch);
    // Writes the text in UTF-8 to the file folder, then opens it; a file that
    // cannot be written is said in a toast.
    void writeDataAndOpenFile(const QString &name, const QString &text);

protected:
    void post(const QString &endpoint, const FormFields &fields, std::function<void(const WebReply &)> done);
    // An SMS through the service: "Message envoyé", or why not.
    void postSms(const QString &endpoint, const FormFields &fields);
    // The path written, or nothing after a toast saying so.
    std::optional<QString> writeFile(const QString &name, const QString &text);
    // The appointment's extras, or a toast saying why not.
    void fetchExtras(const CaseHoraire &ch, std::function<void(const QList<SoinsExtraInfo> &)> then);
    // A failure that ends an operation the user waits on.
    void fail(const QString &message);
    // Said through the host's failure, its toast when it has none.
    void showFailure(const QString &message);
    void toSmsApplication(const CaseHoraire &ch, const QString &text);
    // Asks to view `fileName` or to send the e-mail.
    void chooseViewOrSend(const QString &title, const QString &courriel, const QString &fileName,
                          const QString &html, std::function<void()> send);
    // The toast of a sent e-mail once the server accepted it, then `then`;
    // else the failure, with its reason.
    MailDone announceWhenAccepted(const QString &what, const QString &courriel, std::function<void()> then = {});
    ParamAppInfo param() const;
    QString license() const;

    MessagingHost m_host;
};
