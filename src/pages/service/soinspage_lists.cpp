#include "pages/service/soinspage.h"

#include "pages/service/soinsrequests.h"
#include "widgets/fields/formfieldwidget.h"

#include <QCheckBox>
#include <QLineEdit>

// Each change of the page's state asks both lists whether a request must go
// out; they answer from what they hold, so a drawing costs no request unless
// the species changed or a list is still empty.
void SoinsPage::checkLists()
{
    if (m_breeds.needsQuery(m_espece->text()))
        fetchDataRaceInfo(m_espece->text());
    if (m_groomers.needsQuery())
        fetchDataToiletteurInfo();
    // Groomers waiting for the service's own, whose load failed: ask again.
    if (m_groomers.hasPending() && !m_soinsInfo && !m_recordLoading)
        fillSoinsInfo();
}

void SoinsPage::fillSoinsInfo()
{
    if (m_idSoins == QLatin1String("0")) {
        m_soinsInfo = emptySoinsInfo();
        publishGroomers();
        return;
    }
    m_recordLoading = true;
    post(kGetSoinsByIdEndpoint, getSoinsByIdFields(m_license, m_idSoins), [this](const WebReply &reply) {
        m_recordLoading = false;
        const auto records = readSoinsReply(reply);
        recordLoadAnswered(reply, records.has_value(), [this] { fillSoinsInfo(); });
        if (!records)
            return;
        if (records->isEmpty()) {
            // No such service: the form stays, and it stands
            // for a new one, no groomer ticked.
            m_soinsInfo = emptySoinsInfo();
        } else {
            m_soinsInfo = records->first();
            fill(soinsFormFromRecord(*m_soinsInfo));
        }
        m_recordArrived = true;
        maybeLoadParents();
        publishGroomers();
        redraw();
    });
}

void SoinsPage::fillListEspeceInfo()
{
    post(kSearchEspeceEndpoint, searchEspeceFields(m_license), [this](const WebReply &reply) {
        const auto especes = readEspeceReply(reply);
        if (!especes)
            return;
        m_especes = *especes;
        m_nomEspeces.clear();
        for (const EspeceInfo &espece : m_especes)
            m_nomEspeces << orEmpty(espece.nomEspece);
        if (m_espece->text().isEmpty() && !m_nomEspeces.isEmpty())
            m_espece->setText(m_nomEspeces.first());
        m_especesArrived = true;
        maybeLoadParents();
        redraw();
    });
}

// The parent choices belong to the species the service has: for an existing
// service that is known once its record is in, so both must have arrived.
void SoinsPage::maybeLoadParents()
{
    if (m_parentsRequested || !m_especesArrived)
        return;
    if (m_idSoins != QLatin1String("0") && !m_recordArrived)
        return;
    m_parentsRequested = true;
    const qsizetype at = m_nomEspeces.indexOf(m_espece->text());
    if (at >= 0)
        fillMultiListSoins(orEmpty(m_especes.at(at).idEspece));
}

void SoinsPage::fillMultiListSoins(const QString &idEspece)
{
    const FormFields fields = getCodeDisplayByIdEspeceFields(m_license, idEspece);
    post(kGetCodeDisplayByIdEspeceEndpoint, fields, [this](const WebReply &reply) {
        const auto services = readSoinsReply(reply);
        if (!services)
            return;
        const ParentChoices choices = parentChoices(*services, m_parents->text());
        m_parentCodes = choices.codes;
        m_parentChosen = choices.chosen;
    });
}

void SoinsPage::fetchDataRaceInfo(const QString &search)
{
    m_breeds.queryPosted(search);
    post(kSearchRaceEndpoint, searchRaceFields(m_license, search), [this, search](const WebReply &reply) {
        // A reply to an earlier species is left out.
        if (m_breeds.replyArrived(search, readSearchRaceReply(reply), m_codeSoinsCheck))
            showBreeds();
    });
}

void SoinsPage::fetchDataToiletteurInfo()
{
    m_groomers.queryPosted();
    post(kGetToiletteursEndpoint, getToiletteursFields(m_license), [this](const WebReply &reply) {
        m_groomers.replyArrived(readToiletteursReply(reply));
        if (!m_groomers.hasPending())
            return;
        if (m_soinsInfo)
            publishGroomers();
        else if (!m_recordLoading)
            fillSoinsInfo();
    });
}

void SoinsPage::publishGroomers()
{
    if (!m_soinsInfo || !m_groomers.hasPending())
        return;
    m_groomers.publish(orEmpty(m_soinsInfo->toiletteurs));
    showGroomers();
}
