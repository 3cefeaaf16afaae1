#pragma once

#include "app/page.h"

#include <QString>

#include <optional>

// The first page: reads the stored account key and opens the sign-in page
// (no key) or the main screen (a key, even an empty one).
class WelcomePage : public Page
{
    Q_OBJECT
public:
    explicit WelcomePage(QWidget *parent = nullptr);

    std::optional<QString> licenseKey() const { return m_licenseKey; }

protected:
    void pageOpened() override;

private:
    void loadSharedPref();

    std::optional<QString> m_licenseKey;
};

// The preference under which the account key is kept between runs.
inline const QString kLicenseKeyPreference = QStringLiteral("licenseKey");
