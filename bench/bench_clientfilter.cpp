// The appointment editor's client search over 5,000 clients, typed one
// letter at a time: the filter's median time per keystroke beside a plain
// scan of the same texts already folded, in the same run.
#include "benchtiming.h"

#include "pages/appointment/casehoraireclientrules.h"
#include "util/textfold.h"

#include <QCoreApplication>
#include <QTextStream>

#include <array>
#include <cstdio>

namespace {

// Builds the clients from ten first names and twelve last names. The client number appended to
// nomClient makes every last name distinct. For example, i=119 gives prenoms[119 % 10] = Frédéric
// and noms[(119 / 10) % 12] = Bélanger, so "Bélanger119" shows that the typed name has real
// matches.
QList<ClientInfo> clients(int count)
{
    const QStringList prenoms{u"Ève"_qs, u"Jean"_qs, u"Noémie"_qs, u"Louis"_qs, u"Sophie"_qs, u"Hugo"_qs,
                              u"Camille"_qs, u"Marc"_qs, u"Julie"_qs, u"Frédéric"_qs};
    const QStringList noms{u"Tremblay"_qs, u"Gagnon"_qs, u"Roy"_qs, u"Côté"_qs, u"Bouchard"_qs, u"Gauthier"_qs,
                           u"Morin"_qs, u"Lavoie"_qs, u"Fortin"_qs, u"Gagné"_qs, u"Pelletier"_qs, u"Bélanger"_qs};
    QList<ClientInfo> list;
    for (int i = 0; i < count; ++i) {
        ClientInfo c = ClientInfo::empty();
        c.idClient = QString::number(1000 + i);
        c.prenomClient = prenoms.at(i % prenoms.size());
        c.nomClient = noms.at((i / prenoms.size()) % noms.size()) + QString::number(i);
        c.animaux = u"Rex, Pistache"_qs;
        c.note = u"Préfère les matins"_qs;
        // The number is zero-padded to four digits. i=7 gives "4505550007". The cell number uses
        // (i*7) % 10000, so i=1500 gives 500 and "5145550500".
        c.telMaison = QStringLiteral("450555%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
        c.telCell = QStringLiteral("514555%1").arg((i * 7) % 10000, 4, 10, QLatin1Char('0'));
        list.append(c);
    }
    return list;
}

// Runs removeAccent and then lowercases. The plain scan applies this to both the stored texts and
// the typed prefix.
QString folded(const QString &text)
{
    return removeAccent(text).toLower();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QList<ClientInfo> list = clients(5000);
    // The index is built once, outside any timing, so each keystroke measures only matches().
    const ClientSearchIndex index(list);
    // The plain scan: the same seven texts per client, folded beforehand.
    std::vector<std::array<QString, 7>> texts;
    // The fifth text joins first and last name with a space, so a prefix such as "frédéric b" can
    // still match in the plain scan.
    for (const ClientInfo &c : list) {
        texts.push_back({folded(orEmpty(c.prenomClient)), folded(orEmpty(c.nomClient)), folded(orEmpty(c.animaux)),
                         folded(orEmpty(c.note)), folded(orEmpty(c.prenomClient) + u' ' + orEmpty(c.nomClient)),
                         folded(orEmpty(c.telMaison)), folded(orEmpty(c.telCell))});
    }
    // Seventeen characters, so the loop below times seventeen growing prefixes.
    const QString typed = u"frédéric bélanger"_qs;
    const int runs = 31;
    QTextStream out(stdout);
    double filterTotal = 0;
    double plainTotal = 0;
    double worstFilter = 0;
    for (int n = 1; n <= typed.size(); ++n) {
        const QString text = typed.left(n);
        const double filter = medianMs(runs, [&] { return index.matches(text, false, true); });
        const double plain = medianMs(runs, [&] {
            // Folding the typed text happens inside the timed work, once per run.
            const QString wanted = folded(text);
            QList<qsizetype> found;
            for (size_t i = 0; i < texts.size(); ++i) {
                for (const QString &t : texts[i]) {
                    if (t.contains(wanted)) {
                        found.append(qsizetype(i));
                        // Stops at the first matching text, so each client is added at most once.
                        break;
                    }
                }
            }
            return found;
        });
        // Padding to 18 columns lines up the timings, since the longest prefix has 17 characters.
        out << QStringLiteral("%1  filter %2 ms  plain scan %3 ms\n")
                   .arg(text.leftJustified(18), 0)
                   .arg(filter, 0, 'f', 3)
                   .arg(plain, 0, 'f', 3);
        filterTotal += filter;
        plainTotal += plain;
        worstFilter = std::max(worstFilter, filter);
    }
    // Over the whole name, so that one keystroke disturbed by other work
    // does not decide.
    const double ratio = filterTotal / std::max(plainTotal, 1e-6);
    out << QStringLiteral("slowest keystroke: filter %1 ms; whole name: %2 x the plain scan "
                          "(goal: at most 2 x, each keystroke under 8.3 ms)\n")
               .arg(worstFilter, 0, 'f', 3)
               .arg(ratio, 0, 'f', 2);
    out.flush();
    // Exits with 2 when the whole-name ratio exceeds 2 or any keystroke exceeds 1000/60/2, about
    // 8.33 ms. Otherwise it exits with 0. For example, totals of 6 ms against 2.5 ms give a ratio
    // of 2.4 and an exit of 2.
    return ratio > 2 || worstFilter > 1000.0 / 60 / 2 ? 2 : 0;
}
