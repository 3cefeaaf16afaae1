/*
 * Builds the pop-up menus of the client and waiting-list rows and turns the chosen entry into a
 * RowMenuAction that the main screen carries out. Each entry's value string is the exact string
 * that clientMenuAction or attenteMenuAction compares, so renaming one side alone makes that entry
 * do nothing. The enabled flags test the same fields the actions check. A disabled entry that
 * still gets chosen therefore ends in an alert or in a None action, never in a half-filled
 * request.
 */
#include "mainscreen/sections/sectionmenus.h"

#include "util/utils.h"

namespace {

using Kind = RowMenuAction::Kind;

// Only kind and alert are set. Phone, message and address stay empty.
RowMenuAction alert(const QString &message)
{
    RowMenuAction a;
    a.kind = Kind::Alert;
    a.alert = message;
    return a;
}

} // namespace

QList<RowMenuEntry> clientMenuEntries(const ClientInfo &client)
{
    // The list order is the menu order. "call" stays enabled even with no number stored. Its
    // action then returns a None action instead of an alert.
    return {
        {QStringLiteral("call"), QStringLiteral("Appeler"), true, RowIcon::Phone},
        {QStringLiteral("SMS"), QStringLiteral("SMS"), !orEmpty(client.telCell).isEmpty(), RowIcon::Sms},
        {QStringLiteral("email"), QStringLiteral("courriel"), !orEmpty(client.courriel).isEmpty(), RowIcon::Mail},
        {QStringLiteral("gps"), QStringLiteral("Itinéraire"), !orEmpty(client.adresseDep).isEmpty(),
         RowIcon::Directions},
        {QStringLiteral("merge"), QStringLiteral("Fusionner"), true, RowIcon::Merge},
    };
}

QList<RowMenuEntry> attenteMenuEntries(const AttenteInfo &attente)
{
    // The address is tested untrimmed: blanks hide the row's line but not this.
    return {
        {QStringLiteral("appeler"), QStringLiteral("Appeler"), true, RowIcon::Phone},
        {QStringLiteral("sms"), QStringLiteral("SMS"), !orEmpty(attente.telCell).isEmpty(), RowIcon::Sms},
        {QStringLiteral("courriel"), QStringLiteral("courriel"), !orEmpty(attente.courriel).isEmpty(), RowIcon::Mail},
        {QStringLiteral("itineraire"), QStringLiteral("Itinéraire"), !orEmpty(attente.adresse).isEmpty(),
         RowIcon::Directions},
        {QStringLiteral("ficheClient"), QStringLiteral("Client"), true, RowIcon::Person},
        {QStringLiteral("ficheAnimal"), QStringLiteral("Fiche animal"), true, RowIcon::Paw},
        {QStringLiteral("delete"), QStringLiteral("SUPPRIMER"), true, RowIcon::Delete},
    };
}

// Fields not passed stay empty, and alert is never set here. Kinds that carry no data, such as
// Merge or Delete, take only the kind.
RowMenuAction makeRowMenuAction(RowMenuAction::Kind kind, const QString &phone, const QString &message,
                                const QString &address)
{
    RowMenuAction a;
    a.kind = kind;
    a.phone = phone;
    a.message = message;
    a.address = address;
    return a;
}

RowMenuAction clientMenuAction(const ClientInfo &client, const QString &value)
{
    // The client greeting ends with a comma and a line break. For example, prenomClient "Luc"
    // gives "Bonjour Luc,\n". With no first name it gives "Bonjour ,\n".
    const QString bonjour = QStringLiteral("Bonjour ") + orEmpty(client.prenomClient) + QStringLiteral(",\n");
    if (value == QLatin1String("call")) {
        const QString phone = clientPhoneToDial(client);
        // With no mobile and no home number this returns a None action, so nothing happens. Unlike
        // the three entries below, it raises no alert.
        return phone.isEmpty() ? RowMenuAction() : makeRowMenuAction(Kind::Call, phone);
    }
    if (value == QLatin1String("SMS")) {
        // Each test below repeats the entry's enabled condition, so the alert only shows when a
        // disabled entry is chosen anyway.
        if (orEmpty(client.telCell).isEmpty())
            return alert(QStringLiteral("aucun cellulaire d'assigné"));
        return makeRowMenuAction(Kind::Sms, orEmpty(client.telCell), bonjour);
    }
    if (value == QLatin1String("email")) {
        if (orEmpty(client.courriel).isEmpty())
            return alert(QStringLiteral("Courriel non défini"));
        return makeRowMenuAction(Kind::Mail, {}, bonjour, orEmpty(client.courriel));
    }
    if (value == QLatin1String("gps")) {
        if (orEmpty(client.adresseDep).isEmpty())
            return alert(QStringLiteral("adresse est vide"));
        return makeRowMenuAction(Kind::Directions, {}, {}, orEmpty(client.adresseDep));
    }
    // Merge carries no number or address. The client being merged comes from the caller's own
    // state.
    if (value == QLatin1String("merge"))
        return makeRowMenuAction(Kind::Merge);
    // An unknown value gives a default action of kind None.
    return {};
}

RowMenuAction attenteMenuAction(const AttenteInfo &attente, const QString &value)
{
    // Unlike the client greeting, this one has no comma and no line break.
    const QString bonjour = QStringLiteral("Bonjour ") + orEmpty(attente.prenomClient);
    // The waiting-list call uses tel as stored, empty or not. It does not go through
    // clientPhoneToDial.
    if (value == QLatin1String("appeler"))
        return makeRowMenuAction(Kind::Call, orEmpty(attente.tel));
    // A missing mobile, e-mail or address here gives a None action without any alert, unlike the
    // client menu.
    if (value == QLatin1String("sms"))
        return orEmpty(attente.telCell).isEmpty()
                   ? RowMenuAction()
                   : makeRowMenuAction(Kind::Sms, orEmpty(attente.telCell), bonjour);
    if (value == QLatin1String("courriel"))
        return orEmpty(attente.courriel).isEmpty()
                   ? RowMenuAction()
                   : makeRowMenuAction(Kind::Mail, {}, bonjour, orEmpty(attente.courriel));
    if (value == QLatin1String("itineraire"))
        return orEmpty(attente.adresse).isEmpty()
                   ? RowMenuAction()
                   : makeRowMenuAction(Kind::Directions, {}, {}, orEmpty(attente.adresse));
    if (value == QLatin1String("ficheClient"))
        return makeRowMenuAction(Kind::OpenClient);
    if (value == QLatin1String("ficheAnimal"))
        return makeRowMenuAction(Kind::OpenAnimal);
    if (value == QLatin1String("delete"))
        return makeRowMenuAction(Kind::Delete);
    return {};
}

// Each part sits on its own line. For example, nom "Roy", prenom "Luc" and animaux "Rex" give
// "Fusionner \nRoy, Luc \nC:…", then the home number after "M:", then " \n(Rex) \nAvec...". Both
// phones go through phoneFormat with "." as the separator.
QString mergeBannerText(const ClientInfo &client)
{
    return QStringLiteral("Fusionner \n") + orEmpty(client.nomClient) + QStringLiteral(", ")
           + orEmpty(client.prenomClient) + QStringLiteral(" \nC:")
           + phoneFormat(orEmpty(client.telCell), QStringLiteral(".")) + QStringLiteral(" \nM:")
           + phoneFormat(orEmpty(client.telMaison), QStringLiteral(".")) + QStringLiteral(" \n(")
           + orEmpty(client.animaux) + QStringLiteral(") \nAvec...");
}
