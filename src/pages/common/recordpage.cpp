/*
 * Runs the shared life of a record page: the app bar over a body that a busy overlay can cover,
 * the modified and saving flags, the load guard and the save round trip. A save goes from save to
 * the subclass's prepareSave, then to post, then to saveAnswered. saveAnswered reads the reply
 * with the page's rules and either calls saveSucceeded then saveAccepted, or shows the reason in a
 * toast. Leaving goes through onLeavePage, which closes an unchanged page at once and otherwise
 * asks whether to save first. Loads call expectRecordLoad before posting and recordLoadAnswered
 * with the outcome; isRecordLoaded holds back the save until one load has been read.
 */
#include "pages/common/recordpage.h"

#include "pages/common/formrules.h"
#include "pages/common/numberfieldrules.h"
#include "pages/common/recordappbar.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/bariconbutton.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/modaloverlay.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/keyboardfocus.h"
#include "util/numbers.h"
#include "widgets/theme.h"
#include "widgets/toast.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

RecordPage::RecordPage(const QString &title, QWidget *parent)
    : Page(parent)
    // Made in place: its style sheet would polish it again on a move.
    , m_appBar(new RecordAppBar(title, this))
    , m_body(new QWidget)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    m_body->setObjectName(QStringLiteral("recordBody"));
    column->addWidget(m_body, 1);
    // Over the form only: the app bar stays usable while a save runs.
    m_overlay = new BusyOverlay(m_body);

    connect(m_appBar, &RecordAppBar::savePressed, this, &RecordPage::save);
    connect(m_appBar, &RecordAppBar::backPressed, this, &RecordPage::onLeavePage);
    setBackButton(m_appBar->backButton());
}

QString RecordPage::title() const
{
    return m_appBar->title();
}

void RecordPage::setBodyLayout(QVBoxLayout *layout)
{
    m_body->setLayout(layout);
    // Widgets the new layout holds are created after the overlay and would stack above it; raise
    // puts the overlay back on top.
    m_overlay->raise();
}

void RecordPage::setScrollingForm(QLayout *form)
{
    form->setContentsMargins(16, 8, 16, 16);
    form->setSpacing(8);
    auto *content = new QWidget;
    content->setLayout(form);
    auto *scroll = new QScrollArea;
    // The scroll area takes no focus itself, so Tab moves straight to the form's fields.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    // With widgetResizable the content follows the viewport's size, so the form takes the scroll
    // area's width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);
    setBodyLayout(column);
}

QCheckBox *RecordPage::makeCheckBox(const QString &text)
{
    auto *box = new QCheckBox(text);
    box->setAccessibleName(text);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

QToolButton *RecordPage::addFieldButton(FormFieldWidget *field, FrameIcon icon, const QString &toolTip)
{
    auto *button = new RingedToolButton;
    button->setIcon(frameIcon(icon, QColor(0x75, 0x75, 0x75)));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setFixedSize(28, 28);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    field->addTrailing(button);
    return button;
}

void RecordPage::showAsComputed(FormFieldWidget *field)
{
    field->setReadOnly(true);
    field->lineEdit()->setFocusPolicy(Qt::NoFocus);
    field->setValueLook(QColor(0x75, 0x75, 0x75), true);
}

void RecordPage::formatMoneyWhenLeft(FormFieldWidget *field)
{
    // The field is the connection's context, so the connection ends with the field. When the focus
    // leaves, a valid amount is rewritten by getMoneyFormat; an invalid one keeps its text and
    // shows its message.
    connect(field, &FormFieldWidget::focusChanged, field, [field](bool focused) {
        if (!focused && checkMoneyField(field))
            field->setText(getMoneyFormat(field->text()));
    });
}

bool RecordPage::checkMoneyField(FormFieldWidget *field)
{
    field->setErrorText(moneyFieldMessage(field->text()));
    // The result is read back from the field, so it matches the message the field shows.
    return field->errorText().isEmpty();
}

bool RecordPage::checkMinutesField(FormFieldWidget *field)
{
    field->setErrorText(minutesFieldMessage(field->text()));
    return field->errorText().isEmpty();
}

void RecordPage::pickDateInto(FormFieldWidget *field, const QDate &start)
{
    // A page already closed opens no picker.
    if (isClosed())
        return;
    DatePickerDialog::ask(this, QStringLiteral("Sélectionner une date"), start, QDate(1900, 1, 1),
                          QDate(3000, 12, 31), [this, field](const QDate &day) {
                              // Choosing a day marks the page modified, so leaving afterwards asks
                              // whether to save.
                              field->setText(dateFieldText(day.year(), day.month(), day.day()));
                              setModified();
                          });
}

void RecordPage::formatWholeWhenEntered(FormFieldWidget *field)
{
    connect(field, &FormFieldWidget::focusChanged, field, [field](bool focused) {
        // Only text that passes the minutes check is rewritten when the field is entered; anything
        // else stays as typed.
        if (focused && minutesFieldMessage(field->text()).isEmpty())
            field->setText(getIntFormat(field->text()));
    });
}

FormFieldWidget *RecordPage::formField(const QString &caption) const
{
    // findChildren searches every descendant, including fields inside the scroll area, and the
    // first match in that order is returned.
    const auto fields = m_body->findChildren<FormFieldWidget *>();
    for (FormFieldWidget *field : fields) {
        // The hint counts only when the label is empty: a field with label "" and hint "Nom"
        // matches "Nom", while a labelled field matches only its label.
        if (field->label() == caption || (field->label().isEmpty() && field->hint() == caption))
            return field;
    }
    return nullptr;
}

QCheckBox *RecordPage::formCheckBox(const QString &text) const
{
    const auto boxes = m_body->findChildren<QCheckBox *>();
    for (QCheckBox *box : boxes) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

void RecordPage::leaveForm()
{
    // To the back arrow, not nowhere: keys sent to no widget reach no page,
    // and Escape would not close this one.
    if (QWidget *focused = QApplication::focusWidget(); focused && m_body->isAncestorOf(focused)) {
        // A disabled back button cannot take the focus, which happens during a save, so the focus
        // is simply cleared then.
        if (m_appBar->backButton()->isEnabled())
            m_appBar->backButton()->setFocus(Qt::OtherFocusReason);
        else
            focused->clearFocus();
    }
}

void RecordPage::expectRecordLoad()
{
    m_recordLoadExpected = true;
}

void RecordPage::recordLoadAnswered(const WebReply &reply, bool read, const std::function<void()> &retry)
{
    // Once a load has been read, the flag stays set, and later failures of other loads raise no
    // alert.
    if (read) {
        m_recordLoadRead = true;
        return;
    }
    // Already read once (a retry of another load of the page): the form
    // holds the record.
    // One question at a time: a page that asks again by itself fails again.
    if (m_recordLoadRead || isClosed() || m_loadAlert)
        return;
    // The QPointer lets the alert's callback tell whether the page was deleted before the user
    // answered.
    const QPointer<RecordPage> self(this);
    m_loadAlert = showRetryAlert(this, recordLoadFailureText(reply), [self, retry] {
        // Retry runs only if the page still exists, is not closed, and was given a retry function.
        if (self && !self->isClosed() && retry)
            retry();
    });
}

void RecordPage::save()
{
    // A second press while the first save runs would post the record twice.
    if (m_saving || isClosed())
        return;
    // This check comes before the load guard, so an unchanged page that has not loaded can still
    // be closed with "cancel" from a save button.
    if (!m_modified && cancelsUnchangedSave()) {
        closePage(QStringLiteral("cancel"));
        return;
    }
    if (!isRecordLoaded()) {
        textToast(this, recordNotLoadedToast());
        return;
    }
    const std::optional<SaveRequest> request = prepareSave();
    if (!request) {
        // prepareSave has already shown why it refused; this moves the keyboard to the first field
        // in error.
        focusFirstFieldInError(m_body);
        return;
    }
    // The flag is set before posting, so a second press while the reply is pending hits the guard
    // at the top.
    setSaving(true);
    post(request->endpoint, request->fields, [this](const WebReply &reply) { saveAnswered(reply); });
    savePosted();
}

void RecordPage::saveAnswered(const WebReply &reply)
{
    // Clearing the saving state first lifts the overlay and re-enables the back arrow whatever the
    // outcome. saveSucceeded and saveAccepted then run with m_saving false, so they may start
    // another save.
    setSaving(false);
    const SaveReplyReading reading = readSaveReply(reply, saveReplyRules());
    if (reading.saved) {
        saveSucceeded();
        saveAccepted(reply);
        return;
    }
    // What was typed stays; the reason stays on screen long enough to be read.
    textToastBottom(this, reading.toast);
}

void RecordPage::setFormBusy(bool busy)
{
    // busy is combined with m_saving, so other work that ends during a save does not lift the
    // overlay the save needs.
    m_overlay->setBusy(busy || m_saving);
}

void RecordPage::saveAccepted(const WebReply &)
{
    closePage(QStringLiteral("saved"));
}

void RecordPage::setSaving(bool saving)
{
    m_saving = saving;
    m_overlay->setBusy(saving);
    // Leaving waits for the save: its reply decides whether the page closes.
    m_appBar->backButton()->setEnabled(!saving);
    emit saveRunningChanged(saving);
}

void RecordPage::onLeavePage()
{
    // A press queued behind the save that closed the page asks nothing, and
    // one during the save waits for its reply.
    if (isClosed() || m_saving)
        return;
    // An unchanged page closes without asking and with no result.
    if (!m_modified) {
        closePage();
        return;
    }
    const QPointer<RecordPage> self(this);
    // "Ne pas enregistrer" closes with "cancel", and "ENREGISTRER" runs save; SafeChoice::Second
    // is passed for the second of these.
    showDoubleActionDialog(
        this, QStringLiteral("Voulez-vous enregistrer avant de quitter?"), QString(), Theme::primary(),
        QString(), QStringLiteral("Ne pas enregistrer"),
        [self] {
            if (self && !self->isClosed())
                self->closePage(QStringLiteral("cancel"));
        },
        QStringLiteral("ENREGISTRER"),
        [self] {
            // Only the page's existence is checked here, because save itself returns at once when
            // the page is closed.
            if (self)
                self->save();
        },
        SafeChoice::Second);
}
