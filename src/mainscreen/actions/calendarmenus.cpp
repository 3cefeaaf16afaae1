// The calendar's long-press menus: the route of a press, the cell menu, the
// menus of an appointment, a reminder, a free slot and a block with their
// sub-menus, and the group menus. Each handler finds the clicked label in
// its menu's table (calendarmenurules.h) and runs that entry's action.

#include "mainscreen/actions/calendarmenus.h"

#include "app/session.h"
#include "mainscreen/actions/calendarmessaging.h"
#include "mainscreen/booking/bookingstate.h"
#include "mainscreen/actions/listdialogs.h"
#include "mainscreen/actions/pageopeners.h"
#include "mainscreen/calendar/calendarmodel.h"
#include "mainscreen/mainscreencontext.h"
#include "mainscreen/sections/sectionlists.h"
#include "mainscreen/session/displaysettings.h"
#include "mainscreen/session/mainsession.h"
#include "mainscreen/session/navigation.h"
#include "net/webservice.h"
#include "mainscreen/calendar/calendarmenutexts.h"
#include "platform/devicehandoffs.h"
#include "platform/urlhandoff.h"
#include "shared/messaging/messagingtexts.h"
#include "util/invitationtexts.h"
#include "util/utils.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/frameicons.h"
#include "widgets/popup_menu.h"
#include "widgets/toast.h"

#include <QHash>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Our drawn icons in place of the Material ones the menus name.
QIcon menuIcon(const MenuItemLayout &entry)
{
    // An entry with no label gets no icon. A nonzero glyph is looked up in the glyph table;
    // otherwise the Material name is looked up. A miss in either table falls back to MoreHoriz,
    // and every icon is drawn in white.
    if (entry.label.isEmpty())
        return {};
    static const QHash<char16_t, FrameIcon> glyphs{
        {0xE800, FrameIcon::Paw}, {0xE801, FrameIcon::Scissors}, {0xF11E, FrameIcon::Person}};
    static const QHash<QString, FrameIcon> icons{
        {u"calendar_today"_s, FrameIcon::Calendar},   {u"add"_s, FrameIcon::Plus},
        {u"delete_forever"_s, FrameIcon::Delete},     {u"check"_s, FrameIcon::Check},
        {u"sms_failed"_s, FrameIcon::Sms},            {u"sms"_s, FrameIcon::Sms},
        {u"message"_s, FrameIcon::Sms},               {u"chat_bubble_outline"_s, FrameIcon::Sms},
        {u"clear"_s, FrameIcon::Close},               {u"book"_s, FrameIcon::List},
        {u"voicemail"_s, FrameIcon::Phone},           {u"phone_android"_s, FrameIcon::Smartphone},
        {u"movie_creation"_s, FrameIcon::MoreHoriz},  {u"navigation"_s, FrameIcon::Directions},
        {u"contacts"_s, FrameIcon::Person},           {u"receipt"_s, FrameIcon::Money},
        {u"list"_s, FrameIcon::List},                 {u"remove_red_eye"_s, FrameIcon::List},
        {u"content_copy"_s, FrameIcon::Copy},         {u"content_paste"_s, FrameIcon::Paste},
        {u"do_not_disturb_on"_s, FrameIcon::RemoveCircle}, {u"timer"_s, FrameIcon::Timer},
        {u"wb_sunny"_s, FrameIcon::Sun},              {u"thumb_up"_s, FrameIcon::ThumbUp},
        {u"free_breakfast"_s, FrameIcon::Cup},        {u"fastfood"_s, FrameIcon::Meal},
        {u"note_add"_s, FrameIcon::NoteAdd},          {u"event_available"_s, FrameIcon::Refresh},
        {u"folder_open"_s, FrameIcon::FolderOpen},    {u"schedule"_s, FrameIcon::Clock},
        {u"email"_s, FrameIcon::Mail},                {u"contact_phone"_s, FrameIcon::Phone},
    };
    const FrameIcon icon = entry.glyph ? glyphs.value(entry.glyph, FrameIcon::MoreHoriz)
                                       : icons.value(entry.icon, FrameIcon::MoreHoriz);
    return frameIcon(icon, Qt::white);
}

// Builds one item per layout entry, in table order. The label is the key: each click handler finds
// its entry again by item.menuTitle(), so two entries with the same label in one menu would both
// resolve to the same entry.
QList<MenuItem> menuItems(const MenuLayout &layout)
{
    QList<MenuItem> items;
    for (const MenuItemLayout &entry : layout.items)
        items.append(MenuItem(entry.label, menuIcon(entry)));
    return items;
}

QDateTime startOf(const CaseHoraire &record)
{
    // Joins the record's day with its start time. If the texts don't parse, the result is an
    // invalid QDateTime, which is still passed on to nouveauRdv or fillListAttenteDialog.
    return getDateTimeFromStrings(orEmpty(record.dateJour), orEmpty(record.hreDebut)).value_or(QDateTime());
}

// The date-time texts a break or lunch is handed.
QString dateTimeText(const QDateTime &at)
{
    // Writes milliseconds too. This is the first format readDateTime tries, so a value like
    // "2024-05-01 12:00:00.000" parses back on the first attempt.
    return at.toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
}

// A null record is treated as an empty typeCase. ItemMenuChoice::None, or any choice not listed
// here, falls through to the appointment menu, but showMenuCaseHoraire never opens a menu for
// None.
CalendarMenu itemMenu(const CaseHorairePtr &record)
{
    switch (itemMenuFor(record ? orEmpty(record->typeCase) : QString())) {
    case ItemMenuChoice::Rappel:
        return CalendarMenu::Rappel;
    case ItemMenuChoice::CaseLibre:
        return CalendarMenu::CaseLibre;
    case ItemMenuChoice::CaseNa:
        return CalendarMenu::CaseNa;
    default:
        return CalendarMenu::CaseHoraire;
    }
}

// The account type that makes the SMS handlers copy the text to the clipboard and open the device
// SMS application, instead of sending through the messaging service.
const QString kAutonome = u"autonome"_s;

} // namespace

CalendarMenus::CalendarMenus(const MainScreenContext &context, const MainSession &session,
                             const Navigation &navigation, const DisplaySettings &display, CalendarModel &model,
                             CalendarMessaging &messaging, PageOpeners &openers, const SectionLists &sections,
                             ListDialogs &listDialogs, const BookingState &booking, QObject *parent)
    : ScreenPart(parent)
    , m_context(context)
    , m_session(session.state())
    , m_groomers(session.groomers())
    , m_navigation(navigation)
    , m_display(display.state())
    , m_model(model)
    , m_messaging(messaging)
    , m_openers(openers)
    , m_lists(sections.state())
    , m_listDialogs(listDialogs)
    , m_booking(booking)
{
}

// Dialogs, toasts and popup menus are all parented to the context's dialogParent.
QWidget *CalendarMenus::screen() const
{
    return m_context.dialogParent;
}

// The route is chosen by the caller. Nothing shows no menu; both group routes share showGroupMenu
// with different tables; only the cell route uses the date and groomer id.
void CalendarMenus::showLongPressMenu(LongPressRoute route, const CalendarCaseHorairePtr &entry,
                                      const QDateTime &date, const QString &idToiletteur)
{
    switch (route) {
    case LongPressRoute::Nothing:
        return;
    case LongPressRoute::GroupClientMenu:
        return showMenuCaseHoraireGroupClient(entry);
    case LongPressRoute::GroupMenu:
        return showMenuCaseHoraireGroup(entry);
    case LongPressRoute::ItemMenu:
        return showMenuCaseHoraire(entry);
    case LongPressRoute::CellMenu:
        return showMenuCellule(date, idToiletteur);
    }
}

void CalendarMenus::showCalendarMenu(CalendarMenu menu, Handler handler)
{
    // A null tap position means there is nowhere to anchor the popup, so no menu is shown.
    if (m_model.state().tapPosition.isNull())
        return;
    const MenuLayout layout = menuLayout(menu);
    PopupMenu::setContext(screen());
    // The handler is a member-function pointer, called on this object with the chosen item.
    auto *popup = new PopupMenu(
        QColor(layout.color), menuItems(layout), layout.maxColumn,
        [this, handler](const MenuItemProvider &item) { (this->*handler)(item); }, [this] { onPopupMenuDismiss(); },
        [this](bool isShow) { stateChanged(isShow); });
    QWidget *host = popup->parentWidget();
    // The global tap point is mapped into the popup's parent and used as is when there is no
    // parent. A tap at local (200, 300) anchors the popup to the 1×1 rectangle (199.5, 299.5, 1,
    // 1), which is centred on the tap.
    const QPointF at =
        host ? QPointF(host->mapFromGlobal(m_model.state().tapPosition)) : QPointF(m_model.state().tapPosition);
    popup->show(QRectF(at.x() - 0.5, at.y() - 0.5, 1, 1));
}

void CalendarMenus::onPopupMenuDismiss()
{
}

void CalendarMenus::stateChanged(bool)
{
}

// ---- the cell menu

void CalendarMenus::showMenuCellule(const QDateTime &date, const QString &idToiletteur)
{
    // The cell is pressed in the model before the tap position is checked. If no tap position is
    // set, dateCellule keeps its old value and no menu opens.
    m_model.pressCell(idToiletteur);
    if (m_model.state().tapPosition.isNull())
        return;
    // Stored because the click handler runs later and reads the date from here.
    m_state.dateCellule = date;
    showCalendarMenu(CalendarMenu::Cellule, &CalendarMenus::onClickMenuCellule);
}

void CalendarMenus::onClickMenuCellule(const MenuItemProvider &item)
{
    // Actions that menuActionInSection refuses for the current bottom section are ignored. The
    // opening and closing hours are empty texts when paramApp is absent.
    const MenuItemLayout entry = menuEntryFor(CalendarMenu::Cellule, item.menuTitle());
    if (!menuActionInSection(entry.action, m_navigation.state().bottomIndex))
        return;
    const QString ouverture = m_session.paramApp ? orEmpty(m_session.paramApp->hreOuverture) : QString();
    const QString fermeture = m_session.paramApp ? orEmpty(m_session.paramApp->hreFermeture) : QString();
    switch (entry.action) {
    case MenuAction::NouveauRdv:
        // Bottom index 4, the same index that reloads the boarding view, picks the boarding
        // groomer lists.
        return nouveauRdv(m_state.dateCellule, m_navigation.state().bottomIndex == 4);
    case MenuAction::NonDispo:
        return m_openers.openCaseNaPage(u"0"_s, m_model.state().idToiletteurCellule, m_state.dateCellule);
    case MenuAction::OuvertureFermeture:
        return addOuvertureFermeture(m_state.dateCellule, ouverture, fermeture);
    case MenuAction::Vacances:
        return addJourConge(m_state.dateCellule, ouverture, fermeture, u"-4"_s);
    case MenuAction::JourConge:
        return addJourConge(m_state.dateCellule, ouverture, fermeture, u"-5"_s);
    case MenuAction::Pause:
        // Pause is a 30-minute block starting at the tapped time, and Diner is a 60-minute block.
        // For example, 12:00 gives "…12:00:00.000" to "…12:30:00.000". Both pass
        // session().licenseGlobale, while the other day blocks use m_session.license.
        return updateCaseNA_v2(session().licenseGlobale, dateTimeText(m_state.dateCellule),
                               dateTimeText(m_state.dateCellule.addSecs(30 * 60)), u"-7"_s,
                               m_model.state().idToiletteurCellule);
    case MenuAction::Diner:
        return updateCaseNA_v2(session().licenseGlobale, dateTimeText(m_state.dateCellule),
                               dateTimeText(m_state.dateCellule.addSecs(60 * 60)), u"-3"_s,
                               m_model.state().idToiletteurCellule);
    case MenuAction::Horaire:
        return m_openers.openHorairePage(m_state.dateCellule, m_session.paramApp);
    case MenuAction::NoteJour:
        return addNoteJour(m_state.dateCellule, m_model.state().idToiletteurCellule);
    case MenuAction::VoirListeAttente:
        return m_listDialogs.fillListAttenteDialog(m_state.dateCellule);
    case MenuAction::RecalculDispos:
        return calculateDispo(m_model.state().idToiletteurCellule, getDatePart(m_state.dateCellule));
    case MenuAction::Coller:
        // Pastes at the navigation's selected date, not at the tapped cell's date.
        return collerAt(m_navigation.state().dateSelected, false);
    default:
        return;
    }
}

void CalendarMenus::nouveauRdv(const QDateTime &debut, bool boardingLists)
{
    // Opens the appointment page with id "0". It is prefilled with the client list, the groomer
    // names and ids (boarding or regular), the pressed cell's groomer, the session groomer, and
    // the animal, client and care codes selected in the booking state.
    m_openers.openCaseHorairePage(
        u"0"_s, m_lists.listClient,
        boardingLists ? m_groomers.listNomToiletteurPension : m_groomers.listNomToiletteur,
        boardingLists ? m_groomers.listIdToiletteurPension : m_groomers.listIdToiletteur,
        m_model.state().idToiletteurCellule, m_session.idToiletteurSession, debut, m_session.paramApp,
        u"0"_s, orEmpty(m_booking.animalClientSelected.idClient),
        orEmpty(m_booking.animalClientSelected.nomAnimal), m_booking.codeSoinsSelected);
}

// ---- the menus of one entry

void CalendarMenus::showMenuCaseHoraire(const CalendarCaseHorairePtr &entry)
{
    // entry must not be null, because it is dereferenced at once. caseHoraireMenu is replaced
    // before the checks, so it changes even when no menu opens.
    m_state.caseHoraireMenu = entry->caseHoraire;
    if (m_model.state().tapPosition.isNull() || !m_state.caseHoraireMenu)
        return;
    m_state.idCaseHoraireMenu = entry->idCaseHoraire;
    if (itemMenuFor(orEmpty(m_state.caseHoraireMenu->typeCase)) == ItemMenuChoice::None)
        return;
    // Block records get the CaseNa handler; appointments, reminders and free slots share
    // onClickMenuCaseHoraire.
    const CalendarMenu menu = itemMenu(m_state.caseHoraireMenu);
    showCalendarMenu(menu, menu == CalendarMenu::CaseNa ? &CalendarMenus::onClickMenuCaseNA
                                                        : &CalendarMenus::onClickMenuCaseHoraire);
}

void CalendarMenus::onClickMenuCaseHoraire(const MenuItemProvider &item)
{
    if (!m_state.caseHoraireMenu)
        return;
    const CaseHorairePtr record = m_state.caseHoraireMenu;
    // The menu is derived again from the record, so the label is looked up in the same table that
    // built the menu on screen.
    const MenuItemLayout entry = menuEntryFor(itemMenu(record), item.menuTitle());
    if (!menuActionInSection(entry.action, m_navigation.state().bottomIndex))
        return;
    const CaseHoraire &r = *record;
    switch (entry.action) {
    case MenuAction::NouveauRdv:
        return nouveauRdv(startOf(r), m_navigation.state().bottomIndex == 4);
    case MenuAction::Annuler:
        return annulerCaseHoraire();
    case MenuAction::Statut:
        // The new status is the one stored on the menu entry itself.
        return messaging()->updateStatutCaseHoraire(m_state.idCaseHoraireMenu, entry.statut);
    case MenuAction::SmsConfirmation:
        return smsConfirmationMenu(r);
    case MenuAction::SoinsTermines:
        return smsSoinsTerminesMenu(r);
    case MenuAction::Appeler:
        return callIntent(orEmpty(r.tel));
    case MenuAction::SmsMenu:
        // The SMS sub-menu needs a cellphone number. Without one it shows a toast and no sub-menu.
        if (orEmpty(r.telCell).isEmpty())
            return textToast(screen(), kCellulaireNonSpecifie);
        return showMenuSmsPhone(record);
    case MenuAction::ActionRdvMenu:
        return showMenuActionRDV(record);
    case MenuAction::Itineraire:
        return showDirection(orEmpty(r.adresseDep), m_display.mapApp);
    case MenuAction::FicheClient:
        return m_openers.openClientPage(orEmpty(r.idClient), m_session.paramApp);
    case MenuAction::FicheAnimal:
        return m_openers.openAnimalPage(orEmpty(r.idAnimal), orEmpty(r.idClient), m_groomers.listNomToiletteur,
                                     m_session.paramApp);
    case MenuAction::EnvoyerRecu:
        return messaging()->envoyerRecu(r);
    case MenuAction::ListeAttenteMenu:
        return showMenuListeAttente(record);
    case MenuAction::Copier:
    case MenuAction::Couper: {
        const bool coupe = entry.action == MenuAction::Couper;
        // The ids come from the model's selected calendar entry, while the type comes from the
        // menu's record. If no entry is selected, remplirPressePapier returns without filling the
        // clipboard.
        return remplirPressePapier(coupe ? kModePressePapierCoupe : kModePressePapierCopie,
                                   m_model.state().calendarCaseHoraireSelected, record, pressePapierText(r), 13);
    }
    case MenuAction::Coller:
        return collerAt(m_navigation.state().dateSelected, false);
    case MenuAction::EnvoyerRappel:
        return envoyerRappel(r);
    case MenuAction::AnnulerRappel:
        return messaging()->updateAnimalRappel(orEmpty(r.idAnimal), 777);
    case MenuAction::Modifier:
        return m_openers.openCaseNaPage(orEmpty(r.idCaseHoraire), m_model.state().idToiletteurCellule,
                                        m_state.dateCellule);
    default:
        return;
    }
}

void CalendarMenus::onClickMenuCaseNA(const MenuItemProvider &item)
{
    if (!m_state.caseHoraireMenu)
        return;
    const CaseHorairePtr record = m_state.caseHoraireMenu;
    const MenuItemLayout entry = menuEntryFor(CalendarMenu::CaseNa, item.menuTitle());
    // Unlike the other menus, this one has no section check, so every action runs in any bottom
    // section.
    switch (entry.action) {
    case MenuAction::Ouvrir:
        return m_openers.openCaseNaPage(orEmpty(record->idCaseHoraire), m_model.state().idToiletteurCellule,
                                     m_state.dateCellule);
    case MenuAction::Annuler:
        return annulerCaseHoraire();
    case MenuAction::Copier:
    case MenuAction::Couper: {
        const bool coupe = entry.action == MenuAction::Couper;
        // The bar text is the selected entry's subject, or empty when nothing is selected;
        // remplirPressePapier then returns early anyway.
        return remplirPressePapier(coupe ? kModePressePapierCoupe : kModePressePapierCopie,
                                   m_model.state().calendarCaseHoraireSelected, record,
                                   m_model.state().calendarCaseHoraireSelected
                                       ? m_model.state().calendarCaseHoraireSelected->subject()
                                       : QString(),
                                   13);
    }
    case MenuAction::Coller:
        // Said like the other menus: a silent "Coller" looked broken.
        return collerAt(m_navigation.state().dateSelected, false);
    default:
        return;
    }
}

void CalendarMenus::annulerCaseHoraire()
{
    // The QPointer stops a confirmation that arrives after this object is destroyed from doing
    // anything. The id is copied when the dialog opens, so a later menu that changes
    // idCaseHoraireMenu can't change which case gets status "99".
    const QPointer<CalendarMenus> self(this);
    const QString id = m_state.idCaseHoraireMenu;
    showConfirmDialog(screen(), u"Suppression du RDV"_s, u"Êtes-vous sûr(e) de vouloir annuler cette case?"_s,
                      QColor(), u"non"_s, u"SUPPRIMER"_s, [self, id] {
                          if (self)
                              self->messaging()->updateStatutCaseHoraire(id, u"99"_s);
                      });
}

void CalendarMenus::smsConfirmationMenu(const CaseHoraire &record)
{
    // With no cellphone the status is left unchanged. Otherwise status "2" is set before the text
    // goes out. Non-autonome accounts send through the messaging service. Autonome accounts copy
    // the text to the clipboard and then open the device SMS application with it.
    const QString telCell = orEmpty(record.telCell);
    if (telCell.isEmpty())
        return textToast(screen(), kCellulaireNonSpecifie);
    messaging()->updateStatutCaseHoraire(m_state.idCaseHoraireMenu, u"2"_s);
    if (m_session.typeCompte != kAutonome)
        return messaging()->sendSmsConfirmation(record);
    const QString text = menuConfirmationText(m_session.paramApp.value_or(ParamAppInfo{}), record);
    copyToClipboard(screen(), text);
    smsIntent(telCell, text);
}

void CalendarMenus::smsSoinsTerminesMenu(const CaseHoraire &record)
{
    // Follows the same order as the confirmation: check the cellphone, set status "8", then either
    // send through the service or copy the text and open the SMS application.
    const QString telCell = orEmpty(record.telCell);
    if (telCell.isEmpty())
        return textToast(screen(), kCellulaireNonSpecifie);
    messaging()->updateStatutCaseHoraire(m_state.idCaseHoraireMenu, u"8"_s);
    if (m_session.typeCompte != kAutonome)
        return messaging()->sendSmsSoinsTermines(record);
    const QString text =
        smsSoinsTerminesText(m_session.paramApp.value_or(ParamAppInfo{}), orEmpty(record.nomAnimal));
    copyToClipboard(screen(), text);
    smsIntent(telCell, text);
}

void CalendarMenus::envoyerRappel(const CaseHoraire &record)
{
    const QString telCell = orEmpty(record.telCell);
    // Admin accounts mark the animal and send through the service without any cellphone check. The
    // shared order for the others is explained below.
    if (m_session.typeCompte == u"admin"_s) {
        messaging()->updateAnimalRappel(orEmpty(record.idAnimal), 888);
        return messaging()->sendSmsRappel(record);
    }
    // The reminder is marked sent only once the text can go: on a desktop the
    // SMS application gets nothing, so the text waits on the clipboard.
    if (telCell.isEmpty())
        return textToast(screen(), kCellulaireNonSpecifie);
    messaging()->updateAnimalRappel(orEmpty(record.idAnimal), 888);
    const QString text = smsRappelText(m_session.paramApp.value_or(ParamAppInfo{}), record);
    copyToClipboard(screen(), text);
    smsIntent(telCell, text);
}

// ---- sub-menus

void CalendarMenus::showSubMenu(const CaseHorairePtr &record, CalendarMenu menu, Handler handler)
{
    // record must not be null: it is stored before the tap check and dereferenced right after.
    m_state.caseHoraireMenu = record;
    if (m_model.state().tapPosition.isNull())
        return;
    m_state.idCaseHoraireMenu = orEmpty(record->idCaseHoraire);
    // After the menu it comes from has gone.
    QTimer::singleShot(0, this, [this, menu, handler] { showCalendarMenu(menu, handler); });
}

void CalendarMenus::showMenuActionRDV(const CaseHorairePtr &record)
{
    showSubMenu(record, CalendarMenu::ActionRdv, &CalendarMenus::onClickMenuActionRDV);
}

void CalendarMenus::showMenuSmsPhone(const CaseHorairePtr &record)
{
    showSubMenu(record, CalendarMenu::SmsPhone, &CalendarMenus::onClickMenuSmsPhone);
}

void CalendarMenus::showMenuListeAttente(const CaseHorairePtr &record)
{
    showSubMenu(record, CalendarMenu::ListeAttente, &CalendarMenus::onClickMenuListeAttente);
}

void CalendarMenus::onClickMenuActionRDV(const MenuItemProvider &item)
{
    if (!m_state.caseHoraireMenu)
        return;
    // The record is copied, so the actions work on a snapshot even if caseHoraireMenu is replaced
    // during the call.
    const CaseHoraire r = *m_state.caseHoraireMenu;
    switch (menuEntryFor(CalendarMenu::ActionRdv, item.menuTitle()).action) {
    case MenuAction::CourrielRdv:
        return messaging()->envoyerEmailRDV(r);
    case MenuAction::ListeRdv:
        return messaging()->envoyerEmailListRDV(orEmpty(r.idClient));
    case MenuAction::CalendrierPerso:
        return messaging()->writeAndOpenICS(r);
    case MenuAction::AjoutContact:
        // Builds a contact card from the record's names, phones, animal, address and email, writes
        // it to contact.vcf and opens it.
        return messaging()->writeDataAndOpenFile(
            u"contact.vcf"_s, getVcfText(orEmpty(r.prenomClient), orEmpty(r.nomClient), orEmpty(r.telCell),
                                         orEmpty(r.telMaison), orEmpty(r.nomAnimal), orEmpty(r.nomFr),
                                         orEmpty(r.adresseDep), orEmpty(r.courriel)));
    default:
        return;
    }
}

void CalendarMenus::onClickMenuSmsPhone(const MenuItemProvider &item)
{
    if (!m_state.caseHoraireMenu)
        return;
    const CaseHoraire r = *m_state.caseHoraireMenu;
    switch (menuEntryFor(CalendarMenu::SmsPhone, item.menuTitle()).action) {
    case MenuAction::SmsConfCell:
        return messaging()->sendSmsConfirmationCell(r);
    case MenuAction::SoinsTerminesCell:
        return messaging()->sendPhoneSmsSoinsTermine(r, m_session.paramApp);
    case MenuAction::Message1:
        return messaging()->sendPhoneSmsMsg1(r);
    case MenuAction::Message2:
        return messaging()->sendPhoneSmsMsg2(r);
    default:
        return;
    }
}

void CalendarMenus::onClickMenuListeAttente(const MenuItemProvider &item)
{
    if (!m_state.caseHoraireMenu)
        return;
    const CaseHoraire r = *m_state.caseHoraireMenu;
    switch (menuEntryFor(CalendarMenu::ListeAttente, item.menuTitle()).action) {
    case MenuAction::AjoutListeAttente:
        return addCaseHoraireToListeAttente(r);
    case MenuAction::VoirListeAttente:
        // Opens the waiting list at the record's start date-time.
        return m_listDialogs.fillListAttenteDialog(startOf(r));
    default:
        return;
    }
}

void CalendarMenus::addCaseHoraireToListeAttente(const CaseHoraire &record)
{
    // Opens the waiting-list page with id "0" and passes the record's id last. The preselected
    // groomer is the groomer list's selection, not the pressed cell's groomer.
    m_openers.openAttentePage(u"0"_s, m_lists.listClient, m_groomers.listNomToiletteur,
                              m_groomers.listIdToiletteur, m_groomers.idToiletteurSelected,
                              m_session.idToiletteurSession, m_session.paramApp,
                              orEmpty(record.idCaseHoraire));
}

// ---- group menus

void CalendarMenus::showGroupMenu(const CalendarCaseHorairePtr &entry, CalendarMenu menu)
{
    // entry must not be null. A typeCase that isn't a number of at least 1 opens no group menu:
    // "-7" becomes -7, and text that isn't a number becomes 0.
    m_state.caseHoraireMenu = entry->caseHoraire;
    if (m_model.state().tapPosition.isNull() || !m_state.caseHoraireMenu)
        return;
    m_state.idCaseHoraireMenu = entry->idCaseHoraire;
    if (orEmpty(m_state.caseHoraireMenu->typeCase).toInt() < 1)
        return;
    showCalendarMenu(menu, &CalendarMenus::onClickMenuCaseHoraireGroup);
}

void CalendarMenus::showMenuCaseHoraireGroup(const CalendarCaseHorairePtr &entry)
{
    showGroupMenu(entry, CalendarMenu::Groupe);
}

void CalendarMenus::showMenuCaseHoraireGroupClient(const CalendarCaseHorairePtr &entry)
{
    showGroupMenu(entry, CalendarMenu::GroupeClient);
}

void CalendarMenus::onClickMenuCaseHoraireGroup(const MenuItemProvider &item)
{
    if (!m_state.caseHoraireMenu)
        return;
    const QString label = item.menuTitle();
    // The ids are taken from the group's id text with groupIds. Labels that have a confirmation
    // title go through a dialog and then to groupAction. All other labels are looked up in the
    // GroupeClient table, even when the menu was opened as Groupe.
    const QStringList ids = groupIds(m_state.idCaseHoraireMenu);
    const CaseHorairePtr record = m_state.caseHoraireMenu;
    const CalendarCaseHorairePtr group = m_model.state().calendarCaseHoraireSelected;
    const GroupConfirmation confirmation = groupConfirmation(label);
    if (!confirmation.title.isEmpty()) {
        const QPointer<CalendarMenus> self(this);
        showConfirmDialog(screen(), confirmation.title, kGroupConfirmMessage, QColor(), u"non"_s,
                          confirmation.confirmLabel, [self, label, ids, record] {
                              if (self)
                                  self->groupAction(label, ids, *record);
                          });
        return;
    }
    const CaseHoraire &r = *record;
    // The greeting, "Bonjour " plus the client's first name, prefills both the SMS and the email.
    const QString prenom = u"Bonjour "_s + orEmpty(r.prenomClient);
    switch (menuEntryFor(CalendarMenu::GroupeClient, label).action) {
    case MenuAction::NouveauRdv:
        return nouveauRdv(startOf(r), false);
    case MenuAction::Appeler:
        return callIntent(orEmpty(r.tel));
    case MenuAction::SmsMenu:
        if (orEmpty(r.telCell).isEmpty())
            return textToast(screen(), kCellulaireNonSpecifie);
        return smsIntent(orEmpty(r.telCell), prenom);
    case MenuAction::Courriel:
        if (orEmpty(r.courriel).isEmpty())
            return textToast(screen(), MessagingTexts::courrielNonDefini);
        return mailtoMultiPlatform(prenom, orEmpty(r.courriel));
    case MenuAction::Itineraire:
        return showDirection(orEmpty(r.adresseDep), m_display.mapApp);
    case MenuAction::FicheClient:
        return m_openers.openClientPage(orEmpty(r.idClient), m_session.paramApp);
    case MenuAction::Coller:
        // Pastes at the selected group's start time, or at the navigation's selected date when no
        // group is selected.
        return collerAt(group ? group->from : m_navigation.state().dateSelected, false);
    case MenuAction::Copier:
    case MenuAction::Couper:
        if (!group)
            return;
        // A group cut uses the plain cut mode, while a group copy uses its own group-copy mode.
        // The bar text is the group's subject, at size 12.
        return remplirPressePapier(menuEntryFor(CalendarMenu::GroupeClient, label).action == MenuAction::Couper
                                       ? kModePressePapierCoupe
                                       : kModePressePapierCopieGroupe,
                                   group, record, group->subject(), 12);
    default:
        return;
    }
}

void CalendarMenus::groupAction(const QString &label, const QStringList &ids, const CaseHoraire &record)
{
    // SMS actions check for a cellphone before any status changes. The status is "99" for Annuler,
    // "2" for confirmation and "8" for care finished; any other action uses the entry's own
    // status, and an empty status stops here.
    if (ids.isEmpty())
        return;
    const MenuItemLayout entry = menuEntryFor(CalendarMenu::GroupeClient, label);
    const QString telCell = orEmpty(record.telCell);
    const bool sms = entry.action == MenuAction::SmsConfirmation || entry.action == MenuAction::SoinsTermines;
    if (sms && telCell.isEmpty())
        return textToast(screen(), kCellulaireNonSpecifie);
    QString statut = entry.statut;
    if (entry.action == MenuAction::Annuler)
        statut = u"99"_s;
    else if (entry.action == MenuAction::SmsConfirmation)
        statut = u"2"_s;
    else if (entry.action == MenuAction::SoinsTermines)
        statut = u"8"_s;
    if (statut.isEmpty())
        return;
    // The group's confirmation is silent: a refused one shows nothing.
    const bool showToast = label != u"Confirmer"_s;
    // Every id in the group gets the same status, but at most one SMS is sent for the whole group.
    for (const QString &id : ids)
        messaging()->updateStatutCaseHoraire(id, statut, showToast);
    if (!sms)
        return;
    const ParamAppInfo param = m_session.paramApp.value_or(ParamAppInfo{});
    const bool confirmation = entry.action == MenuAction::SmsConfirmation;
    // Non-autonome accounts send through the V2 service calls, which are handed only the first id.
    // Autonome accounts copy the text and open the SMS application; the care-finished text names
    // groupName() instead of the record's animal.
    if (m_session.typeCompte != kAutonome) {
        if (confirmation)
            return messaging()->sendSmsConfirmationV2(record, ids.first(), telCell);
        return messaging()->sendSmsSoinsTerminesV2(ids.first(), telCell);
    }
    const QString text =
        confirmation ? menuConfirmationText(param, record) : smsSoinsTerminesText(param, groupName());
    copyToClipboard(screen(), text);
    smsIntent(telCell, text);
}
