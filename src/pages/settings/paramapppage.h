#pragma once

#include "pages/common/recordpage.h"
#include "pages/settings/paramapprules.h"

#include <QHash>

class FormFieldWidget;
class QLabel;

// The salon settings: name, phone and address, the online-booking and logo
// addresses, the confirmations' hour and the opening hours, the SMS and
// message texts, the tax numbers and rates, the admin password and the
// captions of the client notes and the border colours. Loads them with
// "getParam_V10.php" as it opens, saves the 35 texts with
// "updateParam_V8.php". None of its fields is checked.
//
// Settings that never loaded are never saved: posting the empty form would
// blank every stored setting, the password and the messages included.
class ParamAppPage : public RecordPage
{
    Q_OBJECT
public:
    explicit ParamAppPage(const QString &license, QWidget *parent = nullptr);

    // The field of a setting (a ParamAppInfo key), its counter.
    FormFieldWidget *settingField(const QString &key) const { return m_fields.value(key); }
    QLabel *counter(const QString &key) const { return m_counters.value(key); }
    // The texts the save posts, by ParamAppInfo key.
    ParamAppValues values() const;
    bool isLoaded() const { return m_loaded; }

    // A press on an hour field: its picker, as the system has it.
    void openHourPicker(const QString &key);

protected:
    void pageOpened() override;
    std::optional<SaveRequest> prepareSave() override;
    SaveReplyRules saveReplyRules() const override;

private:
    void buildForm();
    FormFieldWidget *buildField(const ParamAppSetting &setting);
    // The salon's address: typing alone changes nothing, a chosen suggestion
    // or Enter does.
    FormFieldWidget *buildAdresseField(const ParamAppSetting &setting);
    void limitLength(FormFieldWidget *field, const QString &key, int maxLength);
    void fillParamApp();
    void fill(const ParamAppValues &values);

    QString m_license;
    bool m_loaded = false;
    QHash<QString, FormFieldWidget *> m_fields;
    QHash<QString, QLabel *> m_counters;
    // What each limited field held before the last edit.
    QHash<QString, QString> m_limitedBefore;
};
