/*
 * Text and choice rules for the client picker and the booking bar. Each function turns model
 * records into display strings or a decision, and keeps no state between calls. Optional fields go
 * through orEmpty, so a missing value acts like "". Dates and hours go through the shared parse
 * and format helpers: a value that does not parse falls back to its raw text or to empty.
 */
#include "mainscreen/booking/bookingrules.h"

#include "util/utils.h"

#include <QLocale>

using namespace Qt::StringLiterals;

double getDialogWidth(double screenWidth)
{
    // For example, a 500-wide screen gives 360 and a 1000-wide screen gives 600. Below 140 the
    // result is negative.
    return qMin(screenWidth - 140, 600.0);
}

QString bonjour(const QString &prenomClient)
{
    return u"Bonjour"_s + u' ' + prenomClient;
}

ClientRowTexts clientRowTexts(const AnimalClientInfo &c, double dialogWidth)
{
    ClientRowTexts t;
    const QColor blue(0xFF2196F3u);
    QString third;
    // The preferred groomer, in brackets, gets its own line above the phone number, and only when
    // it is set.
    if (!orEmpty(c.toiletteurPref).isEmpty())
        third = u"["_s + orEmpty(c.toiletteurPref) + u"]"_s + u"\n"_s;
    third += phoneFormat(orEmpty(c.tel), u"-"_s);
    t.title = {TextLine{orEmpty(c.prenomClient) + u' ' + orEmpty(c.nomClient), Qt::black, 500, 14},
               TextLine{orEmpty(c.nomAnimal) + u" ("_s + orEmpty(c.nomRace) + u") "_s
                            + floatToTimeFormat(orEmpty(c.tempsEstime)),
                        blue, 400, 14},
               TextLine{third, Qt::black, 400, 14}};
    // This works with the 600 cap of getDialogWidth: only a picker at full width gets the "Client:
    // " and "Animal: " labels. Narrower pickers get empty labels, which keeps the label-then-note
    // pairing intact.
    const bool labels = dialogWidth > 599;
    const auto addNote = [&](const QString &label, const OptionalText &note) {
        // A missing or empty note adds nothing, so notes holds 0, 2 or 4 lines.
        if (orEmpty(note).isEmpty())
            return;
        t.notes << TextLine{labels ? label : QString(), Qt::black, 700, 14}
                << TextLine{orEmpty(note), Qt::black, 400, 14};
    };
    addNote(u"Client: "_s, c.noteClient);
    addNote(u"Animal: "_s, c.noteAnimal);
    // Each contact item is enabled only when its field is non-empty. Calling is not gated here.
    t.canSms = !orEmpty(c.telCell).isEmpty();
    t.canMail = !orEmpty(c.courriel).isEmpty();
    t.canDirect = !orEmpty(c.adresseDep).isEmpty();
    return t;
}

HistoryRowTexts historyRowTexts(const CaseHoraire &r)
{
    HistoryRowTexts t;
    const QString extras = orEmpty(r.descSoinsExtras);
    t.title = orEmpty(r.descSoins) + u' ' + (extras.isEmpty() ? QString() : u" + "_s + extras) + u"\nPar "_s
              + orEmpty(r.prenomToiletteur);
    // The length is end minus start, in decimal hours: 9.5 to 11.0 gives 1.5 before the time
    // format. If either hour does not parse, the length is empty.
    const std::optional<double> debut = strToDouble(orEmpty(r.hreDebut));
    const std::optional<double> fin = strToDouble(orEmpty(r.hreFin));
    const QString length = debut && fin ? doubleToText(*fin - *debut) : QString();
    t.subtitle = orEmpty(r.dateJour) + u' ' + floatToTimeFormat(orEmpty(r.hreDebut)) + u" ("_s
                 + floatToTimeFormat(length).replace(u':', u'h') + u")"_s + u"\n"_s + orEmpty(r.noteRDV);
    t.price = serviceMoneyText(r.prixFinal);
    return t;
}

DispoRowTexts dispoRowTexts(const CaseHoraire &slot)
{
    DispoRowTexts t;
    t.groomer = orEmpty(slot.prenomToiletteur);
    const std::optional<QDate> day = getDateFromString(orEmpty(slot.dateJour));
    // A date that parses is shown in the fr_CA short form. One that does not parse is shown as
    // stored.
    t.day = day ? QLocale(QLocale::French, QLocale::Canada).toString(*day, u"ddd d MMM"_s) : orEmpty(slot.dateJour);
    t.hours = floatToTimeFormat(orEmpty(slot.hreDebut)) + u'-' + floatToTimeFormat(orEmpty(slot.hreFin));
    return t;
}

QString chooseCodeSoins(const QString &current, const QList<SoinsInfo> &services)
{
    // A non-empty choice is kept, even when no service carries that code.
    if (current.isEmpty() && !services.isEmpty())
        return orEmpty(services.first().codeSoins);
    return current;
}

QString bookingDuration(const QList<SoinsInfo> &services, const QString &codeSoins)
{
    for (const SoinsInfo &s : services) {
        // The first service with a matching code wins. Its extra time is used, or "0.00" when that
        // field is unset.
        if (orEmpty(s.codeSoins) == codeSoins)
            return s.soinsTempsExtra.value_or(u"0.00"_s);
    }
    return u"0.00"_s;
}

DispoRange dispoRange(const QDateTime &dateDebutCharge)
{
    // The end is 90 days after the load start. Both ends are cut to their date part.
    return {getDatePart(dateDebutCharge), getDatePart(dateDebutCharge.addDays(90))};
}

DispoChoice dispoChoice(const CaseHoraire &slot, const QString &nomToiletteurSelected,
                        const QString &idToiletteurSelected, const QDateTime &firstVisible,
                        const QDateTime &lastVisible, const QStringList &listNomToiletteur,
                        const QStringList &listIdToiletteur)
{
    DispoChoice c;
    const std::optional<QDateTime> when = getDateTimeFromStrings(orEmpty(slot.dateJour), orEmpty(slot.hreDebut));
    // A slot whose date or start hour does not parse gives valid false, and nothing moves.
    if (!when)
        return c;
    c.valid = true;
    c.when = *when;
    const QString nom = orEmpty(slot.prenomToiletteur);
    // If the slot belongs to the groomer already shown, or the selected id is "1001", the groomer
    // is kept and only the move happens.
    if (nom == nomToiletteurSelected || idToiletteurSelected == u"1001"_s)
        return c;
    // The name must be in the name list, and its index must also exist in the id list, which is
    // read at the same position.
    const int at = findInArrayString(listNomToiletteur, nom);
    if (at < 0 || at >= listIdToiletteur.size())
        return c;
    c.nomToiletteur = nom;
    c.idToiletteur = listIdToiletteur.at(at);
    // The bounds are strict: a slot exactly at the first or last visible time counts as outside
    // and gets Select.
    c.groomer = *when > firstVisible && *when < lastVisible ? DispoChoice::Groomer::Switch
                                                           : DispoChoice::Groomer::Select;
    return c;
}
