#pragma once

#include "app/page.h"

#include <QString>

#include <optional>

class BusyOverlay;
class QLineEdit;
class QPushButton;
class QWidget;

// The sign-in page: exchanges an e-mail address and a password for the
// account key, stores it and opens the main screen. With `autoOpen` a key
// already stored opens the main screen at once.
class LoginPage : public Page
{
    Q_OBJECT
public:
    explicit LoginPage(bool autoOpen, QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }
    bool autoOpen() const { return m_autoOpen; }
    std::optional<QString> licenseKey() const { return m_licenseKey; }
    QLineEdit *emailField() const { return m_email; }
    QLineEdit *passwordField() const { return m_password; }

protected:
    void pageOpened() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadSharedPref();
    void getData_validateLicenseKey();
    void setBusy(bool busy);

    bool m_autoOpen;
    bool m_busy = false;
    std::optional<QString> m_licenseKey;
    QLineEdit *m_email;
    QLineEdit *m_password;
    QWidget *m_gap;
    BusyOverlay *m_overlay;
};
