/*
 * Builds and redraws the calendar area. An orange band lists the appointments that could not be
 * placed, above a stack of three pages: a single calendar, one column per groomer under "Tous", or
 * the boarding timeline. Every calendar's taps and long presses first record the pressed groomer
 * through pressCell and then re-emit with that groomer's id, so listeners find the model already
 * updated. redraw chooses the page, hands the model's one controller to the calendar shown, and
 * passes list changes to the data sources through takeChange.
 */
#include "mainscreen/calendar/calendararea.h"

#include "mainscreen/calendar/calendarmodel.h"
#include "mainscreen/session/displaystate.h"
#include "mainscreen/session/groomerstate.h"
#include "mainscreen/session/navigationstate.h"

#include "mainscreen/appointmentdrawing.h"
#include "model/calendarCaseHoraireDataSource.h"
#include "platform/calendar/calendarwidget.h"
#include "util/backgroundwork.h"
#include "util/langue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The calendar and its scroll bars by name on the accessibility bus: "Tous"
// shows one table per groomer.
void nameCalendar(CalendarWidget *calendar, const QString &name)
{
    // Skipping an unchanged name keeps redraw from announcing the same name again each time it
    // runs.
    if (calendar->accessibleName() == name)
        return;
    calendar->setAccessibleName(name);
    // Only the calendar's own scroll bars are renamed, not those of widgets nested inside it.
    const auto bars = calendar->findChildren<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly);
    for (QScrollBar *bar : bars)
        bar->setAccessibleName(name + (bar->orientation() == Qt::Vertical ? QStringLiteral(", défilement vertical")
                                                                          : QStringLiteral(", défilement horizontal")));
}


// The enum values are the stack's indexes. build inserts each page at its value, and textFonts
// switches on currentIndex.
enum CalendarPage { SinglePage, GroomersPage, BoardingPage };

const QString kLeftOutTitle = QStringLiteral("Rendez-vous non affichés");

// The entry style with only the size varying. appointmentBuilder draws with it, and textFonts
// lists it.
QFont entryFont(double size)
{
    return CalendarTextStyle{Qt::white, size, 400, false, 0, false}.font();
}

// Tells `source` how `list` changed since `seen` (which shares its data, so
// any change to the list detaches it), which it then becomes. A list that
// only grew at its end (a pass appended) asks the view to read the new
// entries alone; one of the same length with some entries replaced, those
// alone.
void takeChange(const QList<CalendarCaseHorairePtr> &list, QList<CalendarCaseHorairePtr> &seen,
                CalendarDataSource *source)
{
    // The same shared data and size means nothing changed since the last take, so there is nothing
    // to notify.
    if (list.constData() == seen.constData() && list.size() == seen.size())
        return;
    QList<qsizetype> replaced;
    // The replaced entries are only looked for when the sizes match. For example, seen [a,b,c] and
    // list [a,x,c] give {1}, which leads to notifyEntriesChanged([1]).
    if (!seen.isEmpty() && list.size() == seen.size()) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i) != seen.at(i))
                replaced.append(i);
        }
    }
    // For example, seen [a,b] and list [a,b,c,d] grew, so notifyAppended(2) follows. A list that
    // shrank, or that grew and also changed an earlier entry, falls through to notifyChanged, and
    // so does the first take after an empty seen.
    const bool grew = !seen.isEmpty() && list.size() > seen.size()
        && std::equal(seen.cbegin(), seen.cend(), list.cbegin());
    // first is read before the exchange, because after it seen has the new size.
    const qsizetype first = seen.size();
    // Often the last hold on the entries replaced (a year of them).
    releaseInBackground(std::exchange(seen, list));
    // grew is tested first, but the two cases never both hold: replaced is only filled when the
    // sizes are equal, and grew needs a larger list.
    if (grew)
        source->notifyAppended(first);
    else if (!replaced.isEmpty())
        source->notifyEntriesChanged(replaced);
    else
        source->notifyChanged();
}

} // namespace

CalendarArea::CalendarArea(QWidget *host, CalendarModel &model, const GroomerState &groomers,
                           const NavigationState &navigation, const DisplayState &display, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_groomers(groomers)
    , m_navigation(navigation)
    , m_display(display)
{
    // The area is built at once, so every widget exists when the constructor returns.
    build(host);
}

CalendarArea::~CalendarArea() = default;

void CalendarArea::build(QWidget *host)
{
    // The stack and its three pages are built here; only the groomer columns are added later, by
    // redraw.
    m_calendarStack = new QStackedWidget;
    m_calendarStack->setObjectName(QStringLiteral("calendarStack"));
    auto *areaLayout = new QVBoxLayout(host);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(0);
    // Stays until a load places them: a cell left out is no free time.
    m_leftOutBand = new QLabel;
    m_leftOutBand->setObjectName(QStringLiteral("leftOutBand"));
    m_leftOutBand->setAccessibleName(kLeftOutTitle);
    m_leftOutBand->setTextFormat(Qt::PlainText);
    m_leftOutBand->setWordWrap(true);
    m_leftOutBand->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_leftOutBand->setStyleSheet(
        QStringLiteral("QLabel { background: #FFF3E0; color: #BF360C; padding: 4px 8px; }"));
    // The band stays hidden until redrawLeftOut finds lines to show.
    m_leftOutBand->hide();
    areaLayout->addWidget(m_leftOutBand);
    areaLayout->addWidget(m_calendarStack, 1);

    m_singleCalendar = new CalendarWidget;
    m_singleCalendar->setObjectName(QStringLiteral("singleCalendar"));
    nameCalendar(m_singleCalendar, QStringLiteral("Calendrier"));
    // This is the starting owner of the controller. redraw moves it between this calendar and the
    // boarding timeline.
    m_singleCalendar->setController(m_model.state().calendarController);
    // The model's list, read in place: it lives as long as the model.
    m_singleSource = new CalendarCaseHoraireDataSource(m_model.state().listCalendarCaseHoraire, {}, this);
    m_singleSource->setStatuses(&m_model.statuses());
    m_singleCalendar->setDataSource(m_singleSource);
    // m_singleSeen shares the model list's data. The redraw at the end of build therefore finds no
    // change and sends no notification.
    m_singleSeen = m_model.state().listCalendarCaseHoraire;
    m_singleCalendar->setEntryBuilder(
        [this](QPainter &p, const QRectF &r, const CalendarEntryPtr &e) { appointmentBuilder(p, r, e); });
    // Under "Tous" the single calendar stands for the first groomer.
    const auto singleGroomer = [this] {
        // Under "Tous" with no groomer listed, the single calendar falls back to
        // idToiletteurSelected.
        return m_groomers.nomToiletteurSelected == Langue::tous() && !m_groomers.listIdToiletteur.isEmpty()
                   ? m_groomers.listIdToiletteur.first()
                   : m_groomers.idToiletteurSelected;
    };
    connect(m_singleCalendar, &CalendarWidget::tapped, this, [this, singleGroomer](const CalendarTapDetails &d) {
        // The cell is recorded before the signal. Handlers then read the groomer id from the
        // model's idToiletteurCellule, not from the lambda.
        m_model.pressCell(singleGroomer());
        emit tapped(d, m_model.state().idToiletteurCellule);
    });
    connect(m_singleCalendar, &CalendarWidget::longPressed, this,
            [this, singleGroomer](const CalendarTapDetails &d) {
                m_model.pressCell(singleGroomer());
                emit longPressed(d, m_model.state().idToiletteurCellule);
            });
    connect(m_singleCalendar, &CalendarWidget::viewChanged, this,
            [this](const CalendarViewChangedDetails &d) {
                // The shared controller is passed along so the model knows which calendar's view
                // moved.
                m_model.onCalendarDateChanged(d, m_model.state().calendarController);
            });
    connect(m_singleCalendar, &CalendarWidget::resizeEnded, this, &CalendarArea::onResizeEnd);
    connect(m_singleCalendar, &CalendarWidget::pointerDown, this,
            [this](const QPoint &at) { m_model.pressAt(at); });
    m_calendarStack->insertWidget(SinglePage, m_singleCalendar);

    m_groomerRow = new QWidget;
    m_groomerRow->setObjectName(QStringLiteral("groomerCalendars"));
    m_groomerRowLayout = new QHBoxLayout(m_groomerRow);
    m_groomerRowLayout->setContentsMargins(0, 0, 0, 0);
    m_groomerRowLayout->setSpacing(1);
    m_calendarStack->insertWidget(GroomersPage, m_groomerRow);

    // The boarding page is built now with the current pension source. Later sources reach the same
    // calendar through pensionDataSourceChanged. This also creates m_pensionCalendar, which redraw
    // uses without checking, so it must come before the redraw call.
    m_calendarStack->insertWidget(BoardingPage, _getShiftScheduler(m_model.state().pensionDataSource));
    connect(&m_model, &CalendarModel::pensionDataSourceChanged, this,
            [this](CalendarCaseHoraireDataSource *source) { m_pensionCalendar->setDataSource(source); });
    redraw();
}

QWidget *CalendarArea::getGroomerCalendar(int i)
{
    // Each column keeps its name label, calendar, data source, the list the source reads, and a
    // shared copy of that list for takeChange.
    GroomerColumn c;
    c.column = new QWidget;
    c.column->setObjectName(QStringLiteral("groomerColumn%1").arg(i));
    auto *layout = new QVBoxLayout(c.column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    c.name = new QLabel;
    c.name->setObjectName(QStringLiteral("groomerName"));
    // A name from the service is text, never markup.
    c.name->setTextFormat(Qt::PlainText);
    c.name->setAlignment(Qt::AlignCenter);
    c.name->setAutoFillBackground(true);
    c.name->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(c.name);
    c.calendar = new CalendarWidget;
    c.calendar->setObjectName(QStringLiteral("groomerCalendar%1").arg(i));
    // redraw passes i equal to the current number of columns and only while that is below the
    // controller count, so value(i) finds a controller.
    c.calendar->setController(m_model.state().listCalendarController.value(i));
    // The columns' hours line up whatever each one's all-day panel holds.
    if (!m_groomerScale)
        m_groomerScale = new CalendarScaleGroup(this);
    c.calendar->setScaleGroup(m_groomerScale);
    // m_covering holds the last list given to setCoveringWidgets, so a column created afterwards
    // gets it too.
    c.calendar->setCoveringWidgets(m_covering);
    c.calendar->setEntryBuilder(
        [this](QPainter &p, const QRectF &r, const CalendarEntryPtr &e) { appointmentBuilder(p, r, e); });
    layout->addWidget(c.calendar, 1);

    connect(c.calendar, &CalendarWidget::tapped, this, [this, i](const CalendarTapDetails &d) {
        // The id is read by index at tap time, so the column follows whichever groomer now sits at
        // its index. Past the end of the list, the id is empty.
        const QString id = m_groomers.listIdToiletteur.value(i);
        m_model.pressCell(id);
        emit tapped(d, id);
    });
    connect(c.calendar, &CalendarWidget::longPressed, this, [this, i](const CalendarTapDetails &d) {
        const QString id = m_groomers.listIdToiletteur.value(i);
        m_model.pressCell(id);
        emit longPressed(d, id);
    });
    connect(c.calendar, &CalendarWidget::viewChanged, this, [this, i](const CalendarViewChangedDetails &d) {
        m_model.onCalendarDateChanged(d, m_model.state().listCalendarController.value(i));
    });
    connect(c.calendar, &CalendarWidget::pointerDown, this, [this](const QPoint &at) { m_model.pressAt(at); });
    m_groomerColumns.append(c);
    return c.column;
}

QWidget *CalendarArea::_getShiftScheduler(CalendarCaseHoraireDataSource *source)
{
    // The widget and its connections are made once. Later calls only swap the source and refresh
    // the settings.
    if (!m_shiftScheduler) {
        m_shiftScheduler = new QWidget;
        m_shiftScheduler->setObjectName(QStringLiteral("shiftScheduler"));
        auto *layout = new QVBoxLayout(m_shiftScheduler);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pensionCalendar = new CalendarWidget;
        m_pensionCalendar->setObjectName(QStringLiteral("pensionCalendar"));
        nameCalendar(m_pensionCalendar, QStringLiteral("Pensions"));
        m_pensionCalendar->setView(CalendarView::TimelineDay);
        m_pensionCalendar->setEntryBuilder(
            [this](QPainter &p, const QRectF &r, const CalendarEntryPtr &e) { appointmentBuilder(p, r, e); });
        layout->addWidget(m_pensionCalendar);
        // Only a press on a row reaches the handlers, with that row's groomer.
        connect(m_pensionCalendar, &CalendarWidget::tapped, this, [this](const CalendarTapDetails &d) {
            // A press outside any row has no resource and is ignored entirely, including
            // pressCell.
            if (!d.resource)
                return;
            m_model.pressCell(d.resource->id);
            emit tapped(d, d.resource->id);
        });
        connect(m_pensionCalendar, &CalendarWidget::longPressed, this, [this](const CalendarTapDetails &d) {
            if (!d.resource)
                return;
            m_model.pressCell(d.resource->id);
            emit longPressed(d, d.resource->id);
        });
        // This view change goes straight to the model's pension handler, which takes no controller
        // argument.
        connect(m_pensionCalendar, &CalendarWidget::viewChanged, &m_model,
                &CalendarModel::onPensionDateChanged);
        connect(m_pensionCalendar, &CalendarWidget::pointerDown, this,
                [this](const QPoint &at) { m_model.pressAt(at); });
    }
    m_pensionCalendar->setDataSource(source);
    // The settings are rebuilt from the current form parameters on every call, including each
    // redraw on the boarding page.
    m_pensionCalendar->setSettings(boardingTimelineSettings(m_model.calendarFormParams()));
    return m_shiftScheduler;
}

QList<CalendarWidget *> CalendarArea::groomerCalendars() const
{
    QList<CalendarWidget *> calendars;
    for (const GroomerColumn &c : m_groomerColumns)
        calendars.append(c.calendar);
    return calendars;
}

void CalendarArea::setCoveringWidgets(const QList<QWidget *> &widgets)
{
    // The list is stored for the columns that getGroomerCalendar creates later.
    m_covering = widgets;
    m_singleCalendar->setCoveringWidgets(widgets);
    for (const GroomerColumn &c : std::as_const(m_groomerColumns))
        c.calendar->setCoveringWidgets(widgets);
    if (m_pensionCalendar)
        m_pensionCalendar->setCoveringWidgets(widgets);
}

void CalendarArea::redrawLeftOut()
{
    // An empty list gives empty text, which hides the band below.
    const QString lines = m_model.state().listCaseNonAffichee.join(u'\n');
    m_leftOutBand->setText(lines);
    // A name hides the text from screen readers: the lines follow the title.
    // Set only when it changes: each setting tells a reader of a new name.
    const QString name = lines.isEmpty() ? kLeftOutTitle : kLeftOutTitle + u'\n' + lines;
    if (m_leftOutBand->accessibleName() != name)
        m_leftOutBand->setAccessibleName(name);
    m_leftOutBand->setVisible(!lines.isEmpty());
}

void CalendarArea::redraw()
{
    // A redraw that comes before build has made the stack does nothing.
    if (!m_calendarStack)
        return;
    const CalendarState &cal = m_model.state();
    const CalendarFormParams params = m_model.calendarFormParams();
    const bool tous = m_groomers.nomToiletteurSelected == Langue::tous();

    // One controller drives the calendar in front: the one not shown keeps
    // its own, so the timeline's view never reaches the day calendar.
    if (m_navigation.bottomIndex == 4) {
        m_singleCalendar->setController(nullptr);
        m_pensionCalendar->setController(cal.calendarController);
        cal.calendarController->setView(CalendarView::TimelineDay);
        _getShiftScheduler(cal.pensionDataSource);
        m_calendarStack->setCurrentIndex(BoardingPage);
        return;
    }
    m_pensionCalendar->setController(nullptr);
    m_singleCalendar->setController(cal.calendarController);

    if (tous) {
        // Columns are only ever added, one per controller, never removed. A column whose index
        // lies past the groomer lists gets an empty name and a null source.
        while (m_groomerColumns.size() < cal.listCalendarController.size())
            m_groomerRowLayout->addWidget(getGroomerCalendar(int(m_groomerColumns.size())), 1);
        const CalendarSettings settings = groomerCalendarSettings(params);
        // The name style is computed once per redraw and shared by every column.
        const CalendarTextStyle nameStyle = groomerNameStyle(m_display.calendarFontSize);
        const QFont nameFont = nameStyle.font();
        for (int i = 0; i < m_groomerColumns.size(); ++i) {
            GroomerColumn &c = m_groomerColumns[i];
            const QString nom = m_groomers.listNomToiletteur.value(i);
            c.name->setText(nom);
            nameCalendar(c.calendar, QStringLiteral("Calendrier de ") + nom);
            c.name->setFont(nameFont);
            // The palette, not a style sheet: a sheet is parsed and the label
            // polished again at every redraw.
            QPalette palette = c.name->palette();
            palette.setColor(QPalette::WindowText, nameStyle.color);
            palette.setColor(QPalette::Window, Qt::white);
            c.name->setPalette(palette);
            c.calendar->setController(cal.listCalendarController.value(i));
            c.calendar->setView(m_navigation.calendarView);
            c.calendar->setSettings(settings);
            // The source reads the column's list in place. A replaced outer
            // list moves the column lists: a new source then. A changed list
            // is read again, one that grew at its end for its new entries
            // alone, an unchanged one not at all (a re-read costs a pass over
            // every entry, a repaint only the visible ones).
            const auto &columns = cal.listCalendarCaseHoraireToiletteur;
            // A column beyond the outer list gets a null list and so a null source.
            const QList<CalendarCaseHorairePtr> *list = i < columns.size() ? &columns[i] : nullptr;
            if (list != c.list) {
                auto *source = list ? new CalendarCaseHoraireDataSource(*list, {}, this) : nullptr;
                if (source)
                    source->setStatuses(&m_model.statuses());
                c.calendar->setDataSource(source);
                // The old source is deleted only after the calendar holds the new one, so the
                // calendar never points at a deleted source.
                delete c.source;
                c.source = source;
                c.list = list;
                // The copy shares the list's data, so the next redraw with an unchanged list
                // returns at takeChange's first check.
                c.seen = list ? *list : QList<CalendarCaseHorairePtr>();
            } else if (list) {
                // Reached only when the column still reads the same list in place, so c.source
                // already reads *list.
                takeChange(*list, c.seen, c.source);
            }
            // A hidden column keeps its source and controller, and they are up to date when it
            // shows again.
            c.column->setVisible(m_groomers.setToiletteurAffiche.contains(nom));
        }
        m_calendarStack->setCurrentIndex(GroomersPage);
    } else {
        m_singleCalendar->setView(m_navigation.calendarView);
        m_singleCalendar->setSettings(singleCalendarSettings(params));
        // The single source always reads the model's list in place, so only its changes are passed
        // on.
        takeChange(cal.listCalendarCaseHoraire, m_singleSeen, m_singleSource);
        m_calendarStack->setCurrentIndex(SinglePage);
    }
}

void CalendarArea::onResizeEnd(const CalendarResizeEndDetails &)
{
}

QList<QFont> CalendarArea::textFonts() const
{
    QList<QFont> fonts;
    // The fonts come from the page currently shown.
    switch (m_calendarStack->currentIndex()) {
    case SinglePage:
        fonts = m_singleCalendar->textFonts();
        break;
    case GroomersPage:
        // The columns share their settings.
        if (!m_groomerColumns.isEmpty())
            fonts = m_groomerColumns.first().calendar->textFonts();
        break;
    case BoardingPage:
        if (m_pensionCalendar)
            fonts = m_pensionCalendar->textFonts();
        // The boarding page's list ends here, without the entry font that the other two pages
        // append.
        return fonts;
    }
    // The entry font, at the size appointment drawing uses for the display's font size.
    fonts.append(entryFont(appointmentFontSize(m_display.calendarFontSize)));
    return fonts;
}

void CalendarArea::appointmentBuilder(QPainter &painter, const QRectF &rect,
                                      const CalendarEntryPtr &entry)
{
    // An entry that is not a CalendarCaseHoraire draws nothing, not even its fill.
    const auto *e = dynamic_cast<const CalendarCaseHoraire *>(entry.get());
    if (!e)
        return;
    const AppointmentDrawing d = appointmentDrawing(*e, m_display.calendarFontSize);
    painter.fillRect(rect, d.fill);
    const double w = d.borderWidth;
    // A transparent border colour skips the border. The stroke is inset by half its width so it
    // stays inside rect: with w = 2 it covers the rect's outer 2 pixels.
    if (d.borderColor.alpha() > 0) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(d.borderColor, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }
    // The text area lies inside the border. For example, a 100×40 rect with w = 2 leaves 96×36,
    // and anything under 1 pixel on a side gets no text.
    const QRectF inside = rect.adjusted(w, w, -w, -w);
    if (d.text.isEmpty() || inside.width() < 1 || inside.height() < 1)
        return;
    // Every entry of a paint shares one font.
    if (m_entryFontSize != d.fontSize) {
        m_entryFont = entryFont(d.fontSize);
        m_entryFontSize = d.fontSize;
    }
    painter.setFont(m_entryFont);
    painter.setPen(d.textColor);
    // Too narrow for a word of its text: its start time, not "…" alone.
    m_entryTexts.draw(painter, inside, d.text, e->isAllDay ? QString() : e->from.toString(u"HH:mm"));
}
