#pragma once

#include "widgets/dialogs/dropdowndialog.h"

class FormFieldWidget;
class QToolButton;

// The dialog "Extra" of one block of a template day: its kind ("Type
// non-dispo", with the menu of the kinds) and its start and end, each moved
// five minutes at a time by its minus and plus buttons. It comes down from
// the top; only "annuler" and "OK" close it. The editor decides what the
// kind menu and the two buttons do.
class BlocDialog : public DropDownDialog
{
    Q_OBJECT
public:
    explicit BlocDialog(QWidget *context);

    FormFieldWidget *typeField() const { return m_type; }
    FormFieldWidget *debutField() const { return m_debut; }
    FormFieldWidget *finField() const { return m_fin; }
    QToolButton *typeMenu() const { return m_menu; }
    QToolButton *debutMinus() const { return m_debutMinus; }
    QToolButton *debutPlus() const { return m_debutPlus; }
    QToolButton *finMinus() const { return m_finMinus; }
    QToolButton *finPlus() const { return m_finPlus; }

private:
    FormFieldWidget *m_type;
    FormFieldWidget *m_debut;
    FormFieldWidget *m_fin;
    QToolButton *m_menu;
    QToolButton *m_debutMinus;
    QToolButton *m_debutPlus;
    QToolButton *m_finMinus;
    QToolButton *m_finPlus;
};
