/*
 * Keeps the demo salon's expenses in its own list and answers the expense page from that list. A
 * lookup by id answers a list of zero or one expense. The categories come straight from the salon.
 * A save either rewrites the matching expense or appends a new one, then fills every field from
 * the request.
 */
#include "demoexpense.h"

#include "demoreplies.h"


namespace {

// Linear search by id. It returns a pointer into salon.depenses, which stays valid only until that
// list next changes.
DepenseInfo *findDepense(DemoSalon &salon, const QString &idDepense)
{
    for (DepenseInfo &d : salon.depenses) {
        if (orEmpty(d.idDepense) == idDepense)
            return &d;
    }
    return nullptr;
}

HttpAnswer updateDepense(DemoSalon &salon, const DemoFields &f)
{
    QString id = field(f, QStringLiteral("idDepense"));
    // Id "0" always means a new expense and skips the search. Any other id that isn't found is
    // appended under that same id, so saving an unknown id creates it instead of failing.
    DepenseInfo *depense = id == QLatin1String("0") ? nullptr : findDepense(salon, id);
    if (!depense) {
        DepenseInfo added;
        added.idDepense = id == QLatin1String("0") ? salon.newId() : id;
        salon.depenses.append(added);
        // Points at the copy inside the list, not at `added`, so the writes below land in the
        // salon.
        depense = &salon.depenses.last();
    }
    // Every field is overwritten, so a field absent from the request takes whatever field() gives
    // for it, not its old value.
    depense->retourDomicile = field(f, QStringLiteral("retourDom"));
    depense->descDepense = field(f, QStringLiteral("descDepense"));
    depense->idCatDepense = field(f, QStringLiteral("idCatDepense"));
    depense->dateDepense = field(f, QStringLiteral("dateDepense"));
    depense->montantDepense = field(f, QStringLiteral("montantDepense"));
    depense->montantTotal = field(f, QStringLiteral("montantTotalDepense"));
    depense->montantTps = field(f, QStringLiteral("tpsDepense"));
    depense->montantTvq = field(f, QStringLiteral("tvqDepense"));
    depense->adresseDep = field(f, QStringLiteral("adresseDep"));
    depense->adresseDest = field(f, QStringLiteral("adresseDest"));
    depense->refNum = field(f, QStringLiteral("refNum"));
    depense->km = field(f, QStringLiteral("km"));
    depense->image1 = field(f, QStringLiteral("image1"));
    depense->image2 = field(f, QStringLiteral("image2"));
    // The reply is always "succes"; nothing in the save can fail.
    return HttpAnswer::text(QStringLiteral("succes"));
}

} // namespace

void addExpenseEndpoints(const DemoAdd &add, DemoSalon &salon)
{
    // The handlers keep this pointer, so the salon must outlive the registered endpoints.
    DemoSalon *s = &salon;
    add(QStringLiteral("getDepenseById_V1.php"), [s](const DemoFields &f) {
        QList<DepenseInfo> found;
        // An unknown id answers an empty list, not an error.
        if (const DepenseInfo *d = findDepense(*s, field(f, QStringLiteral("idDepense"))))
            found.append(*d);
        return jsonList(found);
    });
    add(QStringLiteral("getCatDepense.php"), [s](const DemoFields &) { return jsonList(s->catDepenses); });
    add(QStringLiteral("updateDepense_V1.php"), [s](const DemoFields &f) { return updateDepense(*s, f); });
}
