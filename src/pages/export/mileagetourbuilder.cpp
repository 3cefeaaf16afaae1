/*
 * Plans and measures a mileage tour from appointments. buildMileageTour turns the appointments, in
 * their order, into legs, each with an origin, a destination and the record its CSV line reports.
 * measureMileageTour then asks for one leg's distance at a time, each answer starting the next
 * request, while a shared TourRun collects results, per-leg flags and address errors. After the
 * last leg, finish reports either the distances or the error text; a NoDistance answer stops the
 * run at once. mileageTourCsv writes the measured legs as semicolon-separated lines with a
 * kilometre total.
 */
#include "pages/export/mileagetourbuilder.h"

#include "pages/export/exportcsvbuilder.h"
#include "platform/uicallback.h"
#include "util/numbers.h"

#include <memory>

// Example: two appointments A and B on one day, then C on the next, give home→A, A→B, B→home
// (Retour), home→C, C→home. A day change closes the previous day before the new day starts from
// home.
MileageTour buildMileageTour(const QList<CaseHoraire> &appointments, const QString &home)
{
    MileageTour tour;
    const auto addLeg = [&tour](const CaseHoraire &line, const QString &from, const QString &to) {
        tour.lines.append(line);
        tour.origins.append(from);
        tour.destinations.append(to);
    };
    for (qsizetype i = 0; i < appointments.size(); ++i) {
        const CaseHoraire &rdv = appointments.at(i);
        const QString address = orEmpty(rdv.adresseDep);
        QString origin = home;
        if (i > 0) {
            const CaseHoraire &previous = appointments.at(i - 1);
            if (rdv.dateJour == previous.dateJour) {
                origin = orEmpty(previous.adresseDep);
            } else {
                // The day that ends goes home with this appointment's groomer.
                addLeg(retourLine(rdv, previous.dateJour), orEmpty(previous.adresseDep), home);
            }
        }
        addLeg(rdv, origin, address);
        if (i == appointments.size() - 1)
            addLeg(retourLine(rdv, rdv.dateJour), address, home);
    }
    return tour;
}

CaseHoraire retourLine(const CaseHoraire &groomer, const OptionalText &dateJour)
{
    CaseHoraire line = emptyRecord<CaseHoraire>();
    line.prenomClient = QStringLiteral("Retour");
    line.prenomToiletteur = groomer.prenomToiletteur;
    line.nomToiletteur = groomer.nomToiletteur;
    line.dateJour = dateJour;
    return line;
}

void TourErrorText::add(const QString &line)
{
    // Removing before appending keeps each line only once, placed where it was last added.
    m_lines.removeAll(line);
    m_lines.append(line);
}

QString TourErrorText::text() const
{
    // Each line carries its own leading newline, so the lines are joined with nothing between
    // them.
    return m_lines.join(QString());
}

QString homeAddressErrorLine()
{
    return QStringLiteral("\nVotre adresse initiale dans les paramètres");
}

QString tourLineError(const CaseHoraire &line)
{
    return u'\n' + orEmpty(line.prenomClient) + u' ' + orEmpty(line.nomClient);
}

void addLegErrors(TourErrorText &errors, const DistanceOutcome &outcome, const CaseHoraire &line, int legIndex)
{
    using Kind = DistanceOutcome::Kind;
    // Only NotFound and InvalidRequest outcomes name anything; any other outcome adds no line.
    if (outcome.kind != Kind::NotFound && outcome.kind != Kind::InvalidRequest)
        return;
    if (!outcome.originMissing && !outcome.destinationMissing) {
        errors.add(tourLineError(line));
        return;
    }
    if (outcome.destinationMissing)
        errors.add(tourLineError(line));
    // A missing origin is blamed on the client line only for an invalid request. For a not-found
    // one, it names the home address when the leg is leg 0, which always starts from home, and
    // adds nothing for later legs.
    if (outcome.originMissing) {
        if (outcome.kind == Kind::InvalidRequest)
            errors.add(tourLineError(line));
        else if (legIndex == 0)
            errors.add(homeAddressErrorLine());
    }
}

QString mileageTourCsv(const QList<CaseHoraire> &lines, const QList<DistanceMatrixInfo> &results)
{
    QString csv = QStringLiteral("TOILETTEUR;DATE;CLIENT;ANIMAL;Départ;Destination;KM\n");
    double total = 0;
    // Stops at the shorter of the two lists; a leg without kilometres counts as 0 km.
    for (qsizetype i = 0; i < lines.size() && i < results.size(); ++i) {
        const CaseHoraire &line = lines.at(i);
        const DistanceMatrixInfo &result = results.at(i);
        const double km = result.kilometres().value_or(0.0);
        const QString cells[] = {
            orEmpty(line.prenomToiletteur) + u' ' + orEmpty(line.nomToiletteur),
            orEmpty(line.dateJour),
            orEmpty(line.prenomClient) + u' ' + orEmpty(line.nomClient),
            orEmpty(line.nomAnimal),
            result.firstOrigin(),
            result.firstDestination(),
        };
        for (const QString &cell : cells)
            csv += csvTextCell(cell) + u';';
        csv += doubleToText(km) + u'\n';
        total += km;
    }
    // Five empty cells put the label under Destination and the sum under KM.
    csv += QStringLiteral(";;;;;TOTAL KM:;") + getMoneyFormat(total);
    return csv;
}

namespace {

// One tour on its way: the legs still to measure and what came back.
struct TourRun
{
    MileageTour tour;
    std::function<void(const MileageTourResult &)> done;
    QPointer<QObject> context;
    // Tells a page that has closed, which leaves context null, apart from a run started with no
    // context at all.
    bool hasContext = false;
    QList<DistanceMatrixInfo> results;
    // One flag per answered leg, in step with results, so finish can name the legs that got no
    // distance.
    QList<bool> measured;
    TourErrorText errors;
};

void finish(const std::shared_ptr<TourRun> &run)
{
    MileageTourResult result;
    // A leg that matched an origin marker past the first added nothing: it
    // is named rather than left out without a word.
    if (run->errors.isEmpty()) {
        for (qsizetype i = 0; i < run->measured.size(); ++i) {
            if (!run->measured.at(i))
                run->errors.add(tourLineError(run->tour.lines.at(i)));
        }
    }
    if (!run->errors.isEmpty()) {
        result.kind = MileageTourResult::Kind::AddressErrors;
        result.errorText = run->errors.text();
    } else {
        result.kind = MileageTourResult::Kind::Measured;
        result.results = run->results;
    }
    run->done(result);
}

void measureLeg(const std::shared_ptr<TourRun> &run, int leg)
{
    // A closed page asks nothing more.
    if (run->hasContext && !run->context)
        return;
    if (leg >= run->tour.lines.size())
        return finish(run);
    requestDistance(run->tour.origins.at(leg), run->tour.destinations.at(leg), run->context,
                    [run, leg](const DistanceOutcome &outcome) {
                        if (outcome.kind == DistanceOutcome::Kind::NoDistance) {
                            MileageTourResult stopped;
                            stopped.kind = MileageTourResult::Kind::Stopped;
                            stopped.reason = outcome.message();
                            // The run ends here: no further leg is asked for and finish never
                            // runs.
                            return run->done(stopped);
                        }
                        if (outcome.kind == DistanceOutcome::Kind::Distance) {
                            run->results.append(*outcome.info);
                            run->measured.append(true);
                        } else {
                            run->results.append(DistanceMatrixInfo());
                            run->measured.append(false);
                            addLegErrors(run->errors, outcome, run->tour.lines.at(leg), leg);
                        }
                        // Each answer starts the next request, so the legs are measured one after
                        // another, in order.
                        measureLeg(run, leg + 1);
                    });
}

} // namespace

void measureMileageTour(const MileageTour &tour, QObject *context,
                        std::function<void(const MileageTourResult &)> done)
{
    auto run = std::make_shared<TourRun>();
    run->tour = tour;
    run->done = guardedCallback(context, std::move(done));
    run->context = context;
    run->hasContext = context != nullptr;
    if (tour.lines.isEmpty()) {
        MileageTourResult empty;
        empty.kind = MileageTourResult::Kind::Measured;
        // An empty tour counts as measured with no results, and is handed to reportLater instead
        // of calling done directly.
        return reportLater(run->done, empty);
    }
    measureLeg(run, 0);
}
