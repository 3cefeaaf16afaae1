/*
 * Checks the calendar's menu rules without any widget. It covers which action each label of each
 * menu dispatches, how each menu is shaped, in which sections an action may run, which menu an
 * item kind or a long press leads to, and the texts for group confirmations and the long-press
 * toast. Labels are matched exactly, blanks and line breaks included, and dispatch also checks
 * that each label appears in its menu's layout. The checks are data-driven over the menu enums,
 * which need metatype declarations to travel in QTest columns.
 */
#include "mainscreen/calendar/calendarmenurules.h"

#include "support/testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// QTest::addColumn and QFETCH can carry these enum types only once they are declared as metatypes.
Q_DECLARE_METATYPE(CalendarMenu)
Q_DECLARE_METATYPE(MenuAction)
Q_DECLARE_METATYPE(LongPressRoute)
Q_DECLARE_METATYPE(ItemMenuChoice)

class TestCalendarMenuRules : public QObject
{
    Q_OBJECT

private slots:
    void dispatch_data()
    {
        QTest::addColumn<CalendarMenu>("menu");
        QTest::addColumn<QString>("label");
        QTest::addColumn<MenuAction>("action");
        QTest::addColumn<QString>("statut");

        using M = CalendarMenu;
        using A = MenuAction;
        // One row per label of each menu, with spaces and line breaks as shown. A Statut action
        // also names the status code it sets, such as 3 for Confirmer or 7 for Client arrivé. An
        // empty label is a filler that dispatches None.
        const struct { M menu; const char16_t *label; A action; const char16_t *statut; } rows[] = {
            {M::Cellule, u"Nouveau\n    RDV", A::NouveauRdv, u""},
            {M::Cellule, u"Non dispo.", A::NonDispo, u""},
            {M::Cellule, u"Ouverture\nfermeture", A::OuvertureFermeture, u""},
            {M::Cellule, u"Vacances", A::Vacances, u""},
            {M::Cellule, u"  Jour\nCongé", A::JourConge, u""},
            {M::Cellule, u"Pause", A::Pause, u""},
            {M::Cellule, u"Dîner", A::Diner, u""},
            {M::Cellule, u"Horaire", A::Horaire, u""},
            {M::Cellule, u"note du jour", A::NoteJour, u""},
            {M::Cellule, u"  Liste\nattente", A::VoirListeAttente, u""},
            {M::Cellule, u"Recalcul\n Dispos", A::RecalculDispos, u""},
            {M::Cellule, u"Coller", A::Coller, u""},
            {M::CaseHoraire, u"Nouveau\n    RDV", A::NouveauRdv, u""},
            {M::CaseHoraire, u"Annuler", A::Annuler, u""},
            {M::CaseHoraire, u"Confirmer", A::Statut, u"3"},
            {M::CaseHoraire, u"Sms conf.", A::SmsConfirmation, u""},
            {M::CaseHoraire, u"Client\narrivé", A::Statut, u"7"},
            {M::CaseHoraire, u"No show", A::Statut, u"4"},
            {M::CaseHoraire, u"Inscrit", A::Statut, u"1"},
            {M::CaseHoraire, u"Msg laissé", A::Statut, u"5"},
            {M::CaseHoraire, u"  Soins\nterminés", A::SoinsTermines, u""},
            {M::CaseHoraire, u"Appeler", A::Appeler, u""},
            {M::CaseHoraire, u"SMS", A::SmsMenu, u""},
            {M::CaseHoraire, u"Action\n  RDV", A::ActionRdvMenu, u""},
            {M::CaseHoraire, u"Itinéraire", A::Itineraire, u""},
            {M::CaseHoraire, u"Fiche client", A::FicheClient, u""},
            {M::CaseHoraire, u"Fiche animal", A::FicheAnimal, u""},
            {M::CaseHoraire, u"Envoyer\n   reçu", A::EnvoyerRecu, u""},
            {M::CaseHoraire, u"  Liste\nattente", A::ListeAttenteMenu, u""},
            {M::CaseHoraire, u"Copier", A::Copier, u""},
            {M::CaseHoraire, u"Couper", A::Couper, u""},
            {M::CaseHoraire, u"Coller", A::Coller, u""},
            {M::Rappel, u"Fiche animal", A::FicheAnimal, u""},
            {M::Rappel, u"Envoyer\nRappel", A::EnvoyerRappel, u""},
            {M::Rappel, u"Annuler\nRappel", A::AnnulerRappel, u""},
            {M::CaseLibre, u"Nouveau\n    RDV", A::NouveauRdv, u""},
            {M::CaseLibre, u"Modifier", A::Modifier, u""},
            {M::CaseLibre, u"SUPPRIMER", A::Annuler, u""},
            {M::CaseLibre, u"  Liste\nattente", A::ListeAttenteMenu, u""},
            {M::CaseNa, u"Ouvrir", A::Ouvrir, u""},
            {M::CaseNa, u"Annuler", A::Annuler, u""},
            {M::CaseNa, u"", A::None, u""},
            {M::CaseNa, u"Copier", A::Copier, u""},
            {M::CaseNa, u"Couper", A::Couper, u""},
            {M::CaseNa, u"Coller", A::Coller, u""},
            {M::ActionRdv, u"Courriel\n   RDV", A::CourrielRdv, u""},
            {M::ActionRdv, u"Liste\nRDV", A::ListeRdv, u""},
            {M::ActionRdv, u"Calendrier\n    perso", A::CalendrierPerso, u""},
            {M::ActionRdv, u"  Ajout\ncontact", A::AjoutContact, u""},
            {M::SmsPhone, u"Sms conf.", A::SmsConfCell, u""},
            {M::SmsPhone, u"  Soins\nterminés", A::SoinsTerminesCell, u""},
            {M::SmsPhone, u"Message\n       1", A::Message1, u""},
            {M::SmsPhone, u"Message\n       2", A::Message2, u""},
            {M::ListeAttente, u" Ajout \nà liste", A::AjoutListeAttente, u""},
            {M::ListeAttente, u"Visualiser \n     liste", A::VoirListeAttente, u""},
            {M::Groupe, u"Confirmer", A::Statut, u"3"},
            {M::Groupe, u"Client\narrivé", A::Statut, u"7"},
            {M::GroupeClient, u"Sms conf.", A::SmsConfirmation, u""},
            {M::GroupeClient, u"courriel", A::Courriel, u""},
            {M::GroupeClient, u"Itinéraire", A::Itineraire, u""},
            {M::GroupeClient, u"", A::None, u""},
        };
        // Labels repeat across menus, so each row name begins with a running number. Line breaks
        // become "|" to keep names on one line.
        int n = 0;
        for (const auto &row : rows) {
            const QString label = QString::fromUtf16(row.label);
            QTest::addRow("%d %s", n++, qPrintable(QString(label).replace(u'\n', u'|')))
                << row.menu << label << row.action << QString::fromUtf16(row.statut);
        }
    }

    void dispatch()
    {
        QFETCH(CalendarMenu, menu);
        QFETCH(QString, label);
        QFETCH(MenuAction, action);
        QFETCH(QString, statut);

        // statut stays empty except on Statut rows.
        const MenuItemLayout entry = menuEntryFor(menu, label);
        QCOMPARE(entry.action, action);
        QCOMPARE(entry.statut, statut);
        // Every label the table names is one the menu shows.
        const MenuLayout layout = menuLayout(menu);
        // The label must also appear in the menu's own layout, so the table cannot name an item
        // the menu never shows.
        QVERIFY(std::any_of(layout.items.cbegin(), layout.items.cend(),
                            [&](const MenuItemLayout &e) { return e.label == label; }));

        // One blank less, anywhere, is another label: it does nothing.
        const int blank = label.indexOf(u' ');
        if (blank >= 0)
            QCOMPARE(menuEntryFor(menu, QString(label).remove(blank, 1)).action, MenuAction::None);
    }

    void shapes_data()
    {
        // Each menu's colour, largest column, item count and first and last labels. The group menu
        // has 8 items, from Nouveau RDV to Coller. The client-group menu has 20 and ends on a
        // filler. The waiting-list menu has 2.
        QTest::addColumn<CalendarMenu>("menu");
        QTest::addColumn<QString>("color");
        QTest::addColumn<int>("maxColumn");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");

        QTest::newRow("cell") << CalendarMenu::Cellule << u"#94004A"_s << 3 << 12 << u"Nouveau\n    RDV"_s << u"Coller"_s;
        QTest::newRow("appointment") << CalendarMenu::CaseHoraire << u"#94004A"_s << 4 << 20 << u"Nouveau\n    RDV"_s << u"Coller"_s;
        QTest::newRow("reminder") << CalendarMenu::Rappel << u"#993299"_s << 3 << 3 << u"Fiche animal"_s << u"Annuler\nRappel"_s;
        QTest::newRow("free slot") << CalendarMenu::CaseLibre << u"#94004A"_s << 4 << 4 << u"Nouveau\n    RDV"_s << u"  Liste\nattente"_s;
        QTest::newRow("block") << CalendarMenu::CaseNa << u"#94004A"_s << 3 << 6 << u"Ouvrir"_s << u"Coller"_s;
        QTest::newRow("action") << CalendarMenu::ActionRdv << u"#94004A"_s << 2 << 4 << u"Courriel\n   RDV"_s << u"  Ajout\ncontact"_s;
        QTest::newRow("sms") << CalendarMenu::SmsPhone << u"#94004A"_s << 2 << 4 << u"Sms conf."_s << u"Message\n       2"_s;
        QTest::newRow("waiting") << CalendarMenu::ListeAttente << u"#94004A"_s << 4 << 2 << u" Ajout \nà liste"_s << u"Visualiser \n     liste"_s;
        QTest::newRow("group") << CalendarMenu::Groupe << u"#536DFE"_s << 4 << 8 << u"Nouveau\n    RDV"_s << u"Coller"_s;
        QTest::newRow("client group") << CalendarMenu::GroupeClient << u"#3F51B5"_s << 4 << 20 << u"Nouveau\n    RDV"_s << u""_s;
    }

    void shapes()
    {
        QFETCH(CalendarMenu, menu);
        QFETCH(QString, color);
        QFETCH(int, maxColumn);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);

        const MenuLayout layout = menuLayout(menu);
        QCOMPARE(layout.color, color);
        QCOMPARE(layout.maxColumn, maxColumn);
        QCOMPARE(layout.items.size(), count);
        // first() and last() need a non-empty menu; each row expects at least two items.
        QCOMPARE(layout.items.first().label, first);
        QCOMPARE(layout.items.last().label, last);
        for (const MenuItemLayout &e : layout.items) {
            // A filler has neither icon nor glyph; every other item has one.
            QCOMPARE(e.label.isEmpty(), e.icon.isEmpty() && e.glyph == 0);
        }
    }

    void ownGlyphs()
    {
        // These items are drawn from a glyph code, and the exact code point of each one is pinned.
        QCOMPARE(menuEntryFor(CalendarMenu::CaseHoraire, u"Fiche animal"_s).glyph, char16_t(0xE800));
        QCOMPARE(menuEntryFor(CalendarMenu::CaseNa, u"Couper"_s).glyph, char16_t(0xE801));
        QCOMPARE(menuEntryFor(CalendarMenu::Groupe, u"Client\narrivé"_s).glyph, char16_t(0xF11E));
    }

    void sections_data()
    {
        // NouveauRdv, JourConge and Modifier run only from sections 0 and 4 of the six tested (0
        // to 5). Ouvrir and Vacances run from any section, sampled at 3 and 2. Row names use the
        // enum's integer value.
        QTest::addColumn<MenuAction>("action");
        QTest::addColumn<int>("bottomIndex");
        QTest::addColumn<bool>("runs");

        for (MenuAction a : {MenuAction::NouveauRdv, MenuAction::JourConge, MenuAction::Modifier}) {
            for (int section : {0, 1, 2, 3, 4, 5})
                QTest::addRow("%d in %d", int(a), section) << a << section << (section == 0 || section == 4);
        }
        QTest::newRow("Ouvrir anywhere") << MenuAction::Ouvrir << 3 << true;
        QTest::newRow("Vacances anywhere") << MenuAction::Vacances << 2 << true;
    }

    void sections()
    {
        QFETCH(MenuAction, action);
        QFETCH(int, bottomIndex);
        QFETCH(bool, runs);
        QCOMPARE(menuActionInSection(action, bottomIndex), runs);
    }

    void itemMenus_data()
    {
        // typeCase is text. Positive kinds such as 1 or 7 open the appointment menu, 0 opens none,
        // -98 the reminder menu, -100 the free-slot menu, and -3 or -99 the block menu.
        QTest::addColumn<QString>("typeCase");
        QTest::addColumn<ItemMenuChoice>("choice");
        QTest::newRow("appointment") << u"1"_s << ItemMenuChoice::CaseHoraire;
        QTest::newRow("status kind") << u"7"_s << ItemMenuChoice::CaseHoraire;
        QTest::newRow("zero") << u"0"_s << ItemMenuChoice::None;
        QTest::newRow("reminder") << u"-98"_s << ItemMenuChoice::Rappel;
        QTest::newRow("free slot") << u"-100"_s << ItemMenuChoice::CaseLibre;
        QTest::newRow("lunch") << u"-3"_s << ItemMenuChoice::CaseNa;
        QTest::newRow("note") << u"-99"_s << ItemMenuChoice::CaseNa;
    }

    void itemMenus()
    {
        QFETCH(QString, typeCase);
        QFETCH(ItemMenuChoice, choice);
        QCOMPARE(itemMenuFor(typeCase), choice);
    }

    void longPress_data()
    {
        QTest::addColumn<QString>("typeCase"); // null: an empty cell
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("bottomIndex");
        QTest::addColumn<int>("moreIndex");
        QTest::addColumn<LongPressRoute>("route");

        // In these rows an empty cell gets Nothing at 00:00, in section 5, or with moreIndex 10,
        // and its menu otherwise; 00:15 already opens it. An entry opens its item menu even past
        // reminders or in section 5. -1000 does nothing, while -2000 and -2001 open the two group
        // menus.
        const QTime t(9, 30);
        QTest::newRow("cell") << QString() << t << 0 << 0 << LongPressRoute::CellMenu;
        QTest::newRow("cell at midnight") << QString() << QTime(0, 0) << 0 << 0 << LongPressRoute::Nothing;
        QTest::newRow("cell at 00:15") << QString() << QTime(0, 15) << 0 << 0 << LongPressRoute::CellMenu;
        QTest::newRow("cell in section 5") << QString() << t << 5 << 0 << LongPressRoute::Nothing;
        QTest::newRow("cell after reminders") << QString() << t << 0 << 10 << LongPressRoute::Nothing;
        QTest::newRow("boarding cell after reminders") << QString() << t << 4 << 10 << LongPressRoute::Nothing;
        QTest::newRow("entry after reminders") << u"1"_s << t << 0 << 10 << LongPressRoute::ItemMenu;
        QTest::newRow("entry in section 5") << u"-3"_s << t << 5 << 0 << LongPressRoute::ItemMenu;
        QTest::newRow("cancellations") << u"-1000"_s << t << 0 << 0 << LongPressRoute::Nothing;
        QTest::newRow("group") << u"-2000"_s << t << 0 << 0 << LongPressRoute::GroupMenu;
        QTest::newRow("client group") << u"-2001"_s << t << 0 << 0 << LongPressRoute::GroupClientMenu;
    }

    void longPress()
    {
        QFETCH(QString, typeCase);
        QFETCH(QTime, time);
        QFETCH(int, bottomIndex);
        QFETCH(int, moreIndex);
        QFETCH(LongPressRoute, route);
        // Every row uses 15 March 2024; only the time of day varies.
        QCOMPARE(longPressRoute(typeCase, QDateTime(QDate(2024, 3, 15), time), bottomIndex, moreIndex), route);
    }

    void toast()
    {
        // The toast names the weekday in French and the 24-hour time. 15 March 2024 is a Friday,
        // so 09:30 gives "vendredi 09:30".
        QCOMPARE(longPressToastText(QDateTime(QDate(2024, 3, 15), QTime(9, 30))), u"vendredi 09:30"_s);
        QCOMPARE(longPressToastText(QDateTime(QDate(2024, 3, 18), QTime(14, 15))), u"lundi 14:15"_s);
    }

    void groups()
    {
        // groupIds splits on ";" with or without a trailing one, leaving no empty id.
        QCOMPARE(groupIds(u"a;b;c;"_s), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        QCOMPARE(groupIds(u"101;102"_s), (QStringList{u"101"_s, u"102"_s}));
        // Each group action has its own confirmation. Annuler confirms with SUPPRIMER and No show
        // with oui, while Copier has none and gives an empty title.
        QCOMPARE(groupConfirmation(u"Annuler"_s).confirmLabel, u"SUPPRIMER"_s);
        QCOMPARE(groupConfirmation(u"Confirmer"_s).title, u"Confirmer les RDV"_s);
        QCOMPARE(groupConfirmation(u"No show"_s).confirmLabel, u"oui"_s);
        QCOMPARE(groupConfirmation(u"  Soins\nterminés"_s).title, u"Envoi Soins terminés"_s);
        QVERIFY(groupConfirmation(u"Copier"_s).title.isEmpty());
    }
};

BRINDEL_TEST_MAIN(TestCalendarMenuRules)
#include "tst_calendarmenurules.moc"
