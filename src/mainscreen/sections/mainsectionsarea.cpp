/*
 * Builds and updates the main screen's body for the list sections. A stack holds an empty page, a
 * failure card with a retry button, and one SectionListView per section list; above it sit the
 * client and waiting-list header rows, and a busy overlay covers it. The constructor wires every
 * view's row taps, row buttons and the Soins drag moves to the SectionLists object. refresh()
 * reads that object's state, and showList() picks the stack page from what the SectionLoader holds
 * for the list shown. Row buttons either act directly or open a ChoiceMenu at a hidden anchor
 * moved over the pressed button.
 */
#include "mainscreen/sections/mainsectionsarea.h"

#include "mainscreen/sections/sectionlists.h"
#include "mainscreen/sections/sectionlistview.h"
#include "mainscreen/sections/sectionloader.h"
#include "mainscreen/sections/sectionmenus.h"
#include "platform/urlhandoff.h"
#include "widgets/bariconbutton.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The purple of the waiting-list filter's drop-down icon.
const QColor kAttentePurple(0x99, 0x32, 0x99);


} // namespace

QList<ChoiceMenuEntry> rowMenuChoices(const QList<RowMenuEntry> &entries, bool icons)
{
    QList<ChoiceMenuEntry> choices;
    for (const RowMenuEntry &entry : entries) {
        ChoiceMenuEntry choice;
        choice.value = entry.value;
        choice.label = entry.label;
        choice.enabled = entry.enabled;
        // Icons are built only when asked for, at 22 px: black for a Delete entry and the theme's
        // primary color for every other kind.
        if (icons) {
            const QColor color = entry.icon == RowIcon::Delete ? QColor(Qt::black) : Theme::primary();
            choice.icon = frameIcon(frameIconOf(entry.icon), color, 22);
        }
        choices.append(choice);
    }
    return choices;
}

MainSectionsArea::MainSectionsArea(SectionLists &lists, QWidget *parent)
    : QWidget(parent)
    , m_lists(lists)
{
    setObjectName(QStringLiteral("sectionBody"));
    // The filled white background keeps the body opaque behind the lists and the header rows.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_clientHeader = new QWidget;
    auto *clientRow = new QHBoxLayout(m_clientHeader);
    clientRow->setContentsMargins(16, 4, 16, 4);
    clientRow->addStretch(1);
    m_inactifs = new QCheckBox(QStringLiteral("Afficher clients inactifs"));
    m_inactifs->setObjectName(QStringLiteral("afficherInactifs"));
    // The box's state goes straight to the section lists; refresh() sets the box back under a
    // signal blocker so that this handler does not fire again.
    connect(m_inactifs, &QCheckBox::toggled, this, [this](bool on) { m_lists.setAfficherInactifs(on); });
    clientRow->addWidget(m_inactifs);
    column->addWidget(m_clientHeader);

    m_attenteHeader = new QWidget;
    auto *attenteRow = new QHBoxLayout(m_attenteHeader);
    attenteRow->setContentsMargins(16, 4, 16, 4);
    attenteRow->setSpacing(4);
    m_attenteName = new QLabel;
    m_attenteName->setObjectName(QStringLiteral("nomToiletteurAttente"));
    m_attenteName->setTextFormat(Qt::PlainText);
    Theme::setTextLook(m_attenteName, QColor(0x99, 0x32, 0x99), 20, QFont::Bold);
    attenteRow->addWidget(m_attenteName);
    m_attenteFilter = new RingedToolButton;
    m_attenteFilter->setObjectName(QStringLiteral("attenteFilter"));
    m_attenteFilter->setIcon(frameIcon(FrameIcon::DropDown, kAttentePurple, 28));
    m_attenteFilter->setIconSize(QSize(28, 28));
    m_attenteFilter->setAutoRaise(true);
    m_attenteFilter->setToolTip(QStringLiteral("Toiletteur"));
    m_attenteFilter->setAccessibleName(QStringLiteral("Toiletteur"));
    m_attenteFilter->setCursor(Qt::PointingHandCursor);
    connect(m_attenteFilter, &QToolButton::clicked, this, [this] {
        // The menu offers the section lists' groomer names, and the chosen name goes to their
        // waiting-list filter handler.
        ChoiceMenu::open(m_attenteFilter, m_lists.groomerNames(),
                         [this](const QString &nom) { m_lists.onSelectAttenteToiletteurFilter(nom); });
    });
    attenteRow->addWidget(m_attenteFilter);
    attenteRow->addStretch(1);
    column->addWidget(m_attenteHeader);

    auto *place = new QWidget;
    auto *placeLayout = new QVBoxLayout(place);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget;
    placeLayout->addWidget(m_stack);
    m_empty = new QWidget;
    m_stack->addWidget(m_empty);
    buildFailureCard();
    // Both names and captions are read by the loop index, so their entries must follow
    // SectionList's order.
    static const char *const names[] = {"clientList", "raceList", "soinsList", "attenteList",
                                        "modeleHoraireList", "depenseList", "recuList"};
    const QStringList captions = {QStringLiteral("Liste des clients"), QStringLiteral("Liste des races"),
                                  QStringLiteral("Liste des soins"), QStringLiteral("Liste d'attente"),
                                  QStringLiteral("Liste des modèles horaires"), QStringLiteral("Liste des dépenses"),
                                  QStringLiteral("Liste des reçus")};
    for (int i = 0; i < kSectionListCount; ++i) {
        const auto list = SectionList(i);
        auto *view = new SectionListView(new SectionListModel(list));
        view->setObjectName(QLatin1String(names[i]));
        view->setAccessibleName(captions.at(i));
        // Every list except Soins keeps kBottomPadding (91 px) clear under its last row.
        if (list != SectionList::Soins)
            view->setBottomPadding(kBottomPadding);
        // A tap opens the record at that row of that list; the list is captured per view, so one
        // slot serves each of the seven.
        connect(view, &SectionListView::rowTapped, this, [this, list](int row) { m_lists.openRecord(list, row); });
        connect(view, &SectionListView::buttonClicked, this,
                [this, list](int row, int button) { onButtonClicked(list, row, button); });
        if (list == SectionList::Soins) {
            // Only the Soins model reports drag moves; the old and new positions go to
            // updateSoinsOrdre.
            connect(view->sectionModel(), &SectionListModel::moveRequested, this,
                    [this](int oldIdx, int newIdx) { m_lists.updateSoinsOrdre(oldIdx, newIdx); });
        }
        // Views are stored at their SectionList value, which is how showList, openRowMenu and
        // view() find them.
        m_views[std::size_t(i)] = view;
        m_stack->addWidget(view);
    }
    // An invisible child that ignores the mouse; it exists only to give a ChoiceMenu a position
    // over a row's button.
    m_menuAnchor = new QWidget(this);
    m_menuAnchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_menuAnchor->hide();

    // Over the list only: the search field above keeps its focus while the
    // user types and a newer request runs.
    m_busy = new BusyOverlay(place);
    m_busy->setObjectName(QStringLiteral("sectionBusy"));
    // A transparent veil that never takes focus, so rows and failure stay visible beneath the
    // indicator.
    m_busy->setVeilColor(Qt::transparent);
    m_busy->setTakesFocus(false);
    column->addWidget(place, 1);

    // Loader changes redraw only the list on show. Another list catches up when it is shown next,
    // through the version check in showList.
    connect(m_lists.loader(), &SectionLoader::changed, this, [this](SectionList list) {
        if (m_shown == list)
            showList(list);
    });
}

void MainSectionsArea::buildFailureCard()
{
    m_failure = new QWidget;
    m_failure->setObjectName(QStringLiteral("sectionFailure"));
    auto *column = new QVBoxLayout(m_failure);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addStretch(1);
    m_failureText = new QLabel;
    m_failureText->setObjectName(QStringLiteral("sectionFailureText"));
    // Ours, but never markup.
    m_failureText->setTextFormat(Qt::PlainText);
    m_failureText->setWordWrap(true);
    m_failureText->setAlignment(Qt::AlignCenter);
    // The failure text is dark red, bold, 16 px.
    Theme::setTextLook(m_failureText, QColor(0xB7, 0x1C, 0x1C), 16, QFont::Bold);
    column->addWidget(m_failureText);
    m_retry = new QPushButton(QStringLiteral("Réessayer"));
    m_retry->setObjectName(QStringLiteral("sectionRetry"));
    m_retry->setAccessibleName(QStringLiteral("Réessayer"));
    m_retry->setStyleSheet(Theme::raisedButtonStyle());
    m_retry->setCursor(Qt::PointingHandCursor);
    // Retry asks the section lists to load the section list again.
    connect(m_retry, &QPushButton::clicked, this, [this] { m_lists.loadSectionList(); });
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_stack->addWidget(m_failure);
}

void MainSectionsArea::refresh()
{
    m_shown = m_lists.listShown();
    m_clientHeader->setVisible(m_shown == SectionList::Clients);
    m_attenteHeader->setVisible(m_shown == SectionList::Attente);
    {
        // Without the blocker, setChecked would emit toggled and send the same value back to
        // setAfficherInactifs.
        const QSignalBlocker block(m_inactifs);
        m_inactifs->setChecked(m_lists.state().afficherInactifs);
    }
    m_attenteName->setText(m_lists.state().nomToiletteurAttente);
    // Outside the list sections m_shown is empty: both header rows are hidden and the stack keeps
    // whatever page it had.
    if (m_shown)
        showList(*m_shown);
}

void MainSectionsArea::showList(SectionList list)
{
    SectionListView *view = m_views[std::size_t(list)];
    SectionListModel *model = view->sectionModel();
    const SectionLoader *loader = m_lists.loader();
    const std::optional<SectionRecords> &records = loader->shown(list);
    if (list == SectionList::Soins) {
        // Positions dropped while searching would not be those of the whole list.
        model->setDraggable(m_lists.soinsDraggable());
        view->updateDragging();
    }
    // Only a newer reply resets the rows: the scroll position stays meanwhile.
    quint64 &version = m_versions[std::size_t(list)];
    // The model is reset only when the loader holds a different reply. For example, a model at
    // version 3 and a loader at 4 take the new rows; a later redraw still at 4 leaves the rows,
    // and so the scroll position, untouched.
    const bool replaced = version != loader->shownVersion(list);
    if (replaced) {
        version = loader->shownVersion(list);
        // The list reloads behind a page opened from it: its current row
        // stays, for the keyboard and the screen reader back on it.
        const int current = view->currentIndex().row();
        model->setRecords(records);
        // The previous current row is kept only if it still exists. Row 12 survives a reply of 20
        // rows, but not one of 10.
        if (current >= 0 && current < model->rowCount())
            view->setCurrentIndex(model->index(current));
    }
    const QString failure = loader->failure(list);
    // A failure counts only when there are no records; rows already held are shown even if the
    // latest load reported a failure text.
    const bool failed = !records && !failure.isEmpty();
    // The label and the accessible name are touched only when the message changes.
    if (failed && m_failureText->text() != failure) {
        m_failureText->setText(failure);
        m_failure->setAccessibleName(failure);
    }
    QWidget *const before = m_stack->currentWidget();
    // Records show the list; no records with a failure show the card; neither, meaning nothing has
    // arrived yet, shows the empty page.
    QWidget *const now = records ? static_cast<QWidget *>(view) : failed ? m_failure : m_empty;
    // A keyboard user on the rows lands on "Réessayer" rather than on a
    // hidden list.
    QWidget *const focus = QApplication::focusWidget();
    // Focus counts as in place when it is on the page being replaced or on any widget inside it.
    const bool focusInPlace = focus && before && (focus == before || before->isAncestorOf(focus));
    m_stack->setCurrentWidget(now);
    // Focus moves to "Réessayer" only when it was on the page being replaced, and only when that
    // page was not already the failure card.
    if (failed && focusInPlace && before != m_failure)
        m_retry->setFocus(Qt::OtherFocusReason);
    // Each failure is heard as a toast is, a retry's included.
    if (failed && replaced) {
        // The alert is raised only for a newly received version, so a plain redraw does not
        // announce the same failure again.
        QAccessibleEvent alert(m_failure, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    // The indicator uses the accent color while nothing is shown yet, and the primary color over
    // rows or the failure card.
    m_busy->setIndicatorColor(records || failed ? Theme::primary() : Theme::accent());
    // Busy while nothing has arrived at all, and also whenever the loader reports this list
    // loading, even over rows.
    m_busy->setBusy((!records && !failed) || loader->isLoading(list));
}

void MainSectionsArea::onButtonClicked(SectionList list, int row, int button)
{
    switch (list) {
    case SectionList::Clients:
        // Button 0 on a client row dials the client's number; a client with no number to dial does
        // nothing.
        if (button == 0) {
            if (const auto *c = m_lists.recordAt<ClientInfo>(list, row)) {
                const QString phone = clientPhoneToDial(*c);
                if (!phone.isEmpty())
                    callIntent(phone);
            }
        } else {
            // Every other client button opens the client's row menu.
            openRowMenu(list, row, button);
        }
        break;
    case SectionList::Attente:
        openRowMenu(list, row, button);
        break;
    case SectionList::ModeleHoraire:
        // These rows' single button starts a deletion with the row's id, or an empty id when the
        // record has none.
        if (const auto *m = m_lists.recordAt<ModeleHoraireInfo>(list, row))
            m_lists.onClickDeleteModeleHoraire(orEmpty(m->idModeleHoraire));
        break;
    case SectionList::Depense:
        if (const auto *d = m_lists.recordAt<DepenseInfo>(list, row))
            m_lists.deleteDepenseConfirm(orEmpty(d->idDepense));
        break;
    case SectionList::Recu:
        if (const auto *r = m_lists.recordAt<CaseHoraire>(list, row))
            m_lists.envoyerRecu(*r);
        break;
    // Buttons on Races and Soins rows do nothing here.
    case SectionList::Races:
    case SectionList::Soins:
        break;
    }
}

void MainSectionsArea::openRowMenu(SectionList list, int row, int button)
{
    SectionListView *view = m_views[std::size_t(list)];
    const QRect at = view->buttonRect(row, button);
    // The button's rectangle is in viewport coordinates and is mapped into this widget, so the
    // anchor lies over the pressed button.
    m_menuAnchor->setGeometry(QRect(view->viewport()->mapTo(this, at.topLeft()), at.size()));
    m_menuAnchor->show();
    if (list == SectionList::Clients) {
        const auto *c = m_lists.recordAt<ClientInfo>(list, row);
        // A row that no longer has a record opens no menu.
        if (!c)
            return;
        // The menu callback holds its own copy of the client rather than the pointer recordAt
        // returned.
        const ClientInfo client = *c;
        ChoiceMenu::open(m_menuAnchor, rowMenuChoices(clientMenuEntries(client), false),
                         [this, client](const QString &value) { m_lists.onClickMenuClient(client, value); });
    } else if (list == SectionList::Attente) {
        const auto *a = m_lists.recordAt<AttenteInfo>(list, row);
        if (!a)
            return;
        const AttenteInfo attente = *a;
        // Waiting-list menus show icons; client menus show labels only.
        ChoiceMenu::open(m_menuAnchor, rowMenuChoices(attenteMenuEntries(attente), true),
                         [this, attente](const QString &value) { m_lists.onClickMenuAttente(attente, value); });
    }
}
