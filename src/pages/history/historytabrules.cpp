/*
 * Builds what the history tab shows and offers: the texts and colours of one appointment row, the
 * items of its status, action and SMS menus, and the table that turns a chosen item's value into a
 * HistoryAction. Each menu item's value is the key historyAction looks up, so a value and its
 * table key must stay identical. The SMS sub-menu uses its raw captions, line breaks and spaces
 * included, as values. An item whose value is missing from the table ("sms") yields nothing.
 */
#include "pages/history/historytabrules.h"

#include "util/colors.h"
#include "util/datetimes.h"
#include "util/numbers.h"

namespace {

QString text(const OptionalText &value)
{
    return orEmpty(value);
}

QString firstLetter(const OptionalText &value)
{
    return text(value).left(1);
}

// A label written with line breaks and blanks, shown on one line.
QString oneLine(QString label)
{
    // Example: "  Soins\nterminés" first becomes "  Soins terminés", and simplified() trims and
    // collapses it to "Soins terminés".
    return label.replace(u'\n', u' ').simplified();
}

// The length in hours is end minus start, each parsed as a double, and an unreadable or missing
// time counts as 0. Example: start "9.5" and end "11" give 1.5. The result goes through
// floatToTimeFormat, and every ':' in its text becomes 'h'.
QString duree(const CaseHoraire &ch)
{
    const double hours = strToDouble(text(ch.hreFin)).value_or(0) - strToDouble(text(ch.hreDebut)).value_or(0);
    return floatToTimeFormat(doubleToText(hours)).replace(u':', u'h');
}

const QColor orange(0xcc, 0x84, 0x00);

// Items are enabled unless told otherwise. The widget draws a disabled item in light grey.
HistoryMenuItem item(const char *value, const QString &label, HistoryIcon icon, const QColor &color,
                     bool enabled = true)
{
    return {QString::fromUtf8(value), label, icon, color, enabled};
}

HistoryMenuItem confirmer()
{
    return item("confirmer", QStringLiteral("Confirmer"), HistoryIcon::Check, QColor(0x00, 0x99, 0x00));
}

HistoryMenuItem annuler()
{
    return item("annuler", QStringLiteral("Annuler"), HistoryIcon::DeleteForever, QColor(0x2f, 0x1a, 0x2f));
}

// Without a mobile number this item is still listed, but disabled.
HistoryMenuItem smsConfirmation(bool cell)
{
    return item("smsConfirmation", QStringLiteral("Sms conf."), HistoryIcon::SmsFailed, orange, cell);
}

HistoryMenuItem noShow()
{
    return item("noShow", QStringLiteral("No show"), HistoryIcon::Close, QColor(0xd2, 0x19, 0x19));
}

HistoryMenuItem inscrit()
{
    return item("inscrit", QStringLiteral("Inscrit"), HistoryIcon::Book, QColor(0x80, 0x00, 0x80));
}

HistoryMenuItem msgLaisse()
{
    return item("msgLaisse", QString::fromUtf8("Msg laissé"), HistoryIcon::Voicemail, QColor(0x7e, 0x3f, 0x12));
}

} // namespace

HistoryTabRow historyTabRow(const CaseHoraire &ch)
{
    HistoryTabRow row;
    // The extras are added only when they are non-empty. The second line names the animal, the
    // groomer's first name and the initial of the groomer's last name.
    row.title = text(ch.descSoins) + QStringLiteral(" ");
    if (!text(ch.descSoinsExtras).isEmpty())
        row.title += QStringLiteral(" + ") + text(ch.descSoinsExtras);
    row.title += QStringLiteral("\n") + text(ch.nomAnimal) + QStringLiteral(" / ") + text(ch.prenomToiletteur)
        + QStringLiteral(" ") + firstLetter(ch.nomToiletteur);
    row.subtitle = text(ch.dateJour) + QStringLiteral(" ") + floatToTimeFormat(text(ch.hreDebut))
        + QStringLiteral(" (") + duree(ch) + QStringLiteral(")\n") + text(ch.noteRDV);
    row.price = serviceMoneyText(ch.prixFinal);
    row.letter = firstLetter(ch.codeSoins);
    row.statusColor = HexColor(text(ch.couleur));
    // An empty border text gives transparent, which the status disc then fills its square with.
    row.borderColor = text(ch.borderColor).isEmpty() ? QColor(Qt::transparent) : HexColor(text(ch.borderColor));
    return row;
}

QList<HistoryMenuItem> historyStatusMenu(const CaseHoraire &ch)
{
    // Whether a mobile number exists decides whether the SMS confirmation and "Soins terminés"
    // items are enabled.
    const bool cell = !text(ch.telCell).isEmpty();
    return {confirmer(),
            annuler(),
            smsConfirmation(cell),
            item("clientArrive", oneLine(QString::fromUtf8("Client\narrivé")), HistoryIcon::ClientArrive,
                 QColor(0x3b, 0xae, 0xe5)),
            noShow(),
            inscrit(),
            msgLaisse(),
            item("soinsTermines", oneLine(QString::fromUtf8("  Soins\nterminés")), HistoryIcon::Message,
                 QColor(0x00, 0x6b, 0x33), cell)};
}

QList<HistoryMenuItem> historyActionMenu(const CaseHoraire &ch)
{
    const bool cell = !text(ch.telCell).isEmpty();
    // The captions are reduced to one line: "Envoyer\n   reçu" loses its '\n', giving "Envoyer
    // reçu", and then the first two of the three spaces, giving "Envoyer reçu". "sms" must stay
    // last, because the widget attaches the sub-menu dots to the last entry.
    return {confirmer(),
            annuler(),
            smsConfirmation(cell),
            // Offered by the mobile number: without an address its sending says so.
            item("courrielRDV", QStringLiteral("Courriel\n   RDV").remove(u'\n'), HistoryIcon::Mail, orange, cell),
            msgLaisse(),
            noShow(),
            inscrit(),
            item("recu", QString::fromUtf8("Envoyer\n   reçu").remove(u'\n').remove(QStringLiteral("  ")),
                 HistoryIcon::Receipt, QColor(Qt::gray), !text(ch.courriel).isEmpty()),
            item("sms", QStringLiteral("SMS"), HistoryIcon::Sms, orange, cell)};
}

QList<HistoryMenuItem> historySmsMenu()
{
    return {item("Sms conf.", QStringLiteral("Sms conf."), HistoryIcon::SmsFailed, orange),
            item("  Soins\nterminés", oneLine(QString::fromUtf8("  Soins\nterminés")), HistoryIcon::Message, orange),
            item("Message\n       1", oneLine(QStringLiteral("Message\n       1")), HistoryIcon::Chat, orange),
            item("Message\n       2", oneLine(QStringLiteral("Message\n       2")), HistoryIcon::Chat, orange)};
}

// The table is built once. An empty statut means no status is posted. Only "annuler" asks for
// confirmation first.
std::optional<HistoryAction> historyAction(const QString &value)
{
    using M = HistoryAction::Message;
    static const QList<QPair<QString, HistoryAction>> actions{
        {QStringLiteral("confirmer"), {QStringLiteral("3"), M::None, false}},
        {QStringLiteral("annuler"), {QStringLiteral("99"), M::None, true}},
        {QStringLiteral("smsConfirmation"), {QStringLiteral("2"), M::SmsConfirmation, false}},
        {QStringLiteral("clientArrive"), {QStringLiteral("7"), M::None, false}},
        {QStringLiteral("noShow"), {QStringLiteral("4"), M::None, false}},
        {QStringLiteral("inscrit"), {QStringLiteral("1"), M::None, false}},
        {QStringLiteral("msgLaisse"), {QStringLiteral("5"), M::None, false}},
        {QStringLiteral("soinsTermines"), {QStringLiteral("8"), M::SmsSoinsTermines, false}},
        {QStringLiteral("courrielRDV"), {QString(), M::CourrielRdv, false}},
        {QStringLiteral("recu"), {QString(), M::Recu, false}},
        {QStringLiteral("Sms conf."), {QString(), M::CellConfirmation, false}},
        {QString::fromUtf8("  Soins\nterminés"), {QString(), M::CellSoinsTermines, false}},
        {QStringLiteral("Message\n       1"), {QString(), M::CellMsg1, false}},
        {QStringLiteral("Message\n       2"), {QString(), M::CellMsg2, false}},
    };
    // Linear search with exact string comparison, so the keys with line breaks must match the SMS
    // menu's values character for character.
    for (const auto &[key, action] : actions) {
        if (key == value)
            return action;
    }
    return std::nullopt;
}
