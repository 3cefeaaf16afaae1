#pragma once

#include "app/page.h"

#include <QString>

// The main screen, opened after sign-in or at start-up with the stored key.
class MainCalendar : public Page
{
    Q_OBJECT
public:
    explicit MainCalendar(const QString &license, QWidget *parent = nullptr);

    QString license() const { return m_license; }

private:
    QString m_license;
};
