/*
 * Drives MultiSelectDialog::ask through real clicks and checks what its callback receives. Each
 * case opens the dialog over page with three items and an optional initial set. It checks the
 * prompt text, the button order and which rows start ticked, then taps rows by label and presses
 * OK or CANCEL. The callback must run exactly once, with the chosen values or with nothing, and
 * the caller's initial set must come out unchanged.
 */
#include "support/testenv.h"
#include "support/widgettest.h"
#include "support/windowtestcase.h"

#include "widgets/dialogs/multiselectdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QtTest>

using Result = std::optional<QStringList>;
// Lets QTest::addColumn and QFETCH carry std::optional<QStringList> in data rows; an empty
// optional stands for a dialog that gave nothing.
Q_DECLARE_METATYPE(Result)

class TestMultiSelectDialog : public WindowTestCase
{
    Q_OBJECT
private:
    // Each item pairs a value, such as "A", with the label shown on its row, such as "Annie": rows
    // are found by label, and results hold values.
    const QList<MultiSelectDialogItem> groomers{{"A", "Annie"}, {"B", "Benoît"}, {"C", "Chloé"}};

    // Finds a row's checkbox by comparing its text with the label; it returns nullptr when no row
    // matches.
    QCheckBox *row(MultiSelectDialog *dialog, const QString &label)
    {
        const auto rows = dialog->rows();
        for (QCheckBox *r : rows) {
            if (r->text() == label)
                return r;
        }
        return nullptr;
    }

private slots:
    void result_data()
    {
        QTest::addColumn<Result>("initial");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Result>("expected");
        // With no initial set, pressing OK still gives a set, an empty one, rather than nothing.
        QTest::newRow("no initial, nothing ticked, OK gives an empty set")
            << Result() << QStringList{} << "OK" << Result(QStringList{});
        QTest::newRow("ticked in tap order")
            << Result() << QStringList{"Chloé", "Annie"} << "OK" << Result(QStringList{"C", "A"});
        // Trace: C starts ticked, then B is ticked, A is ticked, B is unticked and B is ticked
        // again, so A now comes before B. The result keeps the initial C first, giving C, A, B.
        QTest::newRow("B, A, untick B, tick B: A then B after the initial values")
            << Result(QStringList{"C"}) << QStringList{"Benoît", "Annie", "Benoît", "Benoît"}
            << "OK" << Result(QStringList{"C", "A", "B"});
        // Z matches no row but stays in the result, while A starts ticked and the tap on Annie
        // unticks it, leaving only Z.
        QTest::newRow("initial values that match no item are kept")
            << Result(QStringList{"Z", "A"}) << QStringList{"Annie"} << "OK"
            << Result(QStringList{"Z"});
        // Cancel discards the toggles and gives an empty optional, not the initial set.
        QTest::newRow("cancel after toggling gives nothing")
            << Result(QStringList{"A"}) << QStringList{"Benoît", "Annie"} << "CANCEL" << Result();
    }

    void result()
    {
        QFETCH(Result, initial);
        QFETCH(QStringList, taps);
        QFETCH(QString, button);
        QFETCH(Result, expected);
        // Kept aside so the end of the test can show the dialog left the caller's set as it was.
        const Result callersSet = initial;
        int calls = 0;
        Result got;
        auto *dialog = MultiSelectDialog::ask(page, groomers, initial,
                                              QStringLiteral("Toiletteurs à afficher"),
                                              [&](const Result &r) {
                                                  ++calls;
                                                  got = r;
                                              });
        QVERIFY(visibleLabelTexts(dialog).contains(QStringLiteral("Toiletteurs à afficher")));
        const auto buttons = visibleButtons(dialog, QString());
        QStringList order;
        // Checkboxes are buttons too, so they are filtered out to leave only the dialog's own
        // buttons, CANCEL first, then OK.
        for (auto *b : buttons) {
            if (!qobject_cast<QCheckBox *>(b))
                order << b->text();
        }
        QCOMPARE(order, (QStringList{"CANCEL", "OK"}));
        // A row starts ticked exactly when an initial set exists and holds that item's value.
        for (const auto &item : groomers)
            QCOMPARE(row(dialog, item.label)->isChecked(),
                     initial.has_value() && initial->contains(item.value));
        for (const QString &label : taps) {
            QCheckBox *r = row(dialog, label);
            // A press at the far end of the row toggles it too.
            QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(r->width() - 3, r->height() / 2));
        }
        QTest::mouseClick(findButton(dialog, button), Qt::LeftButton);
        // The callback runs once per dialog, whichever way it closes.
        QCOMPARE(calls, 1);
        QCOMPARE(got, expected);
        QCOMPARE(initial, callersSet);
    }

    void pressOutsideGivesNothing()
    {
        int calls = 0;
        // Starts non-empty, so an empty result can only come from the callback.
        Result got = QStringList{"x"};
        auto *dialog = MultiSelectDialog::ask(page, groomers, std::nullopt, QStringLiteral("t"),
                                              [&](const Result &r) {
                                                  ++calls;
                                                  got = r;
                                              });
        // A press at (2, 2) on the dialog itself, not on a row or a button, must close it with no
        // result.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(calls, 1);
        QVERIFY(!got.has_value());
    }
};

BRINDEL_TEST_MAIN(TestMultiSelectDialog)
#include "tst_multiselectdialog.moc"
