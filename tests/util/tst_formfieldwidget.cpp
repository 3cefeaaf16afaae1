/*
 * Checks FormFieldWidget inside the test window page provided by WindowTestCase: text set by the
 * program is not reported as an edit, the caption serves as placeholder and accessible name, the
 * caption is elided to each field's own width, a failing check adds its message line, read-only
 * fields emit activated, focus changes are signalled and multi-line notes grow with their text.
 * place() puts a field in a column on page and activates the window, so the tests that type, click
 * or move focus use it first.
 */
#include "support/testenv.h"
#include "support/widgettest.h"
#include "support/windowtestcase.h"

#include "util/formfieldwidget.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

class TestFormFieldWidget : public WindowTestCase
{
    Q_OBJECT

    FormFieldWidget *place(FormFieldWidget *field)
    {
        // Gives page a new layout, so each test calls place at most once; the stretch keeps the
        // field at the top of the column.
        auto *column = new QVBoxLayout(page);
        column->addWidget(field);
        column->addStretch(1);
        page->activateWindow();
        return field;
    }

private slots:
    void onlyTypingIsAnEdit()
    {
        // Both kinds are checked in turn; each field is deleted at the end of its pass so the next
        // one starts clean.
        for (const auto kind : {FormFieldWidget::Kind::Line, FormFieldWidget::Kind::MultiLine}) {
            auto *field = new FormFieldWidget(QStringLiteral("Note RDV"), kind, page);
            QSignalSpy edited(field, &FormFieldWidget::edited);
            // setText must leave the edited count at zero, while one typed key must raise it to
            // exactly one.
            field->setText(QStringLiteral("écrit par le programme"));
            QCOMPARE(field->text(), QStringLiteral("écrit par le programme"));
            QCOMPARE(edited.count(), 0);
            field->editor()->setFocus();
            QTest::keyClicks(field->editor(), QStringLiteral("x"));
            QCOMPARE(edited.count(), 1);
            delete field;
        }
    }

    void captionIsLabelHintAndName()
    {
        auto *field = new FormFieldWidget(QStringLiteral("cellulaire"), FormFieldWidget::Kind::Line, page);
        // The constructor's caption becomes both the placeholder and the accessible name; setLabel
        // then changes the name but not hint(), and an empty label falls back to the hint.
        QCOMPARE(field->lineEdit()->placeholderText(), QStringLiteral("cellulaire"));
        QCOMPARE(field->editor()->accessibleName(), QStringLiteral("cellulaire"));
        field->setLabel(QStringLiteral("cellulaire1"));
        QCOMPARE(field->label(), QStringLiteral("cellulaire1"));
        QCOMPARE(field->hint(), QStringLiteral("cellulaire"));
        QCOMPARE(field->editor()->accessibleName(), QStringLiteral("cellulaire1"));
        field->setLabel(QString());
        QCOMPARE(field->editor()->accessibleName(), QStringLiteral("cellulaire"));
    }

    // Fields of one caption and different widths each paint it elided to
    // their own width, and again when their width changes.
    void captionsFollowTheirFieldsWidth()
    {
        const QString caption = QStringLiteral("Comportement de l'animal pendant le toilettage");
        // Grabs the top 14-pixel band of a field that is never shown; ensurePolished applies the
        // style first so the grab paints as it would on screen.
        const auto labelBand = [](FormFieldWidget *field) {
            field->ensurePolished();
            return field->grab(QRect(0, 0, field->width(), 14)).toImage();
        };
        FormFieldWidget wide(caption);
        wide.resize(400, 60);
        FormFieldWidget narrow(caption);
        narrow.resize(90, 60);
        const QImage wideBand = labelBand(&wide);
        const QImage narrowBand = labelBand(&narrow);
        // Plain clipping would make the narrow band equal to the first 90 columns of the wide one,
        // so the difference shows the narrow field elides on its own.
        QVERIFY(narrowBand != wideBand.copy(0, 0, 90, 14));

        // Swapping the widths must reproduce each other's images, so elision is redone after every
        // resize.
        narrow.resize(400, 60);
        QCOMPARE(labelBand(&narrow), wideBand);
        wide.resize(90, 60);
        QCOMPARE(labelBand(&wide), narrowBand);
    }

    void checkShowsItsMessageUntilItPasses()
    {
        auto *field = place(new FormFieldWidget(QStringLiteral("prénom")));
        field->setCheck([](const QString &text) {
            return text.isEmpty() ? QStringLiteral("champ obligatoire") : QString();
        });
        const int plain = field->sizeHint().height();
        // validate returns false and sets errorText from the check; the field's height hint grows
        // by the message line.
        QVERIFY(!field->validate());
        QCOMPARE(field->errorText(), QStringLiteral("champ obligatoire"));
        // The message takes its own line under the field.
        QVERIFY(field->sizeHint().height() > plain);
        // Once the text passes, the message clears and the height hint returns to its earlier
        // value.
        field->setText(QStringLiteral("Julie"));
        QVERIFY(field->validate());
        QCOMPARE(field->errorText(), QString());
        QCOMPARE(field->sizeHint().height(), plain);
    }

    void readOnlyFieldOpensOnPressOrEnter()
    {
        auto *field = place(new FormFieldWidget(QStringLiteral("Date du RDV")));
        QSignalSpy activated(field, &FormFieldWidget::activated);
        // An editable field does not emit activated on a click; read-only, both a click and Return
        // emit it.
        QTest::mouseClick(field->editor(), Qt::LeftButton);
        QCOMPARE(activated.count(), 0);
        field->setReadOnly(true);
        QTest::mouseClick(field->editor(), Qt::LeftButton);
        QCOMPARE(activated.count(), 1);
        field->editor()->setFocus();
        QTest::keyClick(field->editor(), Qt::Key_Return);
        QCOMPARE(activated.count(), 2);
    }

    void leavingTheFieldIsTold()
    {
        auto *field = place(new FormFieldWidget(QStringLiteral("Prix")));
        auto *other = new QLineEdit(page);
        other->show();
        // Focus events only arrive once the window is active; the spy must then see true on entry
        // and false on leaving, in that order.
        QVERIFY(QTest::qWaitForWindowActive(page));
        QSignalSpy focus(field, &FormFieldWidget::focusChanged);
        field->editor()->setFocus(Qt::TabFocusReason);
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(focus.count(), 2);
        QCOMPARE(focus.at(0).at(0).toBool(), true);
        QCOMPARE(focus.at(1).at(0).toBool(), false);
    }

    void notesGrowWithTheirText()
    {
        auto *field = place(new FormFieldWidget(QStringLiteral("Note RDV"), FormFieldWidget::Kind::MultiLine));
        // QTRY waits for the layout pass; four lines add at least three line spacings over the
        // first height, and clearing the text returns to it.
        QTRY_VERIFY(field->textEdit()->height() > 0);
        const int one = field->textEdit()->height();
        field->setText(QStringLiteral("un\ndeux\ntrois\nquatre"));
        const int lines = field->textEdit()->fontMetrics().lineSpacing();
        QTRY_VERIFY(field->textEdit()->height() >= one + 3 * lines);
        field->setText(QString());
        QTRY_COMPARE(field->textEdit()->height(), one);
    }
};

BRINDEL_TEST_MAIN(TestFormFieldWidget)
#include "tst_formfieldwidget.moc"
