/*
 * Keeps the application's single session; the groomer-list getters read through pointers the main
 * screen sets, and answer a shared empty list while a pointer is unset.
 */
#include "app/session.h"

namespace {

// A static empty list lets the getters return a reference that outlives the call even when the
// pointer is null.
const QStringList &orNone(const QStringList *list)
{
    static const QStringList none;
    return list ? *list : none;
}

} // namespace

const QStringList &Session::listNomToiletteurGlobale() const { return orNone(m_groomers.noms); }
const QStringList &Session::listIdToiletteurGlobale() const { return orNone(m_groomers.ids); }
const QStringList &Session::listNomToiletteurPensionGlobale() const { return orNone(m_groomers.nomsPension); }
const QStringList &Session::listIdToiletteurPensionGlobale() const { return orNone(m_groomers.idsPension); }

void Session::setGroomerLists(const GroomerLists &lists)
{
    m_groomers = lists;
}

void Session::forgetGroomerLists(const QStringList *noms)
{
    if (m_groomers.noms == noms)
        m_groomers = {};
}

void Session::clear()
{
    licenseGlobale.clear();
    m_groomers = {};
    listAnnulationPension.clear();
}

Session &session()
{
    static Session current;
    return current;
}
