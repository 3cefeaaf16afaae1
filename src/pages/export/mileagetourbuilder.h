#pragma once

#include "model/casehoraire.h"
#include "platform/distancematrix.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The export's mileage tour: each day starts at the salon's home address,
// goes from appointment to appointment in the order of the service's reply
// and ends at home. Every leg is one distance request, sent one after
// another.

struct MileageTour
{
    // One per leg, in order: each appointment, and a "Retour" line for each
    // return home.
    QList<CaseHoraire> lines;
    QStringList origins;
    QStringList destinations;
};

// The tour of the appointments, as the reply gave them (with every groomer,
// their appointments form one tour). Two appointments share a day when their
// dateJour texts are equal.
MileageTour buildMileageTour(const QList<CaseHoraire> &appointments, const QString &home);

// "Retour" with the groomer of `groomer` on `dateJour`, every other field "".
CaseHoraire retourLine(const CaseHoraire &groomer, const OptionalText &dateJour);

// The addresses the service could not place, one line each ("\n" and the
// text), each line once, at the place of its last addition.
class TourErrorText
{
public:
    void add(const QString &line);
    bool isEmpty() const { return m_lines.isEmpty(); }
    QString text() const;

private:
    QStringList m_lines;
};

// "\n" + "Votre adresse initiale dans les paramètres".
QString homeAddressErrorLine();
// "\n", the line's first name, a space and its last name ("\nRetour " for a
// return home).
QString tourLineError(const CaseHoraire &line);

// What a leg the service did not measure adds to the error text: not found,
// the destination not placed adds its line, the home address not placed on
// the first leg adds homeAddressErrorLine(); invalid, each empty address
// list adds its line. A leg whose reply matches none of the markers adds
// its line as well, so that no leg is silently left out.
void addLegErrors(TourErrorText &errors, const DistanceOutcome &outcome, const CaseHoraire &line, int legIndex);

// The file: the header, one line per leg with the addresses as the service
// wrote them and the kilometres (12345 m: "12.345", 5000 m: "5.0"), and the
// totals line "TOTAL KM:" without a line end. `results` holds one reply per
// line.
QString mileageTourCsv(const QList<CaseHoraire> &lines, const QList<DistanceMatrixInfo> &results);

// How a measured tour ended.
struct MileageTourResult
{
    enum class Kind {
        Measured,      // `results` holds one reply per leg
        AddressErrors, // `errorText` lists the addresses not placed
        Stopped,       // a leg got no distance: `reason` says why
    };
    Kind kind = Kind::Stopped;
    QList<DistanceMatrixInfo> results;
    QString errorText;
    QString reason;
};

// Measures every leg in order, each request once the previous outcome is
// in, and reports once on the UI thread, not once `context` is destroyed.
// Every leg is measured even after an address error; a leg without a
// distance (no reply, a reply that cannot be read) stops the tour there. A
// tour without legs reports at once, after the call returns.
void measureMileageTour(const MileageTour &tour, QObject *context,
                        std::function<void(const MileageTourResult &)> done);
