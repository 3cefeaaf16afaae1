/*
 * Keeps an appointment's extra services as three parallel lists: the records, the chip labels and
 * the confirmed flags. Every change edits all three at the same position, so one index reaches all
 * three. The editor loads stored extras, adds unconfirmed ones, and confirms them from the
 * dialog's four texts. Only the confirmed extras are written into the ';' and '~' separated save
 * text. Free helpers fill the dialog from a chosen service, check its fields at OK and size a
 * chip's text.
 */
#include "pages/appointment/soinsextrarules.h"

#include "pages/common/numberfieldrules.h"
#include "util/numbers.h"

void SoinsExtraList::load(const QList<SoinsExtraInfo> &extras)
{
    QStringList labels;
    QList<bool> confirmed;
    for (const SoinsExtraInfo &extra : extras) {
        labels.append(orEmpty(extra.descSoinsExtra));
        confirmed.append(true);
    }
    // Loaded extras go in front of those already held, and nothing is cleared first, so each call
    // adds its records ahead of the extras added in the page.
    m_extras = extras + m_extras;
    m_labels = labels + m_labels;
    m_confirmed = confirmed + m_confirmed;
}

void SoinsExtraList::addNew(const QString &idCaseHoraire)
{
    SoinsExtraInfo extra;
    // Id "0" marks a record not stored yet. The zero amount and duration stand until confirm
    // replaces all four texts.
    extra.idSoinsExtra = QStringLiteral("0");
    extra.idCaseHoraire = idCaseHoraire;
    extra.descSoinsExtra = QString();
    extra.codeSoinsExtra = QString();
    extra.montantSoinsExtra = QStringLiteral("0");
    extra.dureeSoinsExtra = QStringLiteral("0");
    m_extras.append(extra);
    m_labels.append(editLabel());
    m_confirmed.append(false);
}

void SoinsExtraList::remove(int position)
{
    // An out-of-range position does nothing. Removing the same index from all three lists keeps
    // them aligned.
    if (position < 0 || position >= count())
        return;
    m_extras.removeAt(position);
    m_labels.removeAt(position);
    m_confirmed.removeAt(position);
}

void SoinsExtraList::confirm(int position, const QString &code, const QString &description,
                             const QString &montant, const QString &duree)
{
    // The label takes the description, so the chip shows the confirmed text in place of "éditer".
    if (position < 0 || position >= count())
        return;
    SoinsExtraInfo &extra = m_extras[position];
    extra.codeSoinsExtra = code;
    extra.descSoinsExtra = description;
    extra.montantSoinsExtra = montant;
    extra.dureeSoinsExtra = duree;
    m_labels[position] = description;
    m_confirmed[position] = true;
}

QString SoinsExtraList::getSoinsExtraInfoString() const
{
    QString text;
    for (int i = 0; i < count(); ++i) {
        // Unconfirmed extras are skipped, so an added extra that was never confirmed is not saved.
        // For example, a confirmed (A1, Bain, 10.00, 15) gives "A1;Bain;10.00;15~". Every record,
        // the last included, ends with '~'. With no confirmed extra the text is empty.
        if (!m_confirmed.at(i))
            continue;
        const SoinsExtraInfo &extra = m_extras.at(i);
        text += orEmpty(extra.codeSoinsExtra) + u';' + orEmpty(extra.descSoinsExtra) + u';'
                + orEmpty(extra.montantSoinsExtra) + u';' + orEmpty(extra.dureeSoinsExtra) + u'~';
    }
    return text;
}

SoinsExtraChoice soinsExtraChoice(const QString &description, const QStringList &listDescSoins,
                                  const QList<SoinsInfo> &listSoins)
{
    // A description matches only when it equals an entry of listDescSoins exactly. That index
    // picks the service in listSoins, so the two lists must line up. With no match, or an index
    // past listSoins, the code is "+" with an empty amount and minutes, and the dialog keeps what
    // was typed.
    const qsizetype at = listDescSoins.indexOf(description);
    if (at < 0 || at >= listSoins.size())
        return {QStringLiteral("+"), false, {}, {}};
    const SoinsInfo &soins = listSoins.at(at);
    // Decimal hours to minutes, halves away from zero; "0" when unreadable.
    const auto hours = strToDouble(orEmpty(soins.soinsTempsExtra));
    // Worked example: soinsTempsExtra "0.25" reads as 0.25 hours, times 60 gives 15, which shows
    // as "15".
    const QString minutes = hours ? getIntFormat(doubleToText(*hours * 60)) : QStringLiteral("0");
    return {orEmpty(soins.codeDisplay), true, serviceMoneyText(soins.tarifExtra), minutes};
}

QString separatorError()
{
    return QStringLiteral("les caractères ; et ~ ne sont pas permis");
}

SoinsExtraErrors checkSoinsExtra(const QString &code, const QString &description, const QString &montant,
                                 const QString &minutes)
{
    const QString required = QStringLiteral("champ obligatoire");
    const auto hasSeparator = [](const QString &text) {
        return text.contains(u';') || text.contains(u'~');
    };
    SoinsExtraErrors errors;
    // The code is never shown: it comes from the description's service, so
    // its fault is told under the description.
    if (description.isEmpty())
        errors.description = required;
    else if (hasSeparator(description) || hasSeparator(code))
        errors.description = separatorError();
    // A text that is no number would be posted as typed, or read back as 0.
    errors.montant = requiredMoneyMessage(montant);
    errors.minutes = requiredMinutesMessage(minutes);
    return errors;
}

double chipTextScale(const QString &label)
{
    if (label.isEmpty())
        return 1.0;
    // A character outside the Basic Multilingual Plane takes two UTF-16 units, so the first
    // character is one or two units. A lone high surrogate at the end counts as one. For example,
    // "é" is 2 UTF-8 bytes and gives 1.0. A CJK character is 3 bytes and an emoji pair is 4 bytes,
    // and both give 0.8.
    const qsizetype firstLength = label.at(0).isHighSurrogate() && label.size() > 1 ? 2 : 1;
    return label.left(firstLength).toUtf8().size() >= 3 ? 0.8 : 1.0;
}
