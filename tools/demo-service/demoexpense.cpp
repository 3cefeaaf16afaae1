#include "demoexpense.h"

#include "demoreplies.h"

#include "model/catDepenseInfo.h"

#include <algorithm>

namespace {

DepenseInfo *findDepense(DemoSections &sections, const QString &idDepense)
{
    for (DepenseInfo &d : sections.depenses) {
        if (orEmpty(d.idDepense) == idDepense)
            return &d;
    }
    return nullptr;
}

QString nextDepenseId(const DemoSections &sections)
{
    int last = 0;
    for (const DepenseInfo &d : sections.depenses)
        last = std::max(last, orEmpty(d.idDepense).toInt());
    return QString::number(last + 1);
}

HttpAnswer updateDepense(DemoSections &sections, const DemoFields &f)
{
    QString id = field(f, QStringLiteral("idDepense"));
    DepenseInfo *depense = id == QLatin1String("0") ? nullptr : findDepense(sections, id);
    if (!depense) {
        DepenseInfo added;
        added.idDepense = id == QLatin1String("0") ? nextDepenseId(sections) : id;
        sections.depenses.append(added);
        depense = &sections.depenses.last();
    }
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
    return HttpAnswer::text(QStringLiteral("succes"));
}

} // namespace

QList<CatDepenseInfo> demoCatDepenses()
{
    const auto cat = [](const QString &id, const QString &desc, const QString &compte) {
        CatDepenseInfo c;
        c.idCatDepense = id;
        c.descCatDepense = desc;
        c.compteComptable = compte;
        return c;
    };
    return {cat(QStringLiteral("1"), QStringLiteral("Fournitures"), QStringLiteral("5100")),
            cat(QStringLiteral("2"), QStringLiteral("Déplacements"), QStringLiteral("5200")),
            cat(QStringLiteral("3"), QStringLiteral("Équipement"), QStringLiteral("5300"))};
}

QList<QPair<QString, DemoService::Handler>> demoExpenseEndpoints(DemoSections &sections)
{
    DemoSections *sec = &sections;
    return {
        {QStringLiteral("getDepenseById_V1.php"),
         [sec](const DemoService::Fields &f) {
             QList<DepenseInfo> found;
             if (const DepenseInfo *d = findDepense(*sec, field(f, QStringLiteral("idDepense"))))
                 found.append(*d);
             return jsonList(found);
         }},
        {QStringLiteral("getCatDepense.php"), [](const DemoService::Fields &) { return jsonList(demoCatDepenses()); }},
        {QStringLiteral("updateDepense_V1.php"),
         [sec](const DemoService::Fields &f) { return updateDepense(*sec, f); }},
    };
}
