/*
 * Builds the shared dialogs on top of AlertDialog and DateTimePickerDialog, and also handles
 * keyboard release and the colour menu. Each show function allocates a dialog, adds its buttons in
 * display order, calls open() and returns at once, so callbacks only run later as button actions.
 * The password and picker helpers tie `onClosed` to the dialog's destroyed signal, so it fires
 * once however the dialog ends. The colour helpers turn getArrayColorHex() into ColorMenuRow
 * values and then into combo items.
 */
#include "widgets/dialogs/dialogs.h"

#include "util/bordercolors.h"
#include "util/utils.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/datetimepickerdialog.h"
#include "widgets/dialogs/pickerrules.h"
#include "widgets/keyboardfocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

void showSimpleAlert(QWidget *context, const QString &title, const QString &message,
                     const QString &buttonLabel)
{
    auto *dialog = new AlertDialog(context, title, message);
    dialog->addRaisedButton(buttonLabel);
    dialog->open();
}

void showFailureAlert(QWidget *context, const QString &message)
{
    // No title is passed, so the alert shows only the message and a single "OK" button.
    showSimpleAlert(context, QString(), message, QStringLiteral("OK"));
}

void showConfirmDialog(QWidget *context, const QString &title, const QString &message,
                       const QColor &, const QString &cancelLabel, const QString &confirmLabel,
                       const std::function<void()> &action)
{
    auto *dialog = new AlertDialog(context, title, message);
    // Cancel is added before the confirm button and has no action, so it only closes the dialog.
    dialog->addRaisedButton(cancelLabel);
    dialog->addRaisedButton(confirmLabel, action);
    dialog->open();
}

void showDoubleActionDialog(QWidget *context, const QString &title, const QString &message,
                            const QColor &, const QString &cancelLabel, const QString &label1,
                            const std::function<void()> &action1, const QString &label2,
                            const std::function<void()> &action2, SafeChoice safe)
{
    using Choice = AlertDialog::Choice;
    auto *dialog = new AlertDialog(context, title, message);
    if (!cancelLabel.isEmpty())
        dialog->addRaisedButton(cancelLabel);
    // The choice named by `safe` is tagged Choice::Safe and the other Choice::Acting. For example,
    // SafeChoice::Second makes label1 Acting and label2 Safe.
    dialog->addRaisedButton(label1, action1, safe == SafeChoice::First ? Choice::Safe : Choice::Acting);
    dialog->addRaisedButton(label2, action2, safe == SafeChoice::Second ? Choice::Safe : Choice::Acting);
    dialog->open();
}

ModalOverlay *showRetryAlert(QWidget *context, const QString &message, const std::function<void()> &retry)
{
    auto *dialog = new AlertDialog(context, QString(), message);
    dialog->addRaisedButton(QStringLiteral("Fermer"));
    dialog->addRaisedButton(QStringLiteral("Réessayer"), retry);
    dialog->open();
    // The alert is returned so the caller can still reach it while it is open.
    return dialog;
}

void showDialogPassword(QWidget *context, const std::optional<QString> &expected,
                        const std::function<void()> &onOk, const std::function<void()> &onCancel,
                        const std::function<void()> &onClosed)
{
    // Title and message are empty because the body widget built below carries the whole prompt.
    auto *dialog = new AlertDialog(context, QString(), QString());
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *label = new QLabel(QStringLiteral("Mot de passe"));
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("passwordField"));
    field->setAccessibleName(QStringLiteral("Mot de passe"));
    // Password echo plus the hidden, sensitive and no-prediction hints keep the typed text off
    // screen and out of input-method suggestions.
    field->setEchoMode(QLineEdit::Password);
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    field->setMinimumWidth(240);
    field->setMinimumHeight(32);
    auto *error = new QLabel(QStringLiteral("Mot de passe erroné"));
    error->setObjectName(QStringLiteral("passwordError"));
    error->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    // The error stays hidden until a wrong submit, and the textEdited connection below hides it
    // again.
    error->hide();
    column->addWidget(label);
    column->addWidget(field);
    column->addWidget(error);
    dialog->setBody(body);

    dialog->addTextButton(QStringLiteral("Annuler"),
                          [dialog, onCancel] { dialog->closeThen(onCancel); });
    // The "ouvrir" button and Return in the field share this lambda, so both check the same way. A
    // wrong text or an absent expected value only shows the error and leaves the dialog open.
    auto submit = [dialog, field, error, expected, onOk] {
        // Compared exactly: nothing trimmed, case counts.
        if (!expected.has_value() || field->text() != *expected) {
            error->show();
            return;
        }
        dialog->closeThen(onOk);
    };
    dialog->addTextButton(QStringLiteral("ouvrir"), submit);
    // The dialog is the context object, so this connection ends when the dialog is destroyed.
    QObject::connect(field, &QLineEdit::returnPressed, dialog, submit);
    // textEdited fires only on user typing, not on setText, so only the user's own correction
    // clears the error.
    QObject::connect(field, &QLineEdit::textEdited, error, &QWidget::hide);
    // Using destroyed rather than a button callback catches every way out, including a press
    // outside.
    if (onClosed)
        QObject::connect(dialog, &QObject::destroyed, [onClosed] { onClosed(); });
    dialog->open();
    // Focus is set after open(), so the field rather than a button starts with it.
    field->setFocus(Qt::PopupFocusReason);
}

namespace {
// This is the shared body of both pickers. `first` and `last` bound the selectable days, and
// `text` formats what is written to the field. Both callbacks write through a QPointer, so a field
// deleted while the picker is open is skipped rather than touched.
void openPicker(QWidget *context, const QDateTime &initial, QLineEdit *field, const QDate &first,
                const QDate &last, QString (*text)(const QDateTime &),
                const std::function<void()> &onClosed)
{
    auto *dialog = new DateTimePickerDialog(context, initial, first, last);
    QPointer<QLineEdit> target(field);
    // The field always ends up set: the choice, or the initial value.
    dialog->onChosen([target, text](const QDateTime &picked) {
        if (target)
            target->setText(text(picked));
    });
    // Leaving without a choice writes the initial value back in the same format as a choice, so
    // the field always ends up set.
    dialog->onLeft([target, text, initial] {
        if (target)
            target->setText(text(initial));
    });
    if (onClosed)
        QObject::connect(dialog, &QObject::destroyed, [onClosed] { onClosed(); });
    dialog->open();
}
} // namespace

void dateTimePickerDialog(QWidget *context, const QDateTime &initial, QLineEdit *field,
                          const std::function<void()> &onClosed)
{
    // The whole PickerRules range bounds the days, and the field gets dateTimeText.
    openPicker(context, initial, field, PickerRules::firstDate(), PickerRules::lastDate(),
               &PickerRules::dateTimeText, onClosed);
}

void timePickerDialog(QWidget *context, const QDateTime &initial, QLineEdit *field,
                      const QDate &day, const std::function<void()> &onClosed)
{
    // `first` and `last` are the same day, so only the time can change. The field gets timeText,
    // for example "09:30".
    openPicker(context, initial, field, day, day, &PickerRules::timeText, onClosed);
}

void closeKeyboard(QWidget *context)
{
    // Nothing happens when no widget has focus, when `context` is null, or when the focus lies in
    // another window.
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !context || focused->window() != context->window())
        return;
    // Only a text field one can type in holds a keyboard: a button or a
    // read-only field (a list's, a picker's) keeps the focus.
    const auto *line = qobject_cast<QLineEdit *>(focused);
    const auto *plain = qobject_cast<QPlainTextEdit *>(focused);
    const auto *rich = qobject_cast<QTextEdit *>(focused);
    const auto *spin = qobject_cast<QAbstractSpinBox *>(focused);
    // Each cast is null unless the focus widget is of that kind. The test therefore returns when
    // the focus is none of the four editable kinds, or is one of them set read-only. A focused
    // QPushButton, for example, makes all four null and returns.
    if ((!line || line->isReadOnly()) && (!plain || plain->isReadOnly()) && (!rich || rich->isReadOnly())
        && (!spin || spin->isReadOnly()))
        return;
    // The keys go on to the page (Escape leaves it), not to no widget.
    QWidget *page = pageOf(context);
    // The focus goes to the page only when the page really contains the focused widget; otherwise
    // the focus is simply cleared.
    if (page && page->isAncestorOf(focused))
        page->setFocus(Qt::OtherFocusReason);
    else
        focused->clearFocus();
}

QList<ColorMenuRow> getArrayWidgetColor(const QStringList &captions)
{
    QList<ColorMenuRow> rows;
    // Row i pairs colour i with caption i. captions.value(i) gives an empty caption when there are
    // fewer captions than colours, and extra captions are ignored.
    const QStringList colors = getArrayColorHex();
    for (int i = 0; i < colors.size(); ++i)
        rows.append({i, HexColor(colors.at(i)), captions.value(i)});
    return rows;
}

void getArrayColorItemBuilder(QComboBox *combo, const QStringList &captions)
{
    // The combo is cleared first, so calling this again rebuilds the list instead of appending to
    // it.
    combo->clear();
    combo->setIconSize(QSize(40, 20));
    for (const ColorMenuRow &row : getArrayWidgetColor(captions)) {
        QPixmap swatch(40, 20);
        swatch.fill(row.color);
        {
            // White would vanish on a white menu: outline every swatch.
            QPainter painter(&swatch);
            painter.setPen(QColor(0x9E, 0x9E, 0x9E));
            // With the default one-pixel pen on a 40 x 20 pixmap, the rectangle from 0,0 to 39,19
            // traces the swatch's outermost pixels.
            painter.drawRect(0, 0, 39, 19);
        }
        combo->addItem(QIcon(swatch), row.caption, row.value);
        // This gives each row a height hint of 48.
        combo->setItemData(combo->count() - 1, QSize(0, 48), Qt::SizeHintRole);
    }
}
