#pragma once

#include "widgets/modaloverlay.h"

#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The card of the shared alert dialogs: an optional title, a message, an
// optional body and a row of buttons at the bottom right.
class AlertDialog : public ModalOverlay
{
    Q_OBJECT
public:
    AlertDialog(QWidget *context, const QString &title, const QString &message);

    // A safe choice deletes and changes nothing: "non", "Annuler", a "Non"
    // that only leaves the page, "ENREGISTRER" rather than losing the edits.
    enum class Choice { Acting, Safe };

    // A filled button that closes the dialog and then runs `action`; one
    // without an action is a safe choice. The dialog opens with the focus on
    // the first safe choice, or, when there is none, on the last button: a
    // habitual Return never deletes.
    QPushButton *addRaisedButton(const QString &label, const std::function<void()> &action = {},
                                 Choice choice = Choice::Acting);
    // A flat button; `onClick` decides whether the dialog closes.
    QPushButton *addTextButton(const QString &label, const std::function<void()> &onClick);
    // A widget between the message and the buttons.
    void setBody(QWidget *body);

    // The title line of the shared dialogs.
    static QLabel *makeTitle(const QString &title);

protected:
    void placeContent() override;

private:
    QPushButton *addButton(const QString &label, const QString &style);
    // The buttons in one row, the card widened for them if the window
    // allows; else one under the other; a label still too wide for the card
    // loses its middle, never its ends (an address reads whole in its
    // tooltip and accessible name).
    void arrangeButtons();

    QFrame *m_card;
    QVBoxLayout *m_column;
    QHBoxLayout *m_buttons;
    QPushButton *m_safeChoice = nullptr;
    struct Button
    {
        QPushButton *button;
        QString label;
        int width; // with the whole label
        bool elided = false;
    };
    QList<Button> m_labels;
    bool m_stacked = false;
};
