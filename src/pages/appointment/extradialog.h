#pragma once

#include "util/modaloverlay.h"

class FormFieldWidget;
class QPushButton;
class QToolButton;
class QVariantAnimation;

// The dialog "Extra" of one extra service: its code (never shown), its
// description with the list of the services' descriptions, its price and
// its minutes. It comes down from the top; only "annuler" and "OK" close it
// (no close icon, and a press beside it or Escape does nothing). The editor
// decides what its fields and buttons do.
class ExtraDialog : public ModalOverlay
{
    Q_OBJECT
public:
    explicit ExtraDialog(QWidget *context);

    FormFieldWidget *codeField() const { return m_code; }
    FormFieldWidget *descriptionField() const { return m_description; }
    FormFieldWidget *montantField() const { return m_montant; }
    FormFieldWidget *minutesField() const { return m_minutes; }
    QToolButton *descriptionMenu() const { return m_menu; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *okButton() const { return m_ok; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void placeContent() override;

private:
    FormFieldWidget *m_code;
    FormFieldWidget *m_description;
    FormFieldWidget *m_montant;
    FormFieldWidget *m_minutes;
    QToolButton *m_menu;
    QPushButton *m_cancel;
    QPushButton *m_ok;
    QVariantAnimation *m_slide;
    int m_slideOffset = 0;
};
