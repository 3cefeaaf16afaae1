#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What each calendar long-press menu shows and what each of its labels does.
// The main screen builds its popup menus from menuLayout() and dispatches a
// click through menuEntryFor(): labels match character for character, blanks
// and line breaks included, and a label that matches nothing does nothing.

enum class CalendarMenu {
    Cellule,      // an empty cell
    CaseHoraire,  // one appointment
    Rappel,       // a reminder ("-98")
    CaseLibre,    // a free slot proposed by the booking bar ("-100")
    CaseNa,       // any other block
    ActionRdv,    // "Action\n  RDV" sub-menu
    SmsPhone,     // texts for the SMS application
    ListeAttente, // waiting-list sub-menu
    Groupe,       // appointments that start together ("-2000")
    GroupeClient, // one client's appointments ("-2001")
};

enum class MenuAction {
    None,
    // Cell menu
    NouveauRdv, NonDispo, OuvertureFermeture, Vacances, JourConge, Pause, Diner, Horaire, NoteJour,
    VoirListeAttente, RecalculDispos, Coller,
    // Item menus
    Annuler, Statut, SmsConfirmation, SoinsTermines, Appeler, SmsMenu, ActionRdvMenu, Itineraire,
    FicheClient, FicheAnimal, EnvoyerRecu, ListeAttenteMenu, Copier, Couper,
    EnvoyerRappel, AnnulerRappel, Modifier, Ouvrir, Courriel,
    // Sub-menus
    CourrielRdv, ListeRdv, CalendrierPerso, AjoutContact,
    SmsConfCell, SoinsTerminesCell, Message1, Message2,
    AjoutListeAttente,
};

struct MenuItemLayout
{
    QString label;
    // A Material icon name, or empty when `glyph` names one of our own font's.
    QString icon;
    char16_t glyph = 0;
    MenuAction action = MenuAction::None;
    // The status code a MenuAction::Statut posts.
    QString statut;
};

struct MenuLayout
{
    QString color; // opaque, "#RRGGBB"
    int maxColumn = 3;
    QList<MenuItemLayout> items;
};

MenuLayout menuLayout(CalendarMenu menu);

// The entry of `menu` whose label is exactly `label`; an entry with
// MenuAction::None when nothing matches (a blank filler among them).
MenuItemLayout menuEntryFor(CalendarMenu menu, const QString &label);

// Whether an action runs in section `bottomIndex`: the new appointment,
// "  Jour\nCongé" and the free slot's "Modifier" only in the calendar (0)
// and boarding (4) sections.
bool menuActionInSection(MenuAction action, int bottomIndex);

// The menu a single entry opens, from its record's typeCase; none for "0".
enum class ItemMenuChoice { None, CaseHoraire, Rappel, CaseLibre, CaseNa };
ItemMenuChoice itemMenuFor(const QString &typeCase);

// Where a long press goes.
enum class LongPressRoute { Nothing, CellMenu, ItemMenu, GroupMenu, GroupClientMenu };
// `entryTypeCase` is the pressed entry's own typeCase, or null for a cell.
LongPressRoute longPressRoute(const QString &entryTypeCase, const QDateTime &pressed, int bottomIndex,
                              int moreIndex);

// The weekday and time a press on a cell announces: "vendredi 09:30".
QString longPressToastText(const QDateTime &pressed);

// A group's ids, "a;b;c;" read as a, b, c (an empty last piece dropped).
QStringList groupIds(const QString &idCaseHoraire);

// The confirmation a group action asks first; empty title when it asks none.
struct GroupConfirmation
{
    QString title;
    QString confirmLabel;
};
inline const QString kGroupConfirmMessage = QStringLiteral("Exécuter pour tous les RDV du groupe?");
GroupConfirmation groupConfirmation(const QString &label);

inline const QString kPressePapierVide = QStringLiteral("Aucun RDV dans le presse-papier");
inline const QString kCellulaireNonSpecifie = QStringLiteral("Cellulaire non spécifié");
