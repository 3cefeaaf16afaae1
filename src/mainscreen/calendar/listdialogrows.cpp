/*
 * Derives the data of the list dialog rows from a record: the dialog title per mode, the text
 * lines per mode, and the colours and letter of the status disc. Nothing here builds widgets.
 */
#include "mainscreen/calendar/listdialogrows.h"

#include "mainscreen/calendar/taprules.h"
#include "util/utils.h"

using namespace Qt::StringLiterals;

namespace {

const QColor kBlue(0xFF2196F3u);

TextLine line(const QString &text, const QColor &color, int weight)
{
    return TextLine{text, color, weight, 14};
}

QString animalLine(const CaseHoraire &r)
{
    return orEmpty(r.nomAnimal) + u" ("_s + orEmpty(r.nomFr) + u")"_s + u" ["_s + orEmpty(r.codeDisplay)
           + u"]"_s;
}

QString hours(const CaseHoraire &r)
{
    return floatToTimeFormat(orEmpty(r.hreDebut)) + u"-"_s + floatToTimeFormat(orEmpty(r.hreFin));
}

} // namespace

std::optional<QString> listDialogTitle(int mode, const QString &date)
{
    // Both cancellation modes share one title. Any mode other than these and group gives no title,
    // so no dialog opens.
    if (mode == kModeAnnulation || mode == kModeAnnulationPension)
        return u"Annulation"_s + u"\n"_s + date;
    if (mode == kModeGroupe)
        return u"RDV"_s + u"\n"_s + date;
    return std::nullopt;
}

ListRowTexts listRowTexts(const CaseHoraire &r, int mode)
{
    ListRowTexts t;
    const QString client = orEmpty(r.prenomClient) + u' ' + orEmpty(r.nomClient);
    if (mode == kModeAnnulation) {
        t.main = {line(client, Qt::black, 500), line(animalLine(r), kBlue, 400),
                  line(phoneFormat(orEmpty(r.tel), u"-"_s), Qt::black, 400)};
        // The second text is the start and end hours converted from their float form, then the
        // trimmed appointment note on a new line.
        t.second = hours(r) + u"\n"_s + orEmpty(r.noteRDV).trimmed();
    } else if (mode == kModeAnnulationPension) {
        // A boarding cancellation shows one line of the record's timeline text and has no second
        // text.
        t.main = {line(r.toStringTimeline().value_or(QString()), Qt::black, 400)};
    } else if (mode == kModeGroupe) {
        t.main = {line(client, Qt::black, 500), line(animalLine(r), kBlue, 400)};
        t.second = hours(r) + u"\n"_s + orEmpty(r.noteRDV).trimmed();
    }
    return t;
}

StatusDisc statusDisc(const CaseHoraire &r)
{
    StatusDisc d;
    const QColor border = HexColor(orEmpty(r.borderColor));
    d.border = border.isValid() ? border : QColor(Qt::transparent);
    const QColor fill = HexColor(orEmpty(r.couleur));
    d.fill = fill.isValid() ? fill : QColor(0x9E, 0x9E, 0x9E);
    // An empty service code leaves the disc without a letter.
    d.letter = orEmpty(r.codeSoins).left(1);
    return d;
}
