/*
 * Deletes an appointment from the in-memory salon for the list dialogs; addListDialogEndpoints
 * registers it as a handler that holds a pointer to the salon.
 */
#include "demolistdialogs.h"

using namespace Qt::StringLiterals;

namespace {

HttpAnswer deleteCaseHoraire(DemoSalon &salon, const DemoFields &f)
{
    const QString id = field(f, u"idCaseHoraire"_s);
    // Regular cells are searched before boarding stays, and only the first match is removed.
    for (QList<CaseHoraire> *list : {&salon.cells, &salon.pension}) {
        for (qsizetype i = 0; i < list->size(); ++i) {
            if (list->at(i).idCaseHoraire == id) {
                list->removeAt(i);
                return HttpAnswer::text(u"succes"_s);
            }
        }
    }
    return HttpAnswer::text(u"error: rendez-vous introuvable"_s);
}

} // namespace

void addListDialogEndpoints(const std::function<void(const QString &, DemoListDialogHandler)> &add,
                            DemoSalon &salon)
{
    DemoSalon *s = &salon;
    add(u"deleteCaseHoraire.php"_s, [s](const DemoFields &f) { return deleteCaseHoraire(*s, f); });
}
