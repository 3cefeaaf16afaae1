#include "demosettings.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

HttpAnswer updateParam(ParamAppInfo &settings, const DemoFields &fields)
{
    // Three settings are posted under another name than they are stored.
    static const QHash<QString, QString> stored{{u"heureOuverture"_s, u"hreOuverture"_s},
                                                {u"heureFermeture"_s, u"hreFermeture"_s},
                                                {u"msgCondition"_s, u"rdvCondition"_s}};
    for (const auto &[name, value] : fields) {
        const QString key = stored.value(name, name);
        for (const RecordField<ParamAppInfo> &field : ParamAppInfo::fields()) {
            if (key == field.key)
                settings.*(field.member) = value;
        }
    }
    // Kept as the markup the page's load turns back into lines and apostrophes.
    QString note = orEmpty(settings.noteRedir);
    note.replace(u"\n"_s, u"<br>"_s).replace(u"'"_s, u"&apos;"_s);
    settings.noteRedir = note;
    return HttpAnswer::text(u"succes"_s);
}

} // namespace

void addSettingsEndpoints(const std::function<void(const QString &, DemoSettingsHandler)> &add, DemoSalon &salon)
{
    DemoSalon *s = &salon;
    add(u"updateParam_V8.php"_s, [s](const DemoFields &f) { return updateParam(s->settings, f); });
}
