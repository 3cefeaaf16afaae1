/*
 * Turns each kind of record (client, breed, service, waiting entry, schedule template, expense,
 * receipt) into a SectionRow. A row has a leading avatar or column, title lines, subtitle lines
 * and right-hand buttons. Small helpers share the colours and font sizes. Screen-reader texts come
 * from the same fields through accessibleText and accessibleName. Missing optional values go
 * through orEmpty, so an absent field reads as an empty string.
 */
#include "mainscreen/sections/sectionrowtexts.h"

#include "util/utils.h"

namespace {

// Titles and subtitles use black with partial alpha. The subtitle alpha is lower, so subtitles are
// lighter.
const QColor kTitle(0, 0, 0, 0xDD);
const QColor kSubtitle(0, 0, 0, 0x8A);
const QColor kGrey(0x9E, 0x9E, 0x9E);
const QColor kPurple(0x80, 0x00, 0x80);

// Titles default to 16 px and subtitles are fixed at 14 px. Both keep the default weight of 400.
RowLine title(const QString &text, int pixelSize = 16)
{
    return {text, kTitle, pixelSize};
}

RowLine subtitle(const QString &text)
{
    return {text, kSubtitle, 14};
}

// Returns the first character, or an empty string when the text is absent or empty.
QString initial(const OptionalText &text)
{
    return orEmpty(text).left(1);
}

SectionRow avatarRow(const QColor &color, const QString &text)
{
    SectionRow row;
    row.leading = SectionRow::Leading::Avatar;
    row.avatarColor = color;
    row.avatarText = text;
    return row;
}

// The "⋮" of a row: its tooltip reads as an instruction.
RowButton menuButton()
{
    return {RowIcon::MoreVert, kTitle, QStringLiteral("Afficher menu"), QStringLiteral("Actions")};
}

} // namespace

QString RowButton::accessibleName() const
{
    // A tooltip with a line break and indent reads on one line. For example, "Envoyer\n   reçu"
    // becomes "Envoyer reçu".
    return name.isEmpty() ? tooltip.simplified() : name;
}

// The order is the leading text, then every title line, then every subtitle line, joined by ", ".
// Buttons are left out. Line breaks become spaces after the join.
QString SectionRow::accessibleText() const
{
    QStringList parts;
    if (!leadingText.text.isEmpty())
        parts << leadingText.text;
    for (const RowLine &line : title)
        parts << line.text;
    for (const RowLine &line : subtitle)
        parts << line.text;
    return parts.join(QStringLiteral(", ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QColor getClientAvatarColor(const QString &actif, int bottomIndex)
{
    // Only the exact text "1" counts as active. An empty value or any other value gives grey.
    if (actif != QLatin1String("1"))
        return kGrey;
    // The client section is index 1. raceRow passes 2 to get the wine colour.
    return bottomIndex == 1 ? QColor(0x99, 0x32, 0x99) : QColor(0x94, 0x00, 0x4A);
}

QColor getSoinsAvatarColor(const QString &nonUtilise, const QString &idEspece)
{
    // Only the exact text "0" keeps the colour. An empty value counts as no longer used.
    if (nonUtilise != QLatin1String("0"))
        return kGrey;
    return idEspece == QLatin1String("1") ? QColor(0x00, 0x96, 0x88) : QColor(0x39, 0xC9, 0xBB);
}

QString tempsLine(const OptionalText &hours)
{
    // Every ':' from floatToTimeFormat becomes 'h', for example "01:30" becomes "Temps : 01h30".
    return QStringLiteral("Temps : ") + floatToTimeFormat(orEmpty(hours)).replace(QLatin1Char(':'), QLatin1Char('h'));
}

QString tarifLine(const OptionalText &amount)
{
    return QStringLiteral("Tarif :    ") + serviceMoneyText(amount);
}

QString clientPhoneToDial(const ClientInfo &client)
{
    // For example, mobile "5145551234" and home "4505550000" give "5145551234". With no mobile,
    // the first ten characters of the home number are dialled. With neither, the result is empty.
    return (orEmpty(client.telCell) + orEmpty(client.telMaison)).left(10);
}

SectionRow clientRow(const ClientInfo &client)
{
    // The initials are first name then last name, uppercased. For example, "luc" and "roy" give
    // "LR".
    SectionRow row = avatarRow(getClientAvatarColor(orEmpty(client.actif), 1),
                               initial(client.prenomClient).toUpper() + initial(client.nomClient).toUpper());
    row.title = {title(orEmpty(client.nomClient) + QStringLiteral(", ") + orEmpty(client.prenomClient))};
    row.subtitle = {subtitle(QStringLiteral("C :") + phoneFormat(orEmpty(client.telCell), QStringLiteral("."))),
                    subtitle(QStringLiteral("M :") + phoneFormat(orEmpty(client.telMaison), QStringLiteral("."))),
                    subtitle(orEmpty(client.animaux))};
    // Trimming avoids a stray space when one name is missing. For example, a last name alone gives
    // "Appeler Roy".
    const QString who = (orEmpty(client.prenomClient) + QLatin1Char(' ') + orEmpty(client.nomClient)).trimmed();
    row.buttons = {{RowIcon::Phone, QColor(0x4C, 0xAF, 0x50), QStringLiteral("Appeler"),
                    QStringLiteral("Appeler ") + who},
                   menuButton()};
    return row;
}

SectionRow raceRow(const RaceInfo &race)
{
    // The avatar shows the first character of codeTaille, coloured as for an inactive or active
    // record outside the client section.
    SectionRow row = avatarRow(getClientAvatarColor(orEmpty(race.actif), 2), initial(race.codeTaille));
    row.title = {title(orEmpty(race.nomRaceFr))};
    row.subtitle = {subtitle(tempsLine(race.tempsExtra)), subtitle(tarifLine(race.tarifExtra))};
    return row;
}

SectionRow soinsRow(const SoinsInfo &soins, bool draggable)
{
    // The avatar has no letters. The species icon takes their place, a dog for idEspece "1" and a
    // cat otherwise.
    SectionRow row = avatarRow(getSoinsAvatarColor(orEmpty(soins.nonUtilise), orEmpty(soins.idEspece)), QString());
    row.avatarIcon = soins.idEspece == QLatin1String("1") ? RowIcon::Dog : RowIcon::Cat;
    row.title = {title(orEmpty(soins.descSoins) + QStringLiteral("  [") + orEmpty(soins.codeSoins)
                       + QStringLiteral("]"))};
    row.subtitle = {subtitle(tempsLine(soins.soinsTempsExtra)), subtitle(tarifLine(soins.tarifExtra))};
    // Without draggable the row has no buttons at all.
    if (draggable)
        row.buttons = {{RowIcon::DragHandle, kGrey, QStringLiteral("Glisser pour changer l'ordre")}};
    return row;
}

SectionRow attenteRow(const AttenteInfo &attente)
{
    SectionRow row;
    // The four lines all use 14 px: code, time and groomer, then breed and animal, then client,
    // then the phone with "-" separators.
    row.title = {
        title(QStringLiteral("[") + orEmpty(attente.codeDisplay) + QStringLiteral("] ")
                  + floatToTimeFormat(orEmpty(attente.tempsEstime)) + QStringLiteral(" (")
                  + orEmpty(attente.prenomToiletteur) + QStringLiteral(")"),
              14),
        title(orEmpty(attente.nomRace) + QStringLiteral(" (") + orEmpty(attente.nomAnimal) + QStringLiteral(")"), 14),
        title(orEmpty(attente.prenomClient) + QStringLiteral(" ") + orEmpty(attente.nomClient), 14),
        title(phoneFormat(orEmpty(attente.tel), QStringLiteral("-")), 14),
    };
    // The first ten characters of the registration text, in indigo. A shorter text shows whole.
    row.subtitle = {{orEmpty(attente.dateInscription).left(10), QColor(0x3F, 0x51, 0xB5)}};
    // An absent or empty idCase moves no appointment, as "0" does.
    const QString idCase = orEmpty(attente.idCase).trimmed();
    if (!idCase.isEmpty() && idCase != QLatin1String("0")) {
        row.subtitle.append({QStringLiteral("Déplacement RDV du ") + orEmpty(attente.dateJourCase)
                                 + QStringLiteral(" ") + floatToTimeFormat(orEmpty(attente.hreDebutCase)),
                             Qt::black, 14, 600, true});
    }
    // The note and the address are tested trimmed but shown as stored. The note is bold and the
    // address italic.
    if (!orEmpty(attente.noteDispo).trimmed().isEmpty())
        row.subtitle.append({orEmpty(attente.noteDispo), Qt::black, 14, 700});
    if (!orEmpty(attente.adresse).trimmed().isEmpty())
        row.subtitle.append({orEmpty(attente.adresse), kSubtitle, 14, 400, true});
    row.buttons = {menuButton()};
    return row;
}

SectionRow modeleHoraireRow(const ModeleHoraireInfo &modele)
{
    // The initials of the template's groomer are not uppercased, unlike the client avatar's.
    SectionRow row = avatarRow(kPurple, initial(modele.prenomToiletteur) + initial(modele.nomToiletteur));
    row.title = {title(orEmpty(modele.nomModele) + QStringLiteral("  [") + orEmpty(modele.prenomToiletteur)
                       + QStringLiteral("]"))};
    row.buttons = {{RowIcon::Delete, Qt::black, QStringLiteral("Supprimer")}};
    return row;
}

SectionRow depenseRow(const DepenseInfo &depense)
{
    SectionRow row;
    row.leading = SectionRow::Leading::Column;
    // A fixed 80 px column holds the clip icon and the total amount, in place of an avatar.
    row.leadingWidth = 80;
    // One picture is enough, whichever of the two it is.
    if (!(orEmpty(depense.image1) + orEmpty(depense.image2)).isEmpty())
        row.leadingIcon = RowIcon::AttachFile;
    row.leadingText = {serviceMoneyText(depense.montantTotal), kTitle, 14};
    row.title = {title(orEmpty(depense.descDepense))};
    // "km" is added even when km is empty, which gives just "km".
    row.subtitle = {subtitle(orEmpty(depense.dateDepense)), subtitle(orEmpty(depense.km) + QStringLiteral("km"))};
    row.buttons = {{RowIcon::Delete, QColor(0x39, 0xC9, 0xBB), QStringLiteral("Supprimer")}};
    return row;
}

SectionRow recuRow(const CaseHoraire &recu)
{
    SectionRow row;
    row.leading = SectionRow::Leading::Column;
    row.leadingWidth = 70;
    // The receipt number is shown bold at 16 px, after a "#".
    row.leadingText = {QStringLiteral("#") + orEmpty(recu.idRecu), kTitle, 16, 700};
    row.title = {title(orEmpty(recu.prenomClient) + QStringLiteral(" ") + orEmpty(recu.nomClient) + QStringLiteral(" (")
                       + orEmpty(recu.nomAnimal) + QStringLiteral(")"))};
    row.subtitle = {subtitle(orEmpty(recu.dateJour)), subtitle(serviceMoneyText(recu.prixAvTx))};
    // The tooltip breaks over two lines. accessibleName flattens it for screen readers.
    row.buttons = {{RowIcon::Mail, QColor(0xFF, 0x98, 0x00), QStringLiteral("Envoyer\n   reçu")}};
    return row;
}
