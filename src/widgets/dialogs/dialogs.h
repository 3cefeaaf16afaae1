#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class ModalOverlay;
class QWidget;

// The shared dialogs. Each opens over the window of `context` and returns at
// once; the action the user chooses runs after the dialog has closed. A press
// outside the dialog (or Escape) closes it without running any action.

void showSimpleAlert(QWidget *context, const QString &title, const QString &message,
                     const QString &buttonLabel);

// A failure that loses what the user asked for (an e-mail not sent, a paste,
// a deletion, a status refused): the message stays until "OK".
void showFailureAlert(QWidget *context, const QString &message);

// `color` is accepted for the callers' sake and has no effect.
void showConfirmDialog(QWidget *context, const QString &title, const QString &message,
                       const QColor &color, const QString &cancelLabel,
                       const QString &confirmLabel, const std::function<void()> &action);

// Which of a question's two choices deletes and changes nothing.
enum class SafeChoice { First, Second };

// The cancel button is only shown when `cancelLabel` is not empty. The
// dialog opens with the focus on the cancel button, or, without one, on the
// safe choice: the first ("Non", "annuler") unless `safe` names the second
// ("ENREGISTRER" after "Ne pas enregistrer").
void showDoubleActionDialog(QWidget *context, const QString &title, const QString &message,
                            const QColor &color, const QString &cancelLabel,
                            const QString &label1, const std::function<void()> &action1,
                            const QString &label2, const std::function<void()> &action2,
                            SafeChoice safe = SafeChoice::First);

// A request the user waits on failed: `message` says why, with "Fermer" and
// "Réessayer"; "Réessayer" runs `retry` once the dialog has closed.
ModalOverlay *showRetryAlert(QWidget *context, const QString &message, const std::function<void()> &retry);

// Asks for the salon's admin password. "ouvrir" closes the dialog and runs
// `onOk` only when the typed text equals `expected` exactly; an absent
// expected password matches nothing. "Annuler" closes and runs `onCancel`.
// `onClosed` runs when the dialog is gone, whichever way it closed.
void showDialogPassword(QWidget *context, const std::optional<QString> &expected,
                        const std::function<void()> &onOk, const std::function<void()> &onCancel,
                        const std::function<void()> &onClosed = {});

// Date-and-time picker: writes "yyyy-MM-dd HH:mm" into `field`, the initial
// value when the user leaves without a choice. `onClosed` runs after that.
void dateTimePickerDialog(QWidget *context, const QDateTime &initial, QLineEdit *field,
                          const std::function<void()> &onClosed = {});

// Time picker on a fixed day: writes "HH:mm" into `field`.
void timePickerDialog(QWidget *context, const QDateTime &initial, QLineEdit *field,
                      const QDate &day, const std::function<void()> &onClosed = {});

// Takes the keyboard focus away from the text field that has it in the
// window of `context`, as closing a phone's keyboard does, to the page that
// holds it; nothing when no field one can type in has it.
void closeKeyboard(QWidget *context);

// The border-colour menu of the appointment editors: one row per colour of
// getArrayColorHex(), a 40 x 20 swatch and the caption of the same position.
struct ColorMenuRow
{
    int value = 0;
    QColor color;
    QString caption;
};
QList<ColorMenuRow> getArrayWidgetColor(const QStringList &captions);
// Fills `combo` with those eight rows, 48 high, the row's value as item data.
void getArrayColorItemBuilder(QComboBox *combo, const QStringList &captions);
