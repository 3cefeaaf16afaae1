/*
 * Exercises the rules behind an appointment's extra care. SoinsExtraList holds extras that are
 * added blank with addNew, filled by confirm or brought in by load, and it serialises only the
 * confirmed ones as code;description;amount;minutes~ records. soinsExtraChoice maps a picked
 * description to a service's code, amount and minutes, checkSoinsExtra validates the dialog's
 * fields, and chipTextScale sizes chip labels. Each slot builds its input directly and compares
 * the results, and data tables drive the choice, amount, check and scale cases.
 */
#include "pages/appointment/soinsextrarules.h"

#include "support/storedamounts.h"
#include "support/testenv.h"

#include <QtTest>

namespace {

// Builds an extra as a load would bring it, tied to fixed ids; only the four visible fields vary
// between calls.
SoinsExtraInfo loaded(const QString &code, const QString &desc, const QString &montant, const QString &duree)
{
    SoinsExtraInfo e;
    e.idSoinsExtra = "81";
    e.idCaseHoraire = "5001";
    e.codeSoinsExtra = code;
    e.descSoinsExtra = desc;
    e.montantSoinsExtra = montant;
    e.dureeSoinsExtra = duree;
    return e;
}

// Builds a service whose soinsTempsExtra is in hours and tarifExtra is an amount;
// descriptionChoice shows that 0.25 hours yields 15 minutes.
SoinsInfo soins(const QString &code, const QString &desc, const QString &heures, const QString &tarif)
{
    SoinsInfo s;
    s.codeDisplay = code;
    s.descSoins = desc;
    s.soinsTempsExtra = heures;
    s.tarifExtra = tarif;
    return s;
}

} // namespace

class TestSoinsExtraRules : public QObject
{
    Q_OBJECT

private slots:
    void oneConfirmedExtra()
    {
        SoinsExtraList extras;
        // addNew takes the appointment id, and the new row stays unconfirmed until confirm is
        // called with its index.
        extras.addNew("0");
        extras.confirm(0, "+", "Griffes", "10.00", "15");
        // Each confirmed extra is one record ending in a tilde, with its fields in the order code,
        // description, amount, minutes.
        QCOMPARE(extras.getSoinsExtraInfoString(), QString("+;Griffes;10.00;15~"));
        QCOMPARE(extras.listTagSoinsExtra(), QStringList{"Griffes"});
    }

    void nothingToSend()
    {
        SoinsExtraList extras;
        // Unconfirmed rows send nothing, so an empty list and two blank rows both give an empty
        // string.
        QCOMPARE(extras.getSoinsExtraInfoString(), QString());
        extras.addNew("0");
        extras.addNew("0");
        QCOMPARE(extras.getSoinsExtraInfoString(), QString());
    }

    void onlyTheConfirmedOneIsSent()
    {
        SoinsExtraList extras;
        extras.addNew("5001");
        extras.addNew("5001");
        extras.confirm(1, "D", "Dents", "12.00", "10");
        // An unconfirmed row's tag is the placeholder éditer, while the row confirmed at index 1
        // shows its description.
        QCOMPARE(extras.listTagSoinsExtra(), (QStringList{"éditer", "Dents"}));
        QCOMPARE(extras.getSoinsExtraInfoString(), QString("D;Dents;12.00;10~"));
        // The unconfirmed one still counts, as 0 minutes and 0.
        QCOMPARE(extras.listSoinsExtraInfo().first().dureeSoinsExtra, std::optional<QString>("0"));
        QCOMPARE(extras.listSoinsExtraInfo().first().montantSoinsExtra, std::optional<QString>("0"));
        // The blank row keeps id 0 and the appointment id that was given to addNew.
        QCOMPARE(extras.listSoinsExtraInfo().first().idSoinsExtra, std::optional<QString>("0"));
        QCOMPARE(extras.listSoinsExtraInfo().first().idCaseHoraire, std::optional<QString>("5001"));
    }

    // A confirmed extra is told by its flag, not by its label.
    void anExtraDescribedEditerIsSentOnceConfirmed()
    {
        SoinsExtraList extras;
        extras.addNew("0");
        extras.confirm(0, "+", "éditer", "5.00", "5");
        QCOMPARE(extras.listTagSoinsExtra(), QStringList{"éditer"});
        QCOMPARE(extras.getSoinsExtraInfoString(), QString("+;éditer;5.00;5~"));
        // load puts the loaded extras ahead of those already present, so the loaded record is
        // serialised first.
        extras.load({loaded("R", "éditer", "1.00", "1")});
        QCOMPARE(extras.getSoinsExtraInfoString(), QString("R;éditer;1.00;1~+;éditer;5.00;5~"));
    }

    void loadedExtrasAreSentAgain()
    {
        SoinsExtraList extras;
        extras.load({loaded("G", "Griffes", "10.00", "15"), loaded("+", "Bain", "20.00", "30")});
        QCOMPARE(extras.listTagSoinsExtra(), (QStringList{"Griffes", "Bain"}));
        QCOMPARE(extras.getSoinsExtraInfoString(), QString("G;Griffes;10.00;15~+;Bain;20.00;30~"));
        // remove takes an index; removing 0 drops the first loaded record from both the string and
        // the tags.
        extras.remove(0);
        QCOMPARE(extras.getSoinsExtraInfoString(), QString("+;Bain;20.00;30~"));
        QCOMPARE(extras.listTagSoinsExtra(), QStringList{"Bain"});
        // An index past the end is ignored, so the count stays at one.
        extras.remove(5);
        QCOMPARE(extras.count(), 1);
    }

    void extrasAddedBeforeTheLoadStay()
    {
        SoinsExtraList extras;
        extras.addNew("5001");
        extras.load({loaded("G", "Griffes", "10.00", "15")});
        QCOMPARE(extras.listTagSoinsExtra(), (QStringList{"Griffes", "éditer"}));
        // Loaded extras count as confirmed, and the blank row added before the load stays
        // unconfirmed at index 1.
        QVERIFY(extras.isConfirmed(0));
        QVERIFY(!extras.isConfirmed(1));
    }

    void descriptionChoice_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("fromService");
        QTest::addColumn<QString>("montant");
        QTest::addColumn<QString>("minutes");
        // The amount takes two decimals and the minutes are hours times 60: 0.25 h gives 15.
        QTest::newRow("a service") << "Coupe de griffes" << "G" << true << "10.00" << "15";
        // 0.1375 h is 8.25 minutes, rounded to 8; the tarif 8.5 shows as 8.50.
        QTest::newRow("a fraction of a minute rounds") << "Brossage" << "BR" << true << "8.50" << "8";
        // An empty time reads as 0 minutes while the amount is still filled from the service.
        QTest::newRow("an unreadable time") << "Parfum" << "P" << true << "2.00" << "0";
        // A description that matches no service gives code +, fromService false, and an empty
        // amount and empty minutes.
        QTest::newRow("no service") << "Griffes" << "+" << false << "" << "";
        // Matching is case-sensitive, so a lowercase description finds no service.
        QTest::newRow("case counts") << "coupe de griffes" << "+" << false << "" << "";
    }
    void descriptionChoice()
    {
        QFETCH(QString, description);
        QFETCH(QString, code);
        QFETCH(bool, fromService);
        QFETCH(QString, montant);
        QFETCH(QString, minutes);
        const QList<SoinsInfo> list{soins("G", "Coupe de griffes", "0.25", "10"),
                                    soins("BR", "Brossage", "0.1375", "8.5"),
                                    soins("P", "Parfum", "", "2")};
        const QStringList descriptions{"Coupe de griffes", "Brossage", "Parfum"};
        const SoinsExtraChoice choice = soinsExtraChoice(description, descriptions, list);
        QCOMPARE(choice.code, code);
        QCOMPARE(choice.fromService, fromService);
        QCOMPARE(choice.montant, montant);
        QCOMPARE(choice.minutes, minutes);
    }

    // The rows come from the shared storedAmountRows table, which supplies the amount and shown
    // columns fetched below.
    void choiceAmount_data() { storedAmountRows(); }

    // The amount an extra brings into the form reads as every screen reads it.
    void choiceAmount()
    {
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        const SoinsExtraChoice choice =
            soinsExtraChoice("Brossage", {"Brossage"}, {soins("BR", "Brossage", "0.25", amount)});
        QCOMPARE(choice.montant, shown);
    }

    void checksAtOk_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("montant");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QStringList>("errors");
        const QString required = "champ obligatoire";
        // errors holds the messages under description, amount and minutes, in that order; an empty
        // string means that field passed.
        QTest::newRow("complete") << "+" << "Griffes" << "10" << "15" << QStringList{"", "", ""};
        QTest::newRow("all empty") << "" << "" << "" << "" << QStringList{required, required, required};
        // Semicolons and tildes are the separators of the serialised string, so either one inside
        // a field is refused with separatorError.
        QTest::newRow("a semicolon in the description")
            << "+" << "Griffes; bain" << "10" << "15" << QStringList{separatorError(), "", ""};
        QTest::newRow("a tilde in the description")
            << "+" << "Griffes~" << "10" << "15" << QStringList{separatorError(), "", ""};
        // The code has no message slot of its own, so its separator error lands under the
        // description, while the empty minutes still report required.
        QTest::newRow("a separator in the code is told under the description")
            << "G;1" << "Griffes" << "10" << "" << QStringList{separatorError(), "", required};
    }
    void checksAtOk()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, montant);
        QFETCH(QString, minutes);
        QFETCH(QStringList, errors);
        const SoinsExtraErrors found = checkSoinsExtra(code, description, montant, minutes);
        QCOMPARE((QStringList{found.description, found.montant, found.minutes}), errors);
        // isEmpty must agree exactly with all three messages being empty.
        QCOMPARE(found.isEmpty(), errors == QStringList({"", "", ""}));
    }

    void chipScale_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("scale");
        QTest::newRow("plain") << "Griffes" << 1.0;
        // Labels whose characters take at most two UTF-8 bytes keep full scale; a three-byte
        // character or the emoji row shrinks the label to 0.8.
        QTest::newRow("accented, two bytes") << "Épilation" << 1.0;
        QTest::newRow("empty") << "" << 1.0;
        QTest::newRow("three bytes") << "€ bain" << 0.8;
        QTest::newRow("an emoji") << QString::fromUtf8("\xF0\x9F\x90\xB6 chien") << 0.8;
    }
    void chipScale()
    {
        QFETCH(QString, label);
        QFETCH(double, scale);
        QCOMPARE(chipTextScale(label), scale);
    }
};

BRINDEL_TEST_MAIN(TestSoinsExtraRules)
#include "tst_soinsextrarules.moc"
