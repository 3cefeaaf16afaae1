/*
 * Opens DateTimeSheetDialog through its static ask on the test page and records the value its
 * callback hands back. The ask helper clears that record before each sheet, so a check only sees
 * its own sheet's result. column finds a sheet's drop-down by its accessible name. The checks
 * cover the names a screen reader hears, the French month and summary texts, how the day is
 * clamped when the month gets shorter, the earliest and latest bounds, and that only OK triggers
 * the callback.
 */
#include "support/testenv.h"
#include "support/widgettest.h"
#include "support/windowtestcase.h"

#include "widgets/dialogs/datetimesheetdialog.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QSpinBox>
#include <QtTest>

class TestDateTimeSheetDialog : public WindowTestCase
{
    Q_OBJECT

    std::optional<QDateTime> chosen;

    DateTimeSheetDialog *ask(const QDateTime &initial, const std::optional<QDateTime> &earliest = std::nullopt,
                             const std::optional<QDateTime> &latest = std::nullopt)
    {
        // Without the reset, a value from an earlier sheet could satisfy a later "nothing chosen"
        // check.
        chosen.reset();
        return DateTimeSheetDialog::ask(page, initial, earliest, latest,
                                        [this](const QDateTime &value) { chosen = value; });
    }

    // Returns nullptr when no combo box on the sheet has that accessible name.
    QComboBox *column(DateTimeSheetDialog *sheet, const QString &name)
    {
        for (QComboBox *combo : sheet->findChildren<QComboBox *>()) {
            if (combo->accessibleName() == name)
                return combo;
        }
        return nullptr;
    }

private slots:
    // The lists each column drops are named as their column: a screen
    // reader on an hour says it is one.
    void columnListsAreNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("hour") << "Heure";
        QTest::newRow("minute") << "Minute";
        QTest::newRow("day") << "Jour";
    }

    void columnListsAreNamed()
    {
        QFETCH(QString, name);
        DateTimeSheetDialog *sheet = ask(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        QComboBox *combo = column(sheet, name);
        QVERIFY(combo);
        // The popup list of the combo box must carry the same accessible name as its column.
        QCOMPARE(QAccessible::queryAccessibleInterface(combo->view())->text(QAccessible::Name), name);
    }

    void frenchNamesAndTheChoiceWrittenOut()
    {
        DateTimeSheetDialog *sheet = ask(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        // 2024-03-15 is a Friday. The summary gives weekday, day, month and year in French, with a
        // 24-hour time.
        QCOMPARE(sheet->summary(), QStringLiteral("vendredi 15 mars 2024, 09:30"));
        QComboBox *mois = column(sheet, QStringLiteral("Mois"));
        QVERIFY(mois);
        QCOMPARE(mois->itemText(0), QStringLiteral("janvier"));
        // Index 7 is the eighth month, which checks that the accented name comes through.
        QCOMPARE(mois->itemText(7), QStringLiteral("août"));
        QCOMPARE(column(sheet, QStringLiteral("Minute"))->currentText(), QStringLiteral("30"));
        QCOMPARE(column(sheet, QStringLiteral("Heure"))->currentText(), QStringLiteral("09"));
    }

    void theLastDayStaysInAShorterMonth()
    {
        DateTimeSheetDialog *sheet = ask(QDateTime(QDate(2024, 1, 31), QTime(14, 0)));
        // Index 1 is February. Day 31 is clamped to 29 because 2024 is a leap year, and the day
        // list shrinks to match.
        column(sheet, QStringLiteral("Mois"))->setCurrentIndex(1);
        QCOMPARE(sheet->value(), QDateTime(QDate(2024, 2, 29), QTime(14, 0)));
        QCOMPARE(column(sheet, QStringLiteral("Jour"))->count(), 29);
    }

    void boundsHoldTheChoice()
    {
        const QDateTime earliest(QDate(1900, 1, 1), QTime(0, 0));
        const QDateTime latest(QDate(3000, 12, 31), QTime(0, 0));
        DateTimeSheetDialog *sheet = ask(QDateTime(QDate(2024, 3, 15), QTime(9, 30)), earliest, latest);
        // A value before earliest is pulled up to earliest. 8:00 on latest's day is after its
        // 00:00, so it is pulled down to latest. The year spin box stops at latest's year.
        sheet->setValue(QDateTime(QDate(1899, 12, 31), QTime(23, 0)));
        QCOMPARE(sheet->value(), earliest);
        sheet->setValue(QDateTime(QDate(3000, 12, 31), QTime(8, 0)));
        QCOMPARE(sheet->value(), latest);
        QCOMPARE(sheet->findChild<QSpinBox *>()->maximum(), 3000);
    }

    void onlyOkHandsTheChoiceOver()
    {
        DateTimeSheetDialog *sheet = ask(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        sheet->setValue(QDateTime(QDate(2024, 4, 2), QTime(14, 5)));
        // Cancel and Escape both close the sheet without calling back. Only OK hands over the
        // value that was set.
        findButton(sheet, QStringLiteral("Annuler"))->click();
        QVERIFY(!chosen);

        sheet = ask(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!sheet->isOpen());
        QVERIFY(!chosen);

        sheet = ask(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        sheet->setValue(QDateTime(QDate(2024, 4, 2), QTime(14, 5)));
        findButton(sheet, QStringLiteral("OK"))->click();
        QCOMPARE(chosen, std::optional<QDateTime>(QDateTime(QDate(2024, 4, 2), QTime(14, 5))));
    }
};

BRINDEL_TEST_MAIN(TestDateTimeSheetDialog)
#include "tst_datetimesheetdialog.moc"
