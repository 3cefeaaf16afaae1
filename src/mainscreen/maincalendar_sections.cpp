// The main screen's section lists in its layout: the place of the lists'
// body and its redraw. The lists and what their rows start are SectionLists'.

#include "mainscreen/maincalendar.h"

#include "mainscreen/sections/mainsectionsarea.h"

#include <QVBoxLayout>

void MainCalendar::buildSections()
{
    // The lists wait in an empty place until a list section first shows:
    // the screen opens on the calendar.
    m_sectionsHost = new QWidget;
    m_sectionsHost->setObjectName(QStringLiteral("sectionsHost"));
    auto *layout = new QVBoxLayout(m_sectionsHost);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

MainSectionsArea *MainCalendar::sectionsArea()
{
    if (!m_sectionsArea) {
        m_sectionsArea = new MainSectionsArea(m_sections);
        m_sectionsHost->layout()->addWidget(m_sectionsArea);
        m_sectionsArea->refresh();
    }
    return m_sectionsArea;
}

void MainCalendar::redrawSections()
{
    const std::optional<SectionList> list = m_sections.redrawn();
    if (list)
        sectionsArea();
    if (m_sectionsArea)
        m_sectionsArea->refresh();
    if (list)
        m_sections.fetchSoon();
}
