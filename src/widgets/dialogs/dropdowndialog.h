#pragma once

#include "widgets/modaloverlay.h"

class QPushButton;
class QVBoxLayout;
class QVariantAnimation;

// A form dialog that comes down from the top of the window in 200 ms: a
// white card with its title, the fields a subclass adds to its column, and
// its two buttons at the bottom right. Only those buttons close it: it has
// no close icon, and a press beside it or Escape does nothing. The dialogs
// "Extra" of the appointment editor and of the template editor are such.
class DropDownDialog : public ModalOverlay
{
    Q_OBJECT
public:
    DropDownDialog(QWidget *context, const QString &title, const QString &cancelLabel,
                   const QString &okLabel);

    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *okButton() const { return m_ok; }

protected:
    // Where a subclass adds its fields, between the title and the buttons.
    QVBoxLayout *column() const { return m_fields; }

    void showEvent(QShowEvent *event) override;
    void placeContent() override;

private:
    QVBoxLayout *m_fields;
    QPushButton *m_cancel;
    QPushButton *m_ok;
    QVariantAnimation *m_slide;
    int m_slideOffset = 0;
};
