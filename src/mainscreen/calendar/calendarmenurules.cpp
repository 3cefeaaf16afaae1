/*
 * Builds the fixed contents of every calendar long-press menu, plus the small decisions around
 * them: which menu a press or an entry opens, which actions a section allows, how a group's ids
 * and confirmations read, and what a cell press announces. menuLayout() is the one place the items
 * are defined. menuEntryFor() searches its output by label, so changing a helper's text changes
 * both what is shown and what a click finds. The other functions are pure decisions on strings,
 * times and section indexes, with no state shared between calls.
 */
#include "mainscreen/calendar/calendarmenurules.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// Glyphs of our own icon font.
constexpr char16_t kGlyphFicheAnimal = 0xE800;
constexpr char16_t kGlyphCouper = 0xE801;
constexpr char16_t kGlyphClientArrive = 0xF11E;

// An entry drawn from a Material icon name; glyph stays 0.
MenuItemLayout item(const QString &label, const QString &icon, MenuAction action, const QString &statut = {})
{
    return MenuItemLayout{label, icon, 0, action, statut};
}

// An entry drawn from the icon font: an empty icon is how MenuItemLayout marks this kind.
MenuItemLayout glyph(const QString &label, char16_t code, MenuAction action, const QString &statut = {})
{
    return MenuItemLayout{label, QString(), code, action, statut};
}

// A blank slot that keeps the grid aligned; its empty label never matches in menuEntryFor() and
// its action is None.
MenuItemLayout filler()
{
    return MenuItemLayout{};
}

// Entries several menus share, written once so their labels cannot drift.
MenuItemLayout nouveauRdv(const QString &icon) { return item(u"Nouveau\n    RDV"_s, icon, MenuAction::NouveauRdv); }
MenuItemLayout annuler() { return item(u"Annuler"_s, u"delete_forever"_s, MenuAction::Annuler); }
// Status entries all carry MenuAction::Statut and differ only by their statut code, so dispatch
// has to read statut as well as the action.
MenuItemLayout confirmer() { return item(u"Confirmer"_s, u"check"_s, MenuAction::Statut, u"3"_s); }
MenuItemLayout smsConf() { return item(u"Sms conf."_s, u"sms_failed"_s, MenuAction::SmsConfirmation); }
MenuItemLayout clientArrive() { return glyph(u"Client\narrivé"_s, kGlyphClientArrive, MenuAction::Statut, u"7"_s); }
MenuItemLayout noShow() { return item(u"No show"_s, u"clear"_s, MenuAction::Statut, u"4"_s); }
MenuItemLayout inscrit() { return item(u"Inscrit"_s, u"book"_s, MenuAction::Statut, u"1"_s); }
MenuItemLayout msgLaisse() { return item(u"Msg laissé"_s, u"voicemail"_s, MenuAction::Statut, u"5"_s); }
MenuItemLayout soinsTermines() { return item(u"  Soins\nterminés"_s, u"message"_s, MenuAction::SoinsTermines); }
MenuItemLayout appeler() { return item(u"Appeler"_s, u"phone_android"_s, MenuAction::Appeler); }
MenuItemLayout sms() { return item(u"SMS"_s, u"sms"_s, MenuAction::SmsMenu); }
MenuItemLayout itineraire() { return item(u"Itinéraire"_s, u"navigation"_s, MenuAction::Itineraire); }
MenuItemLayout ficheClient() { return item(u"Fiche client"_s, u"contacts"_s, MenuAction::FicheClient); }
MenuItemLayout ficheAnimal() { return glyph(u"Fiche animal"_s, kGlyphFicheAnimal, MenuAction::FicheAnimal); }
MenuItemLayout listeAttente() { return item(u"  Liste\nattente"_s, u"list"_s, MenuAction::ListeAttenteMenu); }
MenuItemLayout copier() { return item(u"Copier"_s, u"content_copy"_s, MenuAction::Copier); }
MenuItemLayout couper() { return glyph(u"Couper"_s, kGlyphCouper, MenuAction::Couper); }
MenuItemLayout coller() { return item(u"Coller"_s, u"content_paste"_s, MenuAction::Coller); }

// Default menu colour; the Rappel, Groupe and GroupeClient menus use their own.
const QString kMenuColor = u"#94004A"_s;

} // namespace

MenuLayout menuLayout(CalendarMenu menu)
{
    switch (menu) {
    // The cell menu reuses the waiting-list label but opens the list directly instead of the
    // sub-menu; copying the entry and then changing its action keeps the label identical.
    case CalendarMenu::Cellule: {
        MenuItemLayout liste = listeAttente();
        liste.action = MenuAction::VoirListeAttente;
        return {kMenuColor, 3,
                {nouveauRdv(u"calendar_today"_s),
                 item(u"Non dispo."_s, u"do_not_disturb_on"_s, MenuAction::NonDispo),
                 item(u"Ouverture\nfermeture"_s, u"timer"_s, MenuAction::OuvertureFermeture),
                 item(u"Vacances"_s, u"wb_sunny"_s, MenuAction::Vacances),
                 item(u"  Jour\nCongé"_s, u"thumb_up"_s, MenuAction::JourConge),
                 item(u"Pause"_s, u"free_breakfast"_s, MenuAction::Pause),
                 item(u"Dîner"_s, u"fastfood"_s, MenuAction::Diner),
                 item(u"Horaire"_s, u"calendar_today"_s, MenuAction::Horaire),
                 item(u"note du jour"_s, u"note_add"_s, MenuAction::NoteJour),
                 liste,
                 item(u"Recalcul\n Dispos"_s, u"event_available"_s, MenuAction::RecalculDispos),
                 coller()}};
    }
    // Twenty items over four columns, which is five full rows.
    case CalendarMenu::CaseHoraire:
        return {kMenuColor, 4,
                {nouveauRdv(u"add"_s), annuler(), confirmer(), smsConf(), clientArrive(), noShow(), inscrit(),
                 msgLaisse(), soinsTermines(), appeler(), sms(),
                 item(u"Action\n  RDV"_s, u"movie_creation"_s, MenuAction::ActionRdvMenu), itineraire(),
                 ficheClient(), ficheAnimal(),
                 item(u"Envoyer\n   reçu"_s, u"receipt"_s, MenuAction::EnvoyerRecu), listeAttente(), copier(),
                 couper(), coller()}};
    case CalendarMenu::Rappel:
        return {u"#993299"_s, 3,
                {ficheAnimal(), item(u"Envoyer\nRappel"_s, u"schedule"_s, MenuAction::EnvoyerRappel),
                 item(u"Annuler\nRappel"_s, u"delete_forever"_s, MenuAction::AnnulerRappel)}};
    // SUPPRIMER goes through the same Annuler action as an appointment's cancel, and Modifier is
    // limited by menuActionInSection().
    case CalendarMenu::CaseLibre:
        return {kMenuColor, 4,
                {nouveauRdv(u"add"_s), item(u"Modifier"_s, u"folder_open"_s, MenuAction::Modifier),
                 item(u"SUPPRIMER"_s, u"delete_forever"_s, MenuAction::Annuler), listeAttente()}};
    // With three columns, the filler completes the first row, so Copier, Couper and Coller fill
    // the second row together.
    case CalendarMenu::CaseNa:
        return {kMenuColor, 3,
                {item(u"Ouvrir"_s, u"folder_open"_s, MenuAction::Ouvrir), annuler(), filler(), copier(), couper(),
                 coller()}};
    case CalendarMenu::ActionRdv:
        return {kMenuColor, 2,
                {item(u"Courriel\n   RDV"_s, u"email"_s, MenuAction::CourrielRdv),
                 item(u"Liste\nRDV"_s, u"list"_s, MenuAction::ListeRdv),
                 item(u"Calendrier\n    perso"_s, u"calendar_today"_s, MenuAction::CalendrierPerso),
                 item(u"  Ajout\ncontact"_s, u"contact_phone"_s, MenuAction::AjoutContact)}};
    // These labels repeat item-menu texts but map to the Cell actions, so the same label resolves
    // differently here than in CaseHoraire.
    case CalendarMenu::SmsPhone:
        return {kMenuColor, 2,
                {item(u"Sms conf."_s, u"sms_failed"_s, MenuAction::SmsConfCell),
                 item(u"  Soins\nterminés"_s, u"message"_s, MenuAction::SoinsTerminesCell),
                 item(u"Message\n       1"_s, u"chat_bubble_outline"_s, MenuAction::Message1),
                 item(u"Message\n       2"_s, u"chat_bubble_outline"_s, MenuAction::Message2)}};
    case CalendarMenu::ListeAttente:
        return {kMenuColor, 4,
                {item(u" Ajout \nà liste"_s, u"add"_s, MenuAction::AjoutListeAttente),
                 item(u"Visualiser \n     liste"_s, u"remove_red_eye"_s, MenuAction::VoirListeAttente)}};
    case CalendarMenu::Groupe:
        return {u"#536DFE"_s, 4,
                {nouveauRdv(u"add"_s), annuler(), confirmer(), clientArrive(), inscrit(), copier(), couper(),
                 coller()}};
    // Seventeen real items plus three fillers make twenty, five full rows of four.
    case CalendarMenu::GroupeClient:
        return {u"#3F51B5"_s, 4,
                {nouveauRdv(u"add"_s), annuler(), confirmer(), smsConf(), clientArrive(), noShow(), inscrit(),
                 msgLaisse(), soinsTermines(), appeler(), sms(),
                 item(u"courriel"_s, u"email"_s, MenuAction::Courriel), ficheClient(), copier(), couper(), coller(),
                 itineraire(), filler(), filler(), filler()}};
    }
    // Reached only for a value outside the enum; the empty layout has no items, so menuEntryFor()
    // then finds no match.
    return {};
}

MenuItemLayout menuEntryFor(CalendarMenu menu, const QString &label)
{
    // The whole layout is rebuilt on every call, and the first exact match wins, so a duplicate
    // label later in the list is never reached.
    const MenuLayout layout = menuLayout(menu);
    for (const MenuItemLayout &entry : layout.items) {
        // The empty-label check stops a filler from matching when the clicked label is empty.
        if (!entry.label.isEmpty() && entry.label == label)
            return entry;
    }
    // On no match the label is kept, but the action stays None.
    MenuItemLayout none;
    none.label = label;
    return none;
}

bool menuActionInSection(MenuAction action, int bottomIndex)
{
    switch (action) {
    case MenuAction::NouveauRdv:
    case MenuAction::JourConge:
    case MenuAction::Modifier:
        // Example: NouveauRdv from section 2 gives false, while from section 0 or 4 it gives true.
        // Every other action passes in any section.
        return bottomIndex == 0 || bottomIndex == 4;
    default:
        return true;
    }
}

ItemMenuChoice itemMenuFor(const QString &typeCase)
{
    // toInt() yields 0 for text that is not a number, so such a typeCase, like "0" or an empty
    // one, falls through to None.
    const int n = typeCase.toInt();
    if (n >= 1)
        return ItemMenuChoice::CaseHoraire;
    // The two special negative codes are tested before the general negative case, which would
    // otherwise catch -98 and -100 as CaseNa.
    if (typeCase == u"-98"_s)
        return ItemMenuChoice::Rappel;
    if (typeCase == u"-100"_s)
        return ItemMenuChoice::CaseLibre;
    if (n < 0)
        return ItemMenuChoice::CaseNa;
    return ItemMenuChoice::None;
}

LongPressRoute longPressRoute(const QString &entryTypeCase, const QDateTime &pressed, int bottomIndex,
                              int moreIndex)
{
    // Only a null string means a cell; an empty but non-null typeCase still counts as an entry and
    // reaches the item menu.
    if (!entryTypeCase.isNull()) {
        if (entryTypeCase == u"-1000"_s)
            return LongPressRoute::Nothing;
        if (entryTypeCase == u"-2001"_s)
            return LongPressRoute::GroupClientMenu;
        if (entryTypeCase == u"-2000"_s)
            return LongPressRoute::GroupMenu;
        // Any other code, positive or negative, opens the single-entry menu.
        return LongPressRoute::ItemMenu;
    }
    // A cell at exactly midnight opens no menu, and neither does section 5 or more-index 10. For
    // example, 00:00 on any day gives Nothing, while 00:15 in section 0 gives CellMenu.
    const QTime time = pressed.time();
    if ((time.hour() == 0 && time.minute() == 0) || bottomIndex == 5 || moreIndex == 10)
        return LongPressRoute::Nothing;
    return LongPressRoute::CellMenu;
}

QString longPressToastText(const QDateTime &pressed)
{
    const QLocale locale(QLocale::French, QLocale::Canada);
    // The weekday name follows the French Canadian locale and the time is 24-hour, so a Monday at
    // 14:05 gives "lundi 14:05".
    return locale.toString(pressed.date(), u"dddd"_s) + u' ' + pressed.time().toString(u"HH:mm"_s);
}

QStringList groupIds(const QString &idCaseHoraire)
{
    // "a;;b" keeps its inner empty id, and an empty input splits into one empty piece, which is
    // dropped, leaving no ids.
    QStringList ids = idCaseHoraire.split(u';');
    if (!ids.isEmpty() && ids.last().isEmpty())
        ids.removeLast();
    return ids;
}

GroupConfirmation groupConfirmation(const QString &label)
{
    // Lowercased to "oui"; it is the confirm label for every group action except Annuler, which
    // asks for SUPPRIMER.
    const QString oui = u"Oui"_s.toLower();
    // Labels are compared with the exact menu texts, blanks and line breaks included, so they must
    // stay in step with the helpers above.
    if (label == u"Annuler"_s)
        return {u"Suppression du RDV"_s, u"SUPPRIMER"_s};
    if (label == u"Confirmer"_s)
        return {u"Confirmer les RDV"_s, oui};
    if (label == u"Sms conf."_s)
        return {u"Envoi SMS confirmation"_s, oui};
    if (label == u"Client\narrivé"_s || label == u"Msg laissé"_s || label == u"No show"_s || label == u"Inscrit"_s)
        return {u"Modifier les statuts"_s, oui};
    if (label == u"  Soins\nterminés"_s)
        return {u"Envoi Soins terminés"_s, oui};
    // Any other label, Copier for example, gives an empty title, so no confirmation is asked.
    return {};
}
