/*
 * Checks, row by row, the Access value sectionAccess gives for a section position, an account type
 * and whether a boarding groomer exists, and checks the three refusal texts word for word. The
 * data function builds the same eight rows for each account type.
 */
#include "mainscreen/frame/accessrules.h"

#include "support/testenv.h"

#include <QtTest>

Q_DECLARE_METATYPE(Access)

class TestAccessRules : public QObject
{
    Q_OBJECT

private slots:
    void sections_data()
    {
        QTest::addColumn<QString>("typeCompte");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("boarding");
        QTest::addColumn<Access>("expected");

        // The access each account type must get on list positions 1 to 3. Types match exactly, so
        // "Admin" with a capital and "invité" get Ignore, as the empty type does.
        const QList<std::pair<const char *, Access>> lists = {
            {"admin", Access::Open},        {"autonome", Access::Open}, {"public", Access::AskPassword},
            {"user", Access::Refuse},       {"single", Access::Refuse}, {"", Access::Ignore},
            {"Admin", Access::Ignore},      {"invité", Access::Ignore},
        };
        for (const auto &[type, listAccess] : lists) {
            // An empty type would leave row names starting with a space, so "(empty)" stands in
            // the name while the type column keeps the empty string.
            const QByteArray t = QByteArray(type).isEmpty() ? QByteArray("(empty)") : QByteArray(type);
            // Position 0 must open for every type, including the unknown ones.
            QTest::newRow(t + " Horaire") << type << 0 << false << Access::Open;
            for (int position : {1, 2, 3})
                QTest::newRow(t + " list " + QByteArray::number(position)) << type << position << true << listAccess;
            // At position 4 only the boarding flag counts: Open with a boarding groomer, Refuse
            // without, whatever the type.
            QTest::newRow(t + " Pensions with a boarding groomer") << type << 4 << true << Access::Open;
            QTest::newRow(t + " Pensions without") << type << 4 << false << Access::Refuse;
            // Position 5 expects Ignore even with boarding set.
            QTest::newRow(t + " more button") << type << 5 << true << Access::Ignore;
        }
    }

    void sections()
    {
        QFETCH(QString, typeCompte);
        QFETCH(int, position);
        QFETCH(bool, boarding);
        QFETCH(Access, expected);
        QCOMPARE(sectionAccess(position, typeCompte, boarding), expected);
    }

    void refusalTexts()
    {
        QCOMPARE(kAccesRefuseTitre, QStringLiteral("Accès refusé"));
        QCOMPARE(kAccesRefuseMessage, QStringLiteral("Vous n'avez pas l'autorisation sur cette section"));
        QCOMPARE(kAccesRefuseBouton, QStringLiteral("fermer"));
    }
};

BRINDEL_TEST_MAIN(TestAccessRules)
#include "tst_accessrules.moc"
