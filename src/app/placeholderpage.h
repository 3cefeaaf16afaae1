#pragma once

#include "app/page.h"

// Stands where a page of the application is still to be written: its title
// in the app bar, a back arrow and a French line saying the page is not
// available yet. It closes without a result, as a page left by its back arrow.
class PlaceholderPage : public Page
{
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString &title, QWidget *parent = nullptr);

    QString title() const { return m_title; }

    static QString message();

private:
    QString m_title;
};
