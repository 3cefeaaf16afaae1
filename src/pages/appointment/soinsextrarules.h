#pragma once

#include "model/soinsExtraInfo.h"
#include "model/soinsInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

// The extra services of one appointment as the editor holds them: each
// record with the label of its chip, and whether its dialog was confirmed.
// A position is an extra's identity in the page.
class SoinsExtraList
{
public:
    // The label of an extra added and not confirmed yet.
    static QString editLabel() { return QStringLiteral("éditer"); }

    // The extras of a loaded appointment: confirmed, labelled with their
    // descriptions. Extras added in the page before they arrived stay, after them.
    void load(const QList<SoinsExtraInfo> &extras);
    // A new empty extra of that appointment: labelled "éditer", 0 minutes
    // and 0, not sent until it is confirmed.
    void addNew(const QString &idCaseHoraire);
    void remove(int position);
    // The dialog's OK: the extra takes the four texts and is confirmed; its
    // label becomes its description.
    void confirm(int position, const QString &code, const QString &description, const QString &montant,
                 const QString &duree);

    int count() const { return int(m_extras.size()); }
    const QList<SoinsExtraInfo> &listSoinsExtraInfo() const { return m_extras; }
    const QStringList &listTagSoinsExtra() const { return m_labels; }
    bool isConfirmed(int position) const { return m_confirmed.value(position); }

    // The "listSoinsExtra" text of the save: code;description;amount;minutes~
    // for each confirmed extra in order.
    QString getSoinsExtraInfoString() const;

private:
    QList<SoinsExtraInfo> m_extras;
    QStringList m_labels;
    QList<bool> m_confirmed;
};

// What a description fills in the extra dialog: a service with that
// description gives its code, its price and its time in minutes; any other
// text the code "+" with the amount and minutes left as they are.
struct SoinsExtraChoice
{
    QString code;
    bool fromService = false;
    QString montant; // only from a service
    QString minutes; // only from a service
};
SoinsExtraChoice soinsExtraChoice(const QString &description, const QStringList &listDescSoins,
                                  const QList<SoinsInfo> &listSoins);

// The dialog's checks at OK, the message under each field ("" passes). The
// saved text separates fields with ";" and extras with "~", so neither may
// stand in the code or the description.
struct SoinsExtraErrors
{
    QString description;
    QString montant;
    QString minutes;

    bool isEmpty() const { return description.isEmpty() && montant.isEmpty() && minutes.isEmpty(); }
};
SoinsExtraErrors checkSoinsExtra(const QString &code, const QString &description, const QString &montant,
                                 const QString &minutes);
QString separatorError();

// The size of a chip's text: 0.8 when the label's first character takes
// three or more bytes in UTF-8 (an emoji), else 1.
double chipTextScale(const QString &label);
