/*
 * Exercises FormFieldWidget, a captioned text field of kind Line or MultiLine that paints its
 * value itself and makes its real editor, a QLineEdit or a text edit, only when something asks for
 * it. The tests check that the field looks, measures and reads to accessibility the same before
 * and after that editor exists. They also check that settings and callbacks given early reach the
 * editor once it is made, and that focus, Tab order, presses and typing behave as with a plain
 * editor. Most tests place fields in page, wait for the window and call settle() before measuring
 * or grabbing pixels.
 */
#include "support/heardevents.h"
#include "support/testenv.h"
#include "support/widgettest.h"
#include "support/windowtestcase.h"

#include "widgets/fields/formfieldwidget.h"
#include "widgets/frameicons.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

class TestFormFieldWidget : public WindowTestCase
{
    Q_OBJECT

    FormFieldWidget *place(FormFieldWidget *field)
    {
        // Gives page a column with the field on top and a stretch below, so the field keeps its
        // own height. Each test sets page's layout once, here or by hand, and later tests read
        // page->layout() as this column.
        auto *column = new QVBoxLayout(page);
        column->addWidget(field);
        column->addStretch(1);
        // Focus events and qWaitForWindowActive need the page to be the active window.
        page->activateWindow();
        return field;
    }

    // Shown and laid out.
    static void settle(QWidget *widget)
    {
        // QTRY_VERIFY spins the event loop until the widget is shown, failing on timeout.
        QTRY_VERIFY(widget->isVisible());
        // Each pass may post further events, for example a layout that asks for another, so
        // several passes let geometry settle before it is read.
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::sendPostedEvents();
    }

private slots:
    void aFieldStandsForItsEditorOnTheBus_data()
    {
        // The kind travels as an int and is cast back with FormFieldWidget::Kind(kind) in the
        // test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("message");
        const int line = int(FormFieldWidget::Kind::Line);
        const int lines = int(FormFieldWidget::Kind::MultiLine);
        QTest::newRow("a name") << line << "prénom" << "Anne" << false << "";
        QTest::newRow("a picker's value") << line << "Date du RDV" << "2024-03-15 09:30" << true << "";
        QTest::newRow("a refused value") << line << "Tél. cellulaire" << "514" << false << "Numéro invalide";
        QTest::newRow("a note") << lines << "Note RDV" << "Calme, aime les friandises" << false << "";
        // An empty value with a message checks that Value stays empty while Description carries
        // the message.
        QTest::newRow("empty") << line << "Minutes" << "" << false << "Obligatoire";
    }

    void aFieldStandsForItsEditorOnTheBus()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, value);
        QFETCH(bool, readOnly);
        QFETCH(QString, message);
        auto *field = place(new FormFieldWidget(caption, FormFieldWidget::Kind(kind)));
        field->setText(value);
        field->setReadOnly(readOnly);
        field->setErrorText(message);
        settle(field);
        // Asks the field itself, not its editor, which at this point has not been made.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), caption);
        QCOMPARE(iface->text(QAccessible::Value), value);
        QCOMPARE(iface->text(QAccessible::Description), message);
        // editable and readOnly are checked as opposites of each other for every row.
        QCOMPARE(bool(iface->state().editable), !readOnly);
        QCOMPARE(bool(iface->state().readOnly), readOnly);
        QCOMPARE(bool(iface->state().multiLine), kind == int(FormFieldWidget::Kind::MultiLine));
        QVERIFY(iface->state().focusable);
        QVERIFY(iface->textInterface());
        // Reading the whole range, from 0 to characterCount, must give back the value.
        QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()), value);
        // Text only: no number to increase or decrease.
        QVERIFY(!iface->valueInterface());
        // Read without making the editor.
        QVERIFY(!field->hasEditor());

        // Made, the editor says the same.
        QAccessibleInterface *editor = QAccessible::queryAccessibleInterface(field->editor());
        // The editor is made on the line before and must expose the field's caption as its own
        // name.
        QCOMPARE(editor->text(QAccessible::Name), caption);
        // The editor's description is compared only when a message was set, and its value only for
        // lines.
        if (!message.isEmpty())
            QCOMPARE(editor->text(QAccessible::Description), message);
        if (kind == int(FormFieldWidget::Kind::Line))
            QCOMPARE(editor->text(QAccessible::Value), value);
        // A message that comes later is the editor's too.
        field->setErrorText(QStringLiteral("Erreur"));
        QCOMPARE(editor->text(QAccessible::Description), QStringLiteral("Erreur"));
    }

    void onlyTypingIsAnEdit()
    {
        // Both kinds must keep text set by code apart from typing.
        for (const auto kind : {FormFieldWidget::Kind::Line, FormFieldWidget::Kind::MultiLine}) {
            auto *field = new FormFieldWidget(QStringLiteral("Note RDV"), kind, page);
            QSignalSpy edited(field, &FormFieldWidget::edited);
            field->setText(QStringLiteral("écrit par le programme"));
            QCOMPARE(field->text(), QStringLiteral("écrit par le programme"));
            // setText from code emits no edited signal, even though the text changed.
            QCOMPARE(edited.count(), 0);
            field->editor()->setFocus();
            QTest::keyClicks(field->editor(), QStringLiteral("x"));
            // A single typed key gives exactly one edited.
            QCOMPARE(edited.count(), 1);
            // Deleted so the next kind starts with a fresh field and spy.
            delete field;
        }
    }

    void captionIsLabelHintAndName()
    {
        auto *field = new FormFieldWidget(QStringLiteral("cellulaire"), FormFieldWidget::Kind::Line, page);
        // The caption first serves as hint, shown as placeholder, and as accessible name. A label
        // set later renames the editor but leaves the hint "cellulaire"; clearing the label makes
        // the name fall back to that hint.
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
        // Grabs only the top 14 pixels, where the caption is painted. ensurePolished applies the
        // style without showing the widget.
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
        // The narrow caption must differ from the left 90 pixels of the wide one, so it is elided
        // rather than cut off.
        QVERIFY(narrowBand != wideBand.copy(0, 0, 90, 14));

        // Swapping widths must swap the images pixel for pixel, so the elided text follows the
        // current width, not the width the field had at first.
        narrow.resize(400, 60);
        QCOMPARE(labelBand(&narrow), wideBand);
        wide.resize(90, 60);
        QCOMPARE(labelBand(&wide), narrowBand);
    }

    void checkShowsItsMessageUntilItPasses()
    {
        auto *field = place(new FormFieldWidget(QStringLiteral("prénom")));
        // The check returns a message for empty text and an empty string to pass.
        field->setCheck([](const QString &text) {
            return text.isEmpty() ? QStringLiteral("champ obligatoire") : QString();
        });
        const int plain = field->sizeHint().height();
        QVERIFY(!field->validate());
        QCOMPARE(field->errorText(), QStringLiteral("champ obligatoire"));
        // The message takes its own line under the field.
        QVERIFY(field->sizeHint().height() > plain);
        field->setText(QStringLiteral("Julie"));
        QVERIFY(field->validate());
        QCOMPARE(field->errorText(), QString());
        // Once the message is cleared, the height comes back to exactly the first one.
        QCOMPARE(field->sizeHint().height(), plain);
    }

    // A message under one field of a row leaves the other as it was: its
    // outline, value and width stay, and the room it is given below is blank.
    void aMessageLeavesItsNeighbourAsItWas_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<bool>("editorMade");
        QTest::newRow("line, painted") << false << false;
        QTest::newRow("line, its editor made") << false << true;
        QTest::newRow("note") << true << true;
    }

    void aMessageLeavesItsNeighbourAsItWas()
    {
        QFETCH(bool, multiLine);
        QFETCH(bool, editorMade);
        auto *row = new QWidget;
        auto *pair = new QHBoxLayout(row);
        // Zero margins put both fields flush in the row, so their geometry can be compared
        // directly.
        pair->setContentsMargins(0, 0, 0, 0);
        auto *fixe = new FormFieldWidget(QStringLiteral("fixe"));
        auto *other = new FormFieldWidget(QStringLiteral("cellulaire"),
                                          multiLine ? FormFieldWidget::Kind::MultiLine : FormFieldWidget::Kind::Line);
        other->setText(QStringLiteral("5145551234"));
        pair->addWidget(fixe, 1);
        pair->addWidget(other, 1);
        auto *column = new QVBoxLayout(page);
        column->addWidget(row);
        column->addStretch(1);
        // editor() makes the editor on the spot, so this row tests the case where the neighbour
        // has one.
        if (editorMade)
            QVERIFY(other->editor());
        // Grabs need a window that is on screen and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(page));
        settle(other);
        const QRect before = other->geometry();
        const QRect value = other->valueRect();
        const QImage look = other->grab().toImage();

        fixe->setErrorText(QStringLiteral("doit contenir 10 chiffres."));
        // The taller field arrives through a posted layout, so the test waits for it.
        QTRY_VERIFY(fixe->height() > before.height());
        settle(other);
        // The row grows, but the neighbour keeps its top, its width, the place of its value and,
        // when made, its editor's geometry.
        QCOMPARE(other->y(), before.y());
        QCOMPARE(other->width(), before.width());
        QCOMPARE(other->valueRect(), value);
        if (editorMade)
            QCOMPARE(other->editor()->geometry(), value);
        QImage now = other->grab().toImage();
        // The old top part must be pixel for pixel the same.
        QCOMPARE(now.copy(0, 0, before.width(), before.height()), look);
        // Below its own height the neighbour paints nothing.
        QImage blank(now.width(), now.height() - before.height(), now.format());
        blank.fill(page->palette().window().color());
        QCOMPARE(now.copy(0, before.height(), now.width(), blank.height()), blank);
    }

    void readOnlyFieldOpensOnPressOrEnter()
    {
        auto *field = place(new FormFieldWidget(QStringLiteral("Date du RDV")));
        QSignalSpy activated(field, &FormFieldWidget::activated);
        // An editable field treats a press as typing, so it does not activate.
        QTest::mouseClick(field->editor(), Qt::LeftButton);
        QCOMPARE(activated.count(), 0);
        field->setReadOnly(true);
        QTest::mouseClick(field->editor(), Qt::LeftButton);
        QCOMPARE(activated.count(), 1);
        field->editor()->setFocus();
        // With read-only on, both a click and Return emit activated, so two in total.
        QTest::keyClick(field->editor(), Qt::Key_Return);
        QCOMPARE(activated.count(), 2);
    }

    void leavingTheFieldIsTold()
    {
        auto *field = place(new FormFieldWidget(QStringLiteral("Prix")));
        // A second editor to move focus to.
        auto *other = new QLineEdit(page);
        other->show();
        // Focus events reach widgets only in the active window.
        QVERIFY(QTest::qWaitForWindowActive(page));
        QSignalSpy focus(field, &FormFieldWidget::focusChanged);
        field->editor()->setFocus(Qt::TabFocusReason);
        other->setFocus(Qt::TabFocusReason);
        // One focusChanged(true) on entering the field and one focusChanged(false) on leaving it.
        QCOMPARE(focus.count(), 2);
        QCOMPARE(focus.at(0).at(0).toBool(), true);
        QCOMPARE(focus.at(1).at(0).toBool(), false);
    }

    // A note's editor is made when first needed; the field looks the same
    // before and after, text or hint, and keeps its height.
    void aNoteLooksTheSameBeforeItsEditorIsMade_data()
    {
        QTest::addColumn<QString>("text");
        // The empty row shows the hint instead of text, and must match just as well.
        QTest::newRow("text") << QStringLiteral("Mord parfois, museler");
        QTest::newRow("hint") << QString();
    }

    void aNoteLooksTheSameBeforeItsEditorIsMade()
    {
        QFETCH(QString, text);
        auto *field = place(new FormFieldWidget(QStringLiteral("Note RDV"), FormFieldWidget::Kind::MultiLine));
        field->setText(text);
        QVERIFY(QTest::qWaitForWindowExposed(page));
        settle(field);
        // Showing and painting the note must not make its editor.
        QVERIFY(!field->hasEditor());
        const int height = field->height();
        const QImage before = field->grab().toImage();

        // textEdit() makes the editor; the field's height, text and pixels must stay as they were.
        QVERIFY(field->textEdit());
        settle(field->textEdit());
        QCOMPARE(field->height(), height);
        QCOMPARE(field->text(), text);
        QCOMPARE(field->grab().toImage(), before);
    }

    // A line field's editor is made when first needed too: before, the
    // field looks and measures as after, whatever its state.
    void aLineLooksTheSameBeforeItsEditorIsMade_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        // State codes: 0 plain, 1 read-only with a value look, 2 disabled, 3 a 13-pixel text size.
        // The texts add trailing spaces and characters beyond Latin-1.
        QTest::newRow("text") << QStringLiteral("Gagné") << 0;
        QTest::newRow("hint") << QString() << 0;
        QTest::newRow("trailing blanks") << QStringLiteral("Rex  ") << 0;
        QTest::newRow("beyond Latin-1") << QStringLiteral("Łukasz — 犬 ✂") << 0;
        QTest::newRow("read-only figure") << QStringLiteral("57.49") << 1;
        QTest::newRow("disabled") << QStringLiteral("Museler") << 2;
        QTest::newRow("smaller") << QStringLiteral("514 555-0199") << 3;
    }

    void aLineLooksTheSameBeforeItsEditorIsMade()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        auto *field = place(new FormFieldWidget(QStringLiteral("Prénom")));
        if (state == 1) {
            field->setReadOnly(true);
            field->setValueLook(QColor(0x75, 0x75, 0x75), true);
        }
        if (state == 2)
            field->setEnabled(false);
        if (state == 3)
            field->setTextPixelSize(13);
        field->setText(text);
        // Laid out ahead or at its first paint: the same.
        if (state == 0)
            field->prepareText();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        settle(field);
        // Showing the field must not make its editor.
        QVERIFY(!field->hasEditor());
        const QSize hint = field->sizeHint();
        const QRect value = field->valueRect();
        const QImage before = field->grab().toImage();

        QVERIFY(field->lineEdit());
        settle(field->lineEdit());
        // The editor is placed exactly on the painted value rect and changes neither the size
        // hint, the text, the read-only state nor a pixel.
        QCOMPARE(field->sizeHint(), hint);
        QCOMPARE(field->lineEdit()->geometry(), value);
        QCOMPARE(field->text(), text);
        QCOMPARE(field->isReadOnly(), state == 1);
        QCOMPARE(field->grab().toImage(), before);
    }

    // What only typing needs is set up when the editor is made, once, and
    // before the focus reaches it (a box may open on the focus); the text's
    // changes are told with or without an editor.
    void whatTypingNeedsWaitsForTheEditor()
    {
        auto *field = place(new FormFieldWidget(QStringLiteral("Race")));
        QVERIFY(QTest::qWaitForWindowActive(page));
        settle(field);
        QSignalSpy changed(field, &FormFieldWidget::textChanged);
        QList<bool> focusedWhenReady;
        // The callback is held until the line editor exists; it records whether focus was already
        // there.
        field->whenLineEditMade([&](QLineEdit *line) { focusedWhenReady << line->hasFocus(); });
        field->setText(QStringLiteral("Caniche"));
        // Setting the same text twice gives a single textChanged, and no editor is made for it.
        field->setText(QStringLiteral("Caniche"));
        QVERIFY(!field->hasEditor());
        QVERIFY(focusedWhenReady.isEmpty());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toString(), QStringLiteral("Caniche"));

        const QRect value = field->valueRect();
        // A click 10 pixels into the value, halfway down, makes the editor.
        QTest::mouseClick(field, Qt::LeftButton, {}, value.topLeft() + QPoint(10, value.height() / 2));
        // The callback ran once, before focus reached the editor.
        QCOMPARE(focusedWhenReady, QList<bool>{false});
        QCOMPARE(QApplication::focusWidget(), field->lineEdit());
        // End moves past "Caniche" so the typed text appends. The textChanged signal follows
        // typing and setText alike once the editor exists.
        QTest::keyClick(field->lineEdit(), Qt::Key_End);
        QTest::keyClicks(field->lineEdit(), QStringLiteral(" nain"));
        QCOMPARE(changed.last().at(0).toString(), QStringLiteral("Caniche nain"));
        field->setText(QStringLiteral("Beagle"));
        QCOMPARE(changed.last().at(0).toString(), QStringLiteral("Beagle"));

        // Once made, at once; a note has no line editor.
        bool atOnce = false;
        // Once the editor exists, a new callback runs immediately, and the earlier one is not run
        // again.
        field->whenLineEditMade([&](QLineEdit *line) { atOnce = line == field->lineEdit(); });
        QVERIFY(atOnce);
        QCOMPARE(focusedWhenReady.size(), 1);
        auto *note = new FormFieldWidget(QStringLiteral("Note"), FormFieldWidget::Kind::MultiLine, page);
        bool noteReady = false;
        // A note has no line editor, so this callback never runs, while its typing still emits
        // textChanged.
        note->whenLineEditMade([&](QLineEdit *) { noteReady = true; });
        QSignalSpy noteChanged(note, &FormFieldWidget::textChanged);
        note->textEdit()->setFocus();
        QTest::keyClicks(note->textEdit(), QStringLiteral("Calme"));
        QVERIFY(!noteReady);
        QCOMPARE(noteChanged.last().at(0).toString(), QStringLiteral("Calme"));
    }

    // A read-only field opens its picker at the first press, editor made or
    // not; a press elsewhere puts the caret where it fell.
    void aLineAnswersItsFirstPress()
    {
        auto *date = place(new FormFieldWidget(QStringLiteral("Date du RDV")));
        auto *name = new FormFieldWidget(QStringLiteral("Nom"));
        // page->layout() is the column place() made, so name goes below date.
        page->layout()->addWidget(name);
        date->setReadOnly(true);
        date->setText(QStringLiteral("2024-03-15 09:30"));
        name->setText(QStringLiteral("ab cd"));
        QVERIFY(QTest::qWaitForWindowActive(page));
        settle(name);
        QSignalSpy activated(date, &FormFieldWidget::activated);
        const QRect dateValue = date->valueRect();
        // Pressing on the read-only value activates once on the first press and makes the editor
        // as well.
        QTest::mouseClick(date, Qt::LeftButton, {}, dateValue.topLeft() + QPoint(10, dateValue.height() / 2));
        QCOMPARE(activated.count(), 1);
        QVERIFY(date->hasEditor());
        // A press on the caption above is none on the value.
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(dateValue.center().x(), 2));
        QCOMPARE(activated.count(), 1);

        const QRect nameValue = name->valueRect();
        // The text cursor over the value alone, as over the editor.
        QTest::mouseMove(name, nameValue.center());
        // The cursor changes on mouse moves, so the test polls: I-beam over the value, arrow over
        // the caption.
        QTRY_COMPARE(name->cursor().shape(), Qt::IBeamCursor);
        QTest::mouseMove(name, QPoint(nameValue.center().x(), 2));
        QTRY_COMPARE(name->cursor().shape(), Qt::ArrowCursor);
        QFont valueFont = name->font();
        valueFont.setPixelSize(14);
        // The x is 4 + 2 pixels plus the width of "ab" at 14 pixels, so the click falls between
        // "b" and the space. The caret should land at 2, and typing "x" should give "abx cd".
        const int afterAb = 4 + 2 + QFontMetrics(valueFont).horizontalAdvance(QStringLiteral("ab"));
        QTest::mouseClick(name, Qt::LeftButton, {}, nameValue.topLeft() + QPoint(afterAb, nameValue.height() / 2));
        QCOMPARE(QApplication::focusWidget(), name->lineEdit());
        QCOMPARE(name->lineEdit()->cursorPosition(), 2);
        QTest::keyClicks(name->lineEdit(), QStringLiteral("x"));
        QCOMPARE(name->text(), QStringLiteral("abx cd"));
    }

    // What a note is called, and how it is set, stay with the editor made.
    void aNoteKeepsItsNameAndSettings()
    {
        auto *note = new FormFieldWidget(QString(), FormFieldWidget::Kind::MultiLine, page);
        // Every setting is made before any editor exists, then checked on the editor made
        // afterwards.
        note->setValueName(QStringLiteral("Note client 4"));
        note->setHint(QStringLiteral("Santé"));
        note->setReadOnly(true);
        note->setTextPixelSize(17);
        note->setValueInputHints(Qt::ImhDigitsOnly);
        QVERIFY(note->isReadOnly());
        QVERIFY(!note->hasEditor());
        // With both a hint and a value name, the editor's name is the hint "Santé".
        QCOMPARE(note->editor()->accessibleName(), QStringLiteral("Santé"));
        QCOMPARE(note->textEdit()->placeholderText(), QStringLiteral("Santé"));
        QVERIFY(note->textEdit()->isReadOnly());
        QCOMPARE(note->textEdit()->font().pixelSize(), 17);
        QCOMPARE(note->textEdit()->inputMethodHints(), Qt::ImhDigitsOnly);

        auto *line = new FormFieldWidget(QStringLiteral("Courriel"), FormFieldWidget::Kind::Line, page);
        line->setValueInputHints(Qt::ImhEmailCharactersOnly);
        QVERIFY(!line->hasEditor());
        // Input hints reach the line editor whether set before it is made or after.
        QCOMPARE(line->lineEdit()->inputMethodHints(), Qt::ImhEmailCharactersOnly);
        line->setValueInputHints(Qt::ImhDigitsOnly);
        QCOMPARE(line->lineEdit()->inputMethodHints(), Qt::ImhDigitsOnly);

        auto *unnamed = new FormFieldWidget(QString(), FormFieldWidget::Kind::MultiLine, page);
        unnamed->setValueName(QStringLiteral("Note client 3"));
        QVERIFY(!unnamed->hasEditor());
        // Without a hint, the value name becomes the editor's name.
        QCOMPARE(unnamed->editor()->accessibleName(), QStringLiteral("Note client 3"));
    }

    // A read-only value that opens a picker or a list is pressed on the bus
    // as it is with a click or Enter, with or without its editor; other
    // fields have no press.
    void aFieldThatOpensAListIsPressed_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("pressed");
        // A press action needs both read-only and a connection to activated; either alone gives
        // none.
        QTest::newRow("a list's value") << true << true << true;
        QTest::newRow("a read-only value") << true << false << false;
        QTest::newRow("a typed value") << false << true << false;
    }

    void aFieldThatOpensAListIsPressed()
    {
        QFETCH(bool, readOnly);
        QFETCH(bool, opens);
        QFETCH(bool, pressed);
        auto *field = place(new FormFieldWidget(QStringLiteral("Extraction")));
        field->setReadOnly(readOnly);
        int activations = 0;
        if (opens)
            connect(field, &FormFieldWidget::activated, this, [&activations] { ++activations; });
        settle(field);
        // Checked before and after the editor is made. Each press that is offered is done, so
        // pressed rows must end with exactly two activations.
        for (bool made : {false, true}) {
            if (made)
                field->editor();
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
            const QStringList actions = iface->actionInterface() ? iface->actionInterface()->actionNames() : QStringList();
            QCOMPARE(actions.contains(QAccessibleActionInterface::pressAction()), pressed);
            if (pressed)
                iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(activations, pressed ? 2 : 0);
    }

    // A Tab into a field is one focus event, its editor's, whichever way
    // and whatever the field holds; the field is not announced after it.
    void aTabIntoAFieldIsOneFocusEvent_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("backwards");
        QTest::newRow("a line, forwards") << int(FormFieldWidget::Kind::Line) << false;
        QTest::newRow("a note, forwards") << int(FormFieldWidget::Kind::MultiLine) << false;
        QTest::newRow("a line, backwards") << int(FormFieldWidget::Kind::Line) << true;
        QTest::newRow("a note, backwards") << int(FormFieldWidget::Kind::MultiLine) << true;
    }

    void aTabIntoAFieldIsOneFocusEvent()
    {
        QFETCH(int, kind);
        QFETCH(bool, backwards);
        auto *column = new QVBoxLayout(page);
        auto *before = new FormFieldWidget(QStringLiteral("Prénom"));
        auto *reached = new FormFieldWidget(QStringLiteral("Note client"), FormFieldWidget::Kind(kind));
        reached->setText(QStringLiteral("Calme"));
        auto *after = new FormFieldWidget(QStringLiteral("Nom"));
        for (FormFieldWidget *field : {before, reached, after})
            column->addWidget(field);
        column->addStretch(1);
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        settle(after);
        (backwards ? after : before)->editor()->setFocus(Qt::TabFocusReason);
        // Clearing drops the focus events from the setup so only the Tab's events are counted.
        HeardEvents::clear();
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(reached->hasEditor());
        QCOMPARE(QApplication::focusWidget(), reached->editor());
        const QList<HeardEvent> focus = HeardEvents::of(QAccessible::Focus);
        // Exactly one Focus event, sent by the reached field's newly made editor and carrying the
        // caption as its name.
        QCOMPARE(focus.size(), 1);
        QCOMPARE(focus.first().object.data(), static_cast<QObject *>(reached->editor()));
        QCOMPARE(focus.first().name, QStringLiteral("Note client"));
    }

    // Reached by Tab, its editor takes the keys and keeps the field's place
    // in the keyboard's order; nothing written by the program was an edit.
    void aNoteIsReachedByTabAndTyped()
    {
        auto *column = new QVBoxLayout(page);
        auto *before = new FormFieldWidget(QStringLiteral("Prénom"));
        before->setText(QStringLiteral("Julie"));
        auto *note = new FormFieldWidget(QStringLiteral("Note client"), FormFieldWidget::Kind::MultiLine);
        auto *after = new FormFieldWidget(QStringLiteral("Nom"));
        for (FormFieldWidget *field : {before, note, after})
            column->addWidget(field);
        column->addStretch(1);
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        settle(after);
        QSignalSpy edited(note, &FormFieldWidget::edited);
        QSignalSpy focus(note, &FormFieldWidget::focusChanged);
        // Text set by code before the note is reached is no edit.
        note->setText(QStringLiteral("Calme"));
        QCOMPARE(edited.count(), 0);

        before->editor()->setFocus(Qt::TabFocusReason);
        // Tab from before makes the note's editor and focuses it, giving one focusChanged.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(note->hasEditor());
        QCOMPARE(QApplication::focusWidget(), note->textEdit());
        QCOMPARE(focus.count(), 1);
        QTest::keyClick(note->textEdit(), Qt::Key_End);
        QTest::keyClicks(note->textEdit(), QStringLiteral(", doux"));
        QCOMPARE(note->text(), QStringLiteral("Calme, doux"));
        QVERIFY(edited.count() > 0);
        // Tab inside the note moves to the next field rather than typing a tab, and focusChanged
        // reports leaving.
        QTest::keyClick(note->textEdit(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after->editor());
        QCOMPARE(focus.count(), 2);
    }

    // Shift+Tab reaches fields whose editors are not made yet, in order,
    // and leaves one whose editor is made for the field before.
    void fieldsAreReachedBackwards()
    {
        auto *column = new QVBoxLayout(page);
        QList<FormFieldWidget *> fields;
        for (const QString &caption : {QStringLiteral("Prénom"), QStringLiteral("Nom"), QStringLiteral("Courriel")}) {
            fields << new FormFieldWidget(caption);
            column->addWidget(fields.last());
        }
        column->addStretch(1);
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        settle(fields.last());
        fields.at(2)->editor()->setFocus(Qt::TabFocusReason);
        // Shift+Tab from the third field reaches the second, whose editor is made only on arrival;
        // the first one has none yet.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), fields.at(1)->lineEdit());
        QVERIFY(!fields.at(0)->hasEditor());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), fields.at(0)->lineEdit());
        // Tab from the first field leads forwards again to the second.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fields.at(1)->lineEdit());
    }

    // A press puts the caret where it fell.
    void aPressOnANoteTypesWhereItFell()
    {
        auto *note = place(new FormFieldWidget(QStringLiteral("Note RDV"), FormFieldWidget::Kind::MultiLine));
        note->setText(QStringLiteral("ab cd"));
        QVERIFY(QTest::qWaitForWindowActive(page));
        settle(note);
        const QRect value = note->valueRect();
        QVERIFY(value.isValid());
        QFont valueFont = note->font();
        valueFont.setPixelSize(14);
        // The x is 4 pixels plus the width of "ab" at 14 pixels, which must put the caret at 2
        // once the click makes the editor.
        const int xAfterAb = 4 + QFontMetrics(valueFont).horizontalAdvance(QStringLiteral("ab"));
        QTest::mouseClick(note, Qt::LeftButton, {}, value.topLeft() + QPoint(xAfterAb, value.height() / 2));
        QVERIFY(note->hasEditor());
        QCOMPARE(QApplication::focusWidget(), note->textEdit());
        QCOMPARE(note->textEdit()->textCursor().position(), 2);
    }

    // Lines of their own, or a text wider than the field, are the editor's.
    void aLongNoteHasItsEditor()
    {
        auto *note = place(new FormFieldWidget(QStringLiteral("Note RDV"), FormFieldWidget::Kind::MultiLine));
        // A line break makes the editor at once, within setText.
        note->setText(QStringLiteral("un\ndeux"));
        QVERIFY(note->hasEditor());

        auto *wide = new FormFieldWidget(QStringLiteral("Note animal"), FormFieldWidget::Kind::MultiLine);
        page->layout()->addWidget(wide);
        QVERIFY(QTest::qWaitForWindowExposed(page));
        settle(wide);
        QVERIFY(!wide->hasEditor());
        // A text wider than the field also needs the editor; it may come after a layout pass,
        // hence QTRY.
        wide->setText(QString(200, QLatin1Char('x')));
        QTRY_VERIFY(wide->hasEditor());
        QCOMPARE(wide->text(), QString(200, QLatin1Char('x')));
        // The grown editor must be taller than one line as FormTextEdit::heightFor measures it.
        QTRY_VERIFY(wide->textEdit()->height() > FormTextEdit::heightFor(wide->textEdit()->font(), 1));
    }

    // A painted picture stands and looks where a picture's label stood,
    // after a control or first; hidden, it leaves no room.
    void aPaintedIconLooksAsALabelDid_data()
    {
        QTest::addColumn<bool>("afterAControl");
        QTest::newRow("first") << false;
        QTest::newRow("after a control") << true;
    }

    void aPaintedIconLooksAsALabelDid()
    {
        QFETCH(bool, afterAControl);
        const QPixmap home = frameIconPixmap(FrameIcon::Home, QColor(0x39, 0xC9, 0xBB), 20);
        // Look 1 adds the picture as a QLabel, look 2 paints it with addLeadingIcon and look 0
        // adds none. Each can come after a tool button.
        const auto field = [&](int look) {
            auto *f = new FormFieldWidget(QStringLiteral("Adresse"));
            if (afterAControl) {
                auto *swap = new QToolButton;
                swap->setIcon(frameIcon(FrameIcon::Phone, Qt::black, 20));
                swap->setAutoRaise(true);
                f->addLeading(swap);
            }
            if (look == 1) {
                auto *label = new QLabel;
                label->setPixmap(home);
                f->addLeading(label);
            } else if (look == 2) {
                f->addLeadingIcon(home);
            }
            f->setText(QStringLiteral("12 rue Principale"));
            f->resize(300, 60);
            return f;
        };
        // Fields without a parent are owned here and freed at the end.
        std::unique_ptr<FormFieldWidget> label(field(1));
        std::unique_ptr<FormFieldWidget> painted(field(2));
        std::unique_ptr<FormFieldWidget> none(field(0));
        // Shown and with posted events run before grabbing, so layout is current.
        const auto look = [](FormFieldWidget *f) {
            f->show();
            QCoreApplication::sendPostedEvents();
            return f->grab().toImage();
        };
        QCOMPARE(look(painted.get()), look(label.get()));
        QVERIFY(look(painted.get()) != look(none.get()));
        // A hidden icon must give the same image as no icon, so it keeps no room.
        painted->setLeadingIconVisible(0, false);
        QCOMPARE(look(painted.get()), look(none.get()));
        painted->setLeadingIconVisible(0, true);
        // Swapping in a differently coloured pixmap must change the look, and putting the first
        // one back must restore it.
        painted->setLeadingIcon(0, frameIconPixmap(FrameIcon::Home, QColor(0x80, 0x00, 0x80), 20));
        const QImage purple = look(painted.get());
        QVERIFY(purple != look(label.get()));
        painted->setLeadingIcon(0, home);
        QCOMPARE(look(painted.get()), look(label.get()));
    }

    void notesGrowWithTheirText()
    {
        auto *field = place(new FormFieldWidget(QStringLiteral("Note RDV"), FormFieldWidget::Kind::MultiLine));
        // Waits until the note's editor has its laid-out height, kept as the one-line height.
        QTRY_VERIFY(field->textEdit()->height() > 0);
        const int one = field->textEdit()->height();
        field->setText(QStringLiteral("un\ndeux\ntrois\nquatre"));
        const int lines = field->textEdit()->fontMetrics().lineSpacing();
        // Three extra lines must add at least three line spacings.
        QTRY_VERIFY(field->textEdit()->height() >= one + 3 * lines);
        field->setText(QString());
        // Clearing the text shrinks the note back to exactly one line.
        QTRY_COMPARE(field->textEdit()->height(), one);
    }
};

BRINDEL_TEST_MAIN(TestFormFieldWidget)
#include "tst_formfieldwidget.moc"
