/*
 * Turns one calendar record into the texts of the information bar. A day note or a block gets a
 * label or its hours, plus the appointment note. An appointment gets hours, phone, client, animal,
 * service codes and notes. On wide screens these go in two columns; on phones everything joins
 * into one left column at the base font size.
 */
#include "mainscreen/calendar/infobartexts.h"

#include "util/utils.h"

using namespace Qt::StringLiterals;

namespace {

struct Period
{
    QDateTime start;
    QDateTime end;
};

Period periodOf(const CaseHoraire &r)
{
    const QString day = orEmpty(r.dateJour);
    // A day or hour that does not parse leaves an invalid QDateTime in the period rather than
    // failing.
    return {getDateTimeFromStrings(day, orEmpty(r.hreDebut)).value_or(QDateTime()),
            getDateTimeFromStrings(day, orEmpty(r.hreFin)).value_or(QDateTime())};
}

QString hoursOf(const Period &p)
{
    return getTimePart(p.start) + u" - "_s + getTimePart(p.end);
}

QString trimmed(const OptionalText &text)
{
    return orEmpty(text).trimmed();
}

// "C" when the main number is the mobile one, "M" (home) otherwise.
QString phoneKind(const CaseHoraire &r)
{
    // Two empty numbers also compare equal and give C.
    return orEmpty(r.tel) == orEmpty(r.telCell) ? u"C"_s : u"M"_s;
}

// The service codes, then the prices when there is one to show.
QString codeAndPrices(const QString &code, const CaseHoraire &r)
{
    const QString prices = r.pricesText();
    return prices.isEmpty() ? code : code + u' ' + prices;
}

QString note(const QString &label, const OptionalText &text)
{
    const QString t = trimmed(text);
    // A note that is blank once trimmed gives an empty string, so its label is not shown either.
    return t.isEmpty() ? QString() : label + u": "_s + t;
}

} // namespace

InfoBarContent infoBarContent(const CaseHoraire &r, InfoBarKind kind, bool phoneLayout, int bottomIndex,
                              double fontSize)
{
    InfoBarContent c;
    c.leftSize = fontSize + 1;
    c.rightSize = fontSize;
    const Period period = periodOf(r);
    if (kind == InfoBarKind::DayNote) {
        c.left = u"note du jour"_s;
        c.right = trimmed(r.noteRDV);
        return c;
    }
    if (kind == InfoBarKind::Block) {
        c.left = hoursOf(period);
        c.right = trimmed(r.noteRDV);
        return c;
    }

    // Section 0 shows the hours only; the other sections also show day and month at both ends.
    const QString when = bottomIndex == 0
                             ? hoursOf(period)
                             : getDayMonthTime(period.start) + u" - "_s + getDayMonthTime(period.end);
    const QString code = u"["_s + orEmpty(r.codeSoins) + u"]"_s + orEmpty(r.codeSoinsExtras);
    const QString clientNote = note(u"NC"_s, r.noteClient);
    // The animal and appointment notes carry their own leading line break as a separator; the
    // later trim removes it when nothing comes before them.
    const QString animalNote = note(u"\nNA"_s, r.noteAnimal);
    const QString rdvNote = note(u"\nNR"_s, r.noteRDV);
    QString main = QStringList{
        when,
        phoneKind(r) + phoneFormat(orEmpty(r.tel), u"-"_s),
        orEmpty(r.prenomClient) + u' ' + orEmpty(r.nomClient),
        orEmpty(r.nomAnimal) + u"  "_s + orEmpty(r.nomFr),
        codeAndPrices(code, r),
    }.join(u'\n');
    if (!phoneLayout) {
        c.left = main;
        c.right = (clientNote + animalNote + rdvNote).trimmed();
        return c;
    }
    if (bottomIndex == 0) {
        const QString prenom = orEmpty(r.prenomClient);
        // Only the first letter of the first name is kept: Marie Dupont gives "M. Dupont".
        const QString initial = prenom.isEmpty() ? QString() : prenom.left(1) + u". "_s;
        main = hoursOf(period) + u" "_s + u" ["_s + phoneKind(r) + phoneFormat(orEmpty(r.tel), u"-"_s)
               + u"] "_s + initial + orEmpty(r.nomClient) + u"\n"_s + orEmpty(r.nomAnimal) + u" - "_s
               + orEmpty(r.nomFr) + u" "_s + codeAndPrices(code, r);
    }
    c.twoColumns = false;
    c.left = (main + (clientNote.isEmpty() ? QString() : u"\n"_s + clientNote) + animalNote + rdvNote).trimmed();
    c.leftSize = fontSize;
    return c;
}
