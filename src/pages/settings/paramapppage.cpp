/*
 * Builds one form field per entry of paramAppSettings, keyed by the setting's key in m_fields,
 * with a live character counter under each length-limited one. Opening the page posts the load; a
 * parsed record marks the page loaded and fills every field. Edits, picker choices and address
 * choices mark the page modified. The save is refused until the load has succeeded, and otherwise
 * posts the current text of every field, hidden ones included.
 */
#include "pages/settings/paramapppage.h"

#include "pages/common/addressfieldwidget.h"
#include "pages/settings/paramapprequests.h"
#include "platform/osinfo.h"
#include "shared/sharedrequests.h"
#include "util/colors.h"
#include "widgets/dialogs/datetimesheetdialog.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/frameicons.h"
#include "widgets/swatchbutton.h"
#include "widgets/theme.h"
#include "widgets/toast.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextCursor>
#include <QVBoxLayout>

using Input = ParamAppSetting::Input;

namespace {

QLabel *counterLabel()
{
    auto *label = new QLabel;
    label->setAlignment(Qt::AlignRight);
    // A small grey right-aligned line that shows the count under a limited field.
    label->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    return label;
}

// A square of the border colour the field's caption names, named by that
// caption as typed; a press goes to the caption.
SwatchButton *swatch(FormFieldWidget *field, const QString &color)
{
    auto *square = new SwatchButton(30);
    square->setColor(HexColor(color));
    const auto name = [square, field] {
        const QString caption = field->text().trimmed();
        square->setAccessibleName(caption.isEmpty() ? field->label() : caption);
    };
    name();
    // Renamed on every text change, so the swatch's accessible name follows the caption being
    // typed.
    QObject::connect(field, &FormFieldWidget::textChanged, square, name);
    QObject::connect(square, &QAbstractButton::clicked, field, [field] { field->setFocus(Qt::OtherFocusReason); });
    return square;
}

} // namespace

ParamAppPage::ParamAppPage(const QString &license, QWidget *parent)
    : RecordPage(QStringLiteral("Paramètres"), parent)
    , m_license(license)
{
    setObjectName(QStringLiteral("paramAppPage"));
    buildForm();
}

void ParamAppPage::pageOpened()
{
    fillParamApp();
}

void ParamAppPage::buildForm()
{
    auto *column = new QVBoxLayout;
    for (const ParamAppSetting &setting : paramAppSettings()) {
        FormFieldWidget *field =
            setting.input == Input::Address ? buildAdresseField(setting) : buildField(setting);
        field->setObjectName(setting.key);
        m_fields.insert(setting.key, field);
        column->addWidget(field);
        // A maxLength of 0 means no limit; a limited field's counter starts at e.g. "0/92" until
        // the load fills it.
        if (setting.maxLength > 0) {
            QLabel *count = counterLabel();
            count->setText(counterText(QString(), setting.maxLength));
            m_counters.insert(setting.key, count);
            column->addWidget(count);
            limitLength(field, setting.key, setting.maxLength);
            // A hidden setting's counter is hidden with it, as for msgRappel.
            if (setting.hidden)
                count->hide();
        }
        // Hidden only: the layout has no widget yet, and showing a field
        // here would open it as a window of its own, taking the keyboard.
        if (setting.hidden)
            field->hide();
    }
    column->addStretch(1);
    setScrollingForm(column);
}

FormFieldWidget *ParamAppPage::buildField(const ParamAppSetting &setting)
{
    // Only hour and password fields are single-line; every other kind, numbers and rates included,
    // is multi-line.
    const bool oneLine = setting.input == Input::Hour || setting.input == Input::Password;
    auto *field = new FormFieldWidget(setting.label,
                                      oneLine ? FormFieldWidget::Kind::Line : FormFieldWidget::Kind::MultiLine);
    if (setting.key == QLatin1String("afficherAdresse"))
        field->setHint(QStringLiteral("afficher adresse"));
    if (!setting.swatch.isEmpty())
        field->addTrailing(swatch(field, setting.swatch));

    switch (setting.input) {
    case Input::Hour: {
        // Typing is blocked on hour fields, and the early return skips the edited connection: only
        // the picker changes them and marks the page modified.
        field->setReadOnly(true);
        const QString key = setting.key;
        connect(field, &FormFieldWidget::activated, this, [this, key] { openHourPicker(key); });
        return field;
    }
    case Input::Password:
        // Never shown in clear, and no button to show it.
        field->lineEdit()->setEchoMode(QLineEdit::Password);
        field->setValueInputHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                  | Qt::ImhNoAutoUppercase);
        break;
    case Input::Number:
        // Input hints only shape the virtual keyboard; nothing here refuses other characters.
        field->setValueInputHints(Qt::ImhDigitsOnly);
        break;
    case Input::Decimal:
        field->setValueInputHints(Qt::ImhFormattedNumbersOnly);
        break;
    case Input::Text:
    case Input::Address:
        break;
    }
    // A limited field says itself when an edit counts (a refused character does not).
    if (setting.maxLength == 0)
        connect(field, &FormFieldWidget::edited, this, [this] { setModified(); });
    return field;
}

FormFieldWidget *ParamAppPage::buildAdresseField(const ParamAppSetting &setting)
{
    auto *field = new AddressFieldWidget(setting.label);
    auto *home = new QLabel;
    home->setPixmap(frameIcon(FrameIcon::Home, Theme::primary()).pixmap(24, 24));
    field->addLeading(home);
    // Marks the page modified on the address field's changed signal alone, not on every keystroke.
    connect(field, &AddressFieldWidget::changed, this, [this] { setModified(); });
    return field;
}

void ParamAppPage::limitLength(FormFieldWidget *field, const QString &key, int maxLength)
{
    // Every limited setting is a Text one and so is built multi-line, which is what gives it a
    // textEdit here.
    FormTextEdit *area = field->textEdit();
    QLabel *count = m_counters.value(key);
    // The counter follows every text change, including the load's fill and the limiter's own
    // setText.
    connect(area, &QPlainTextEdit::textChanged, count,
            [area, count, maxLength] { count->setText(counterText(area->text(), maxLength)); });
    connect(field, &FormFieldWidget::edited, this, [this, field, area, key, maxLength] {
        // The baseline is what fill stored, or the last accepted text; an edit before any load
        // compares against an empty text.
        const QString before = m_limitedBefore.value(key);
        const QString after = field->text();
        const LimitedEdit edit = limitedText(before, after, maxLength);
        // When the edit was cut, the kept text is written back and the cursor put just after the
        // kept insertion: with maxLength 5, "abcd" pasted to "abcdxyz" becomes "abcdx" with the
        // cursor at 5.
        if (edit.text != after) {
            field->setText(edit.text);
            QTextCursor cursor = area->textCursor();
            cursor.setPosition(int(edit.cursor));
            area->setTextCursor(cursor);
        }
        m_limitedBefore.insert(key, edit.text);
        // An insertion refused entirely leaves the text as it was, so the page stays unmodified.
        if (edit.text != before)
            setModified();
    });
}

void ParamAppPage::fillParamApp()
{
    post(kGetParamEndpoint, licenseFields(m_license), [this](const WebReply &reply) {
        const std::optional<ParamAppInfo> settings = readParamAppReply(reply);
        // Its own check refuses the save until the settings are in.
        recordLoadAnswered(reply, settings.has_value(), [this] { fillParamApp(); });
        if (!settings)
            return;
        // Set only once a record is read; a later failing reload does not clear it.
        m_loaded = true;
        fill(paramAppValues(*settings));
    });
}

void ParamAppPage::fill(const ParamAppValues &values)
{
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        // Each field gets the text under its own key; limited fields then take that text as the
        // baseline their next edit is compared with.
        it.value()->setText(values.value(it.key()));
        if (m_counters.contains(it.key()))
            m_limitedBefore.insert(it.key(), it.value()->text());
    }
}

ParamAppValues ParamAppPage::values() const
{
    ParamAppValues values;
    // Every field's text is taken as is, hidden fields included, so the save posts them unchanged.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    return values;
}

void ParamAppPage::openHourPicker(const QString &key)
{
    FormFieldWidget *field = m_fields.value(key);
    // Nothing opens for an unknown key or once the page is closed.
    if (!field || isClosed())
        return;
    // Text that is not a valid two-digit hour and minute opens the picker at noon.
    const QTime time = pickerTime(field->text());
    if (isWindows() || isMacOS()) {
        // The system's dialog writes the initial time back when dismissed:
        // opening it is already a change.
        setModified();
        const QDate today = QDate::currentDate();
        timePickerDialog(this, QDateTime(today, time), field->lineEdit(), today);
        return;
    }
    // A fixed day with bounds 00:00 to 23:59 keeps the choice within one day, so only the time can
    // change.
    const QDate day(2000, 1, 1);
    // The sheet can answer after the page is closed or gone; the QPointer lets the callback tell
    // before it touches the field.
    const QPointer<ParamAppPage> page(this);
    auto *sheet = DateTimeSheetDialog::ask(this, QDateTime(day, time), QDateTime(day, QTime(0, 0)),
                                           QDateTime(day, QTime(23, 59)), [page, field](const QDateTime &chosen) {
                                               if (!page || page->isClosed())
                                                   return;
                                               // The field always gets two-digit hours and minutes,
                                               // e.g. 9:05 is written "09:05".
                                               field->setText(hourFieldText(chosen.time()));
                                               page->setModified();
                                           });
    // An hour of the day: the day itself is not the user's to choose.
    sheet->showTimeOnly();
    sheet->closeWith(this);
}

std::optional<RecordPage::SaveRequest> ParamAppPage::prepareSave()
{
    // A page whose load never succeeded shows a toast and posts nothing.
    if (!m_loaded) {
        textToast(this, paramAppNotLoadedToast());
        return std::nullopt;
    }
    return SaveRequest{kUpdateParamEndpoint, updateParamFields(m_license, values())};
}

SaveReplyRules ParamAppPage::saveReplyRules() const
{
    // The save reply is read with the default rules.
    return {};
}
