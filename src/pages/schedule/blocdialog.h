#pragma once

#include "util/modaloverlay.h"

class FormFieldWidget;
class QPushButton;
class QToolButton;
class QVariantAnimation;

// The dialog "Extra" of one block of a template day: its kind ("Type
// non-dispo", with the menu of the kinds) and its start and end, each moved
// five minutes at a time by its minus and plus buttons. It comes down from
// the top; only "annuler" and "OK" close it (no close icon, and a press
// beside it or Escape does nothing). The editor decides what the buttons do.
class BlocDialog : public ModalOverlay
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
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *okButton() const { return m_ok; }

protected:
    void showEvent(QShowEvent *event) override;
    void placeContent() override;

private:
    FormFieldWidget *m_type;
    FormFieldWidget *m_debut;
    FormFieldWidget *m_fin;
    QToolButton *m_menu;
    QToolButton *m_debutMinus;
    QToolButton *m_debutPlus;
    QToolButton *m_finMinus;
    QToolButton *m_finPlus;
    QPushButton *m_cancel;
    QPushButton *m_ok;
    QVariantAnimation *m_slide;
    int m_slideOffset = 0;
};
