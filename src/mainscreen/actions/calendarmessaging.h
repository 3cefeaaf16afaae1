#pragma once

#include "shared/messaging/appointmentmessaging.h"

#include <QDateTime>

// The main screen's copy of the messages, with those that exist only on the
// calendar: reminders, the group SMS, the future-appointments e-mail and the
// calendar file. Its confirmation goes through "insertSendSms_v1.php".
class CalendarMessaging : public AppointmentMessaging
{
    Q_OBJECT

public:
    // `reloadCalendar` runs after a reminder state the service accepted.
    CalendarMessaging(MessagingHost host, std::function<void()> reloadCalendar, QObject *parent = nullptr);

    void sendSmsConfirmation(const CaseHoraire &ch) override;
    // A reminder row: posted with the id "0" and the type "6".
    void sendSmsRappel(const CaseHoraire &ch);
    // 777 cancels the animal's reminder, 888 marks it sent.
    void updateAnimalRappel(const QString &idAnimal, int mode);
    // One SMS for a group of appointments, with the group's first id and mobile.
    void sendSmsConfirmationV2(const CaseHoraire &ch, const QString &idCaseHoraire, const QString &telCell);
    void sendSmsSoinsTerminesV2(const QString &idCaseHoraire, const QString &telCell);
    void envoyerEmailListRDV(const QString &idClient);
    void writeAndOpenICS(const CaseHoraire &ch);

    // The present moment, which tests set.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

private:
    std::function<void()> m_reloadCalendar;
};
