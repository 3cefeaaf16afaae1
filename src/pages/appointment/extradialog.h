#pragma once

#include "widgets/dialogs/dropdowndialog.h"

class FormFieldWidget;
class QToolButton;

// The dialog "Extra" of one extra service: its code (never shown), its
// description with the list of the services' descriptions, its price and
// its minutes. It comes down from the top; only "annuler" and "OK" close it.
// The editor decides what its fields and buttons do.
class ExtraDialog : public DropDownDialog
{
    Q_OBJECT
public:
    explicit ExtraDialog(QWidget *context);

    FormFieldWidget *codeField() const { return m_code; }
    FormFieldWidget *descriptionField() const { return m_description; }
    FormFieldWidget *montantField() const { return m_montant; }
    FormFieldWidget *minutesField() const { return m_minutes; }
    QToolButton *descriptionMenu() const { return m_menu; }

private:
    FormFieldWidget *m_code;
    FormFieldWidget *m_description;
    FormFieldWidget *m_montant;
    FormFieldWidget *m_minutes;
    QToolButton *m_menu;
};
