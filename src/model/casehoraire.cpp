/*
 * Maps the calendar cell record to and from JSON through one table of keys and member pointers,
 * and turns a cell into the calendar's texts and its colour. Every rendering first builds
 * CellParts from the day and the two hours, and fails as a whole when those cannot be read. It
 * then picks a layout by typeCase. Amount cells, closed periods and day notes share one layout
 * between the long and short texts. Amounts pass through factMoney, so an amount that is not shown
 * drops its marks along with it.
 */
#include "model/casehoraire.h"

#include <QStringBuilder>

#include "util/langue.h"
#include "util/utils.h"

using namespace Qt::StringLiterals;

namespace {

// fromJson, toJson and the reply store all reach this table through fields(). The store's sink
// indexes it by the field number the parser hands out.
constexpr RecordField<CaseHoraire> kFields[] = {
    {"typeCase"_L1, &CaseHoraire::typeCase},
    {"idCaseHoraire"_L1, &CaseHoraire::idCaseHoraire},
    {"idClient"_L1, &CaseHoraire::idClient},
    {"prenomClient"_L1, &CaseHoraire::prenomClient},
    {"nomClient"_L1, &CaseHoraire::nomClient},
    {"idAnimal"_L1, &CaseHoraire::idAnimal},
    {"nomAnimal"_L1, &CaseHoraire::nomAnimal},
    {"nomFr"_L1, &CaseHoraire::nomFr},
    {"idStatut"_L1, &CaseHoraire::idStatut},
    {"dateJour"_L1, &CaseHoraire::dateJour},
    {"dateJourYear"_L1, &CaseHoraire::dateJourYear},
    {"dateJourMonth"_L1, &CaseHoraire::dateJourMonth},
    {"dateJourDay"_L1, &CaseHoraire::dateJourDay},
    {"hreDebut"_L1, &CaseHoraire::hreDebut},
    {"hreFin"_L1, &CaseHoraire::hreFin},
    {"idSoins"_L1, &CaseHoraire::idSoins},
    {"codeSoins"_L1, &CaseHoraire::codeSoins},
    {"descFr"_L1, &CaseHoraire::descFr},
    {"idEspece"_L1, &CaseHoraire::idEspece},
    {"proprioPresent"_L1, &CaseHoraire::proprioPresent},
    {"couleur"_L1, &CaseHoraire::couleur},
    {"descCouleur"_L1, &CaseHoraire::descCouleur},
    {"prenomToiletteur"_L1, &CaseHoraire::prenomToiletteur},
    {"nomToiletteur"_L1, &CaseHoraire::nomToiletteur},
    {"note"_L1, &CaseHoraire::note},
    {"codeDifficulte"_L1, &CaseHoraire::codeDifficulte},
    {"codeDegriffe"_L1, &CaseHoraire::codeDegriffe},
    {"tel"_L1, &CaseHoraire::tel},
    {"telCell"_L1, &CaseHoraire::telCell},
    {"telMaison"_L1, &CaseHoraire::telMaison},
    {"tarifExtra"_L1, &CaseHoraire::tarifExtra},
    {"soinsTempsExtra"_L1, &CaseHoraire::soinsTempsExtra},
    {"tarifEstime"_L1, &CaseHoraire::tarifEstime},
    {"tarifDeBase"_L1, &CaseHoraire::tarifDeBase},
    {"tempsDeBase"_L1, &CaseHoraire::tempsDeBase},
    {"noteClient"_L1, &CaseHoraire::noteClient},
    {"noteClient2"_L1, &CaseHoraire::noteClient2},
    {"noteClient3"_L1, &CaseHoraire::noteClient3},
    {"noteClient4"_L1, &CaseHoraire::noteClient4},
    {"idToiletteur"_L1, &CaseHoraire::idToiletteur},
    {"codeToiletteur"_L1, &CaseHoraire::codeToiletteur},
    {"codeDisplay"_L1, &CaseHoraire::codeDisplay},
    {"noteRDV"_L1, &CaseHoraire::noteRDV},
    {"prixFinal"_L1, &CaseHoraire::prixFinal},
    {"prixAvTx"_L1, &CaseHoraire::prixAvTx},
    {"tauxTPS"_L1, &CaseHoraire::tauxTPS},
    {"tauxTVQ"_L1, &CaseHoraire::tauxTVQ},
    {"adresseDep"_L1, &CaseHoraire::adresseDep},
    {"courriel"_L1, &CaseHoraire::courriel},
    {"descSoins"_L1, &CaseHoraire::descSoins},
    {"idRecu"_L1, &CaseHoraire::idRecu, false}, // the receipt number is never written back
    {"noteAnimal"_L1, &CaseHoraire::noteAnimal},
    {"descSoinsExtras"_L1, &CaseHoraire::descSoinsExtras},
    {"codeSoinsExtras"_L1, &CaseHoraire::codeSoinsExtras},
    {"montantExtras"_L1, &CaseHoraire::montantExtras},
    {"dureeExtras"_L1, &CaseHoraire::dureeExtras},
    {"borderColor"_L1, &CaseHoraire::borderColor},
    {"soinsBorderColor"_L1, &CaseHoraire::soinsBorderColor},
    {"raceBorderColor"_L1, &CaseHoraire::raceBorderColor},
    {"image1"_L1, &CaseHoraire::image1},
    {"image2"_L1, &CaseHoraire::image2},
};

// What every rendering starts from.
struct CellParts
{
    QDateTime start;
    QDateTime end;
    QString s; // start, "HH:mm"
    QString e; // end, "HH:mm"
    // typeCase, or "" when it is absent. It picks the layout.
    QString kind;
    // noteRDV, or "" when it is absent. It is the only text of day notes, and it ends the closed
    // periods and the other kinds.
    QString note;
};

// An amount with its mark: `before`, the amount and `after`; nothing for an
// amount that is not shown.
QString amountText(const CompactText &amount, QStringView before, QStringView after)
{
    // An empty result means the amount is not shown. The marks go with it, so the result is ""
    // rather than "($)".
    const QString money = factMoney(amount);
    if (money.isEmpty())
        return {};
    return before.toString() + money + after.toString();
}

QString dollars(const CompactText &amount)
{
    return amountText(amount, {}, u"$");
}

// The amounts shown, joined by `separator`.
QString joinedAmounts(const QString &first, const QString &second, QStringView separator)
{
    // The separator goes only between two non-empty parts. "60.00$" with "" gives "60.00$", never
    // "60.00$  ".
    return first.isEmpty() || second.isEmpty() ? first + second : first + separator.toString() + second;
}

std::optional<CellParts> cellParts(const CaseHoraire &cell)
{
    // Both times are read on dateJour. If either of them cannot be read, the whole cell fails.
    const std::optional<QDateTime> start = factDateTime(cell.dateJour, cell.hreDebut);
    const std::optional<QDateTime> end = factDateTime(cell.dateJour, cell.hreFin);
    if (!start || !end)
        return std::nullopt;
    return CellParts{*start,
                     *end,
                     getTimePart(*start),
                     getTimePart(*end),
                     orEmpty(cell.typeCase),
                     orEmpty(cell.noteRDV)};
}

// The amount cell, closed periods and day note as the long and short texts
// both write them; nullopt for the other kinds.
std::optional<QString> stackedForm(const CaseHoraire &cell, const CellParts &p)
{
    // An opening ("-1") shows its end time and a closing ("-2") its start time, each followed by
    // the note on its own line.
    if (p.kind == u"0"_s)
        return dollars(cell.prixFinal);
    if (p.kind == u"-1"_s)
        return u"Ouvert\n"_s + p.e + u"\n"_s + p.note;
    if (p.kind == u"-2"_s)
        return u"Fermé\n"_s + p.s + u"\n"_s + p.note;
    if (p.kind == u"-99"_s)
        return p.note;
    return std::nullopt;
}

// Nothing for a blank note, else the separator, the label and the trimmed note.
QString notePart(const OptionalText &note, const QString &label, const QString &separator)
{
    const QString text = orEmpty(note).trimmed();
    if (text.isEmpty())
        return {};
    return separator + label + u": "_s + text;
}

// "C" when the phone shown is the mobile, "M" otherwise.
QString phoneKind(const CaseHoraire &cell)
{
    return cell.tel == cell.telCell ? u"C"_s : u"M"_s;
}

QString phone(const CaseHoraire &cell)
{
    // The shown phone is tel, formatted with "-" as its separator. telCell only decides the letter
    // that phoneKind puts before it.
    return phoneFormat(orEmpty(cell.tel), u"-"_s);
}


} // namespace

std::optional<CaseHoraire> CaseHoraire::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<CaseHoraire>(object, error);
}

QJsonObject CaseHoraire::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<CaseHoraire>> CaseHoraire::fields()
{
    return kFields;
}

QString CaseHoraire::toString() const
{
    // Absent names read as "", so a record with only the animal's name gives "Rex ()".
    return orEmpty(nomAnimal) + u" ("_s + orEmpty(nomClient) + u")"_s;
}

QString CaseHoraire::pricesText() const
{
    // Example: both amounts shown give "60.00$  (68.99$)". If only the price with taxes is shown,
    // the result is "60.00$" alone.
    return joinedAmounts(dollars(prixFinal), amountText(prixAvTx, u"(", u"$)"), u"  ");
}

bool CaseHoraire::canRender() const
{
    // These are the same two reads cellParts makes. When this is true, the four renderings do not
    // return nullopt.
    return factDateTime(dateJour, hreDebut) && factDateTime(dateJour, hreFin);
}

std::optional<QString> CaseHoraire::toStringLong() const
{
    const std::optional<CellParts> p = cellParts(*this);
    if (!p)
        return std::nullopt;
    // An appointment shows its times, the C/M letter with the phone, the client, the animal, the
    // care code with its extras' codes (the ";" removed), nomFr and the prices. The three notes
    // follow, each after a blank line and only when it is not blank.
    if (p->kind == u"1"_s) {
        const QString separator = u"\n\n"_s;
        return QString(p->s % u" - "_s % p->e % u"\n"_s % phoneKind(*this) % phone(*this) % u" "_s %
                       orEmpty(prenomClient) % u" "_s % orEmpty(nomClient) % u"\n"_s % orEmpty(nomAnimal) %
                       u"\n["_s % orEmpty(codeSoins) % u"]"_s % orEmpty(codeSoinsExtras).remove(u';') %
                       u"\n"_s % orEmpty(nomFr) % u"\n"_s % pricesText() %
                       notePart(noteRDV, Langue::noteRdv(), separator) %
                       notePart(noteClient, u"note client"_s, separator) %
                       notePart(noteAnimal, Langue::noteAnimal(), separator));
    }
    // A reminder ("-98") is not among the stacked kinds here, so in the long text it takes the
    // general layout below.
    if (std::optional<QString> text = stackedForm(*this, *p))
        return text;
    // The general layout, used by blocks, free slots, reminders and unknown kinds: the times,
    // descFr, then the note.
    return QString(p->s % u" - "_s % p->e % u"\n"_s % orEmpty(descFr) % u"\n"_s % p->note);
}

std::optional<QString> CaseHoraire::toStringShort() const
{
    const std::optional<CellParts> p = cellParts(*this);
    if (!p)
        return std::nullopt;
    // Start and end go on separate lines, with no client or phone. The price keeps a trailing
    // space after its "$".
    if (p->kind == u"1"_s) {
        return QString(p->s % u"\n"_s % p->e % u"\n"_s % orEmpty(nomAnimal) % u"\n["_s %
                       orEmpty(codeSoins) % u"]\n"_s % orEmpty(nomFr) % u"\n"_s %
                       amountText(prixFinal, {}, u"$ "));
    }
    // Only the short text has a reminder layout of its own: "Rappel" over the start time.
    if (p->kind == u"-98"_s)
        return u"Rappel\n"_s + p->s;
    if (std::optional<QString> text = stackedForm(*this, *p))
        return text;
    return QString(p->s % u"\n"_s % p->e % u"\n"_s % orEmpty(descFr) % u"\n"_s % p->note);
}

std::optional<QString> CaseHoraire::toStringTimeline() const
{
    const std::optional<CellParts> p = cellParts(*this);
    if (!p)
        return std::nullopt;
    // The times come from getDayMonthTime on the full start and end, not from the "HH:mm" parts.
    // The phone has no C/M letter here.
    if (p->kind == u"1"_s) {
        const QString separator = u"\n"_s;
        const QString amounts =
            joinedAmounts(amountText(prixFinal, u"$", {}), amountText(prixAvTx, u"(", u")"), u" ");
        // Three spaces lead the amounts only when at least one of them is shown. The price carries
        // a leading "$", and the price before taxes is bracketed with no "$".
        const QString timelinePrices = amounts.isEmpty() ? QString() : u"   "_s + amounts;
        // The extras' codes keep their ";" here, and the animal's note comes
        // before the client's.
        return getDayMonthTime(p->start) + u" - "_s + getDayMonthTime(p->end) + u"\n"_s +
               orEmpty(prenomClient) + u" "_s + orEmpty(nomClient) + u" - "_s + orEmpty(nomFr) +
               u" "_s + phone(*this) + u"\n["_s + orEmpty(codeSoins) + u"]"_s +
               orEmpty(codeSoinsExtras) + timelinePrices + notePart(noteRDV, Langue::noteRdv(), separator) +
               notePart(noteAnimal, Langue::noteAnimal(), separator) +
               notePart(noteClient, u"note client"_s, separator);
    }
    // The closed periods fit on one line with " - " instead of stackedForm's line breaks. An
    // amount cell ("0") has no case here and falls to the general layout.
    if (p->kind == u"-1"_s)
        return u"Ouvert - "_s + p->e + u"\n"_s + p->note;
    if (p->kind == u"-2"_s)
        return u"Fermé - "_s + p->s + u"\n"_s + p->note;
    if (p->kind == u"-99"_s)
        return p->note;
    return QString(p->s % u" - "_s % p->e % u"\n"_s % orEmpty(descFr) % u"\n"_s % p->note);
}

std::optional<QString> CaseHoraire::toStringSingleLine() const
{
    const std::optional<CellParts> p = cellParts(*this);
    if (!p)
        return std::nullopt;
    if (p->kind == u"1"_s) {
        return QString(phoneKind(*this) % phone(*this) % u" ["_s % orEmpty(codeSoins) % u"] "_s %
                       orEmpty(nomAnimal) % u" "_s % orEmpty(nomClient));
    }
    // An amount cell gives its price alone, for example "60.00$", or "" when the price is not
    // shown.
    if (p->kind == u"0"_s)
        return dollars(prixFinal);
    if (p->kind == u"-1"_s)
        return u"Ouvert "_s + p->e + u" "_s + p->note + u"\n"_s;
    // The closed period's line ends with "\n1", the opening's with "\n" alone.
    if (p->kind == u"-2"_s)
        return u"Fermé "_s + p->s + u" "_s + p->note + u"\n1"_s;
    if (p->kind == u"-99"_s)
        return p->note;
    // Every other kind gives descFr and the note, with no times.
    return orEmpty(descFr) + u" "_s + p->note;
}

std::optional<QColor> CaseHoraire::getColor() const
{
    const QString kind = orEmpty(typeCase);
    // An amount cell is coloured by the sign of prixFinal: below zero takes the first colour, and
    // zero or above takes the second. A price that is not a number fails the colour.
    if (kind == u"0"_s) {
        const std::optional<double> amount = factDecimal(prixFinal);
        if (!amount)
            return std::nullopt;
        // NaN is not below zero.
        return *amount < 0 ? HexColor(u"#92ca2c"_s) : HexColor(u"#ca2c92"_s);
    }
    // A day note has a fixed colour whatever its couleur holds.
    if (kind == u"-99"_s)
        return HexColor(u"#DEC742"_s);
    // Every other kind takes couleur. When it is not a valid colour, nullopt is returned and the
    // caller leaves the cell out.
    const QColor color = factColor(couleur);
    if (!color.isValid())
        return std::nullopt;
    return color;
}
