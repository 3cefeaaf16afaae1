/*
 * Drives a real AddressFieldWidget in a shown window against a FakeWebService. The service answers
 * the autocomplete path with two predictions, unless a test replaces that answer. The checks cover
 * the request the widget sends, that typing alone is not a change, and that choosing a suggestion
 * or pressing Enter is one. init starts a fresh fake service before each test, and cleanup
 * destroys the window and then the service. Each test calls open() with an API key, types with
 * real key events, and uses QTRY to wait for the asynchronous reply.
 */
#include "support/fakewebservice.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "pages/common/addressfieldwidget.h"
#include "widgets/fields/typeaheadpopup.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kPath = u"/maps/place/autocomplete/json"_s;

// Builds an autocomplete reply with status OK and one prediction object per description, separated
// by commas. Descriptions are pasted in unescaped, so they must carry no quote or backslash.
FakeAnswer predictions(const QStringList &descriptions)
{
    QByteArray json = R"({"status":"OK","predictions":[)";
    for (qsizetype i = 0; i < descriptions.size(); ++i) {
        if (i)
            json += ',';
        json += R"({"description":")" + descriptions.at(i).toUtf8() + R"("})";
    }
    json += "]}";
    return FakeAnswer::bytes(json, "application/json");
}

} // namespace

class TestAddressFieldWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeWebService> fake;
    std::unique_ptr<QWidget> window;
    AddressFieldWidget *field = nullptr;

    void open(const QString &key)
    {
        window.reset(showTestWindow());
        auto *column = new QVBoxLayout(window.get());
        // The URL is the fake's base URL followed by the path without its leading slash. An empty
        // key turns the field into plain text, as the last test shows.
        field = new AddressFieldWidget(u"adresse"_s, fake->baseUrl().toString() + kPath.mid(1), key);
        column->addWidget(field);
        column->addStretch(1);
        field->lineEdit()->setFocus();
        // Later key events and Enter go to the line edit, so the test waits until it actually
        // holds focus.
        QTRY_VERIFY(field->lineEdit()->hasFocus());
    }

    void type(const QString &text) { QTest::keyClicks(field->lineEdit(), text); }

private slots:
    void init()
    {
        fake = std::make_unique<FakeWebService>();
        fake->reply(kPath, predictions({u"12 Rue Laval, Montréal, QC"_s, u"12 Rue Laval, Québec, QC"_s}));
    }

    void cleanup()
    {
        window.reset();
        fake.reset();
    }

    void asksFromTheSecondCharacterForCanadaInFrench()
    {
        open(u"CLE-MAPS"_s);
        type(u"1"_s);
        // The single "1" must not ask; the one request counted is the one sent after "2".
        type(u"2"_s);
        QTRY_COMPARE(fake->count(kPath), 1);
        const FakeRequest asked = fake->last(kPath);
        QCOMPARE(asked.method, QByteArray("GET"));
        // The request carries the typed text and the key, and restricts results to Canada in
        // French.
        QCOMPARE(asked.queryItem(u"input"_s), u"12"_s);
        QCOMPARE(asked.queryItem(u"key"_s), u"CLE-MAPS"_s);
        QCOMPARE(asked.queryItem(u"components"_s), u"country:ca"_s);
        QCOMPARE(asked.queryItem(u"language"_s), u"fr"_s);
        QTRY_COMPARE(field->suggestionBox()->count(), 2);
    }

    void typingAloneChangesNothing()
    {
        open(u"k"_s);
        QSignalSpy changed(field, &AddressFieldWidget::changed);
        type(u"12 rue la"_s);
        QTRY_COMPARE(field->suggestionBox()->count(), 2);
        // Suggestions arriving leave the text as typed and emit no changed signal.
        QCOMPARE(field->text(), u"12 rue la"_s);
        QVERIFY(!field->isChanged());
        QCOMPARE(changed.count(), 0);
    }

    void choosingASuggestionWritesItAndIsAChange()
    {
        open(u"k"_s);
        type(u"12 rue la"_s);
        QTRY_COMPARE(field->suggestionBox()->count(), 2);
        // Choosing index 1 writes the second description, and the field stays marked as changed
        // until clearChanged().
        field->suggestionBox()->choose(1);
        QCOMPARE(field->text(), u"12 Rue Laval, Québec, QC"_s);
        QVERIFY(field->isChanged());
        field->clearChanged();
        QVERIFY(!field->isChanged());
    }

    void enterWithSuggestionsTakesTheFirst()
    {
        open(u"k"_s);
        QSignalSpy changed(field, &AddressFieldWidget::changed);
        type(u"12 rue la"_s);
        // Waiting on answeredText ensures the reply for the full text, not one for an earlier
        // prefix, is in before Enter is pressed.
        QTRY_COMPARE(field->answeredText(), u"12 rue la"_s);
        QCOMPARE(field->suggestions().size(), 2);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QCOMPARE(field->text(), u"12 Rue Laval, Montréal, QC"_s);
        QVERIFY(field->isChanged());
        // Enter emits changed exactly once.
        QCOMPARE(changed.count(), 1);
    }

    void enterWithoutSuggestionsKeepsTheTextAndIsAChange()
    {
        // Every request now gets an empty prediction list, so Enter has no suggestion to take.
        fake->reply(kPath, FakeAnswer::bytes(R"({"status":"ZERO_RESULTS","predictions":[]})", "application/json"));
        open(u"k"_s);
        type(u"99 chemin inconnu"_s);
        QTRY_VERIFY(fake->count(kPath) >= 1);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QCOMPARE(field->text(), u"99 chemin inconnu"_s);
        QVERIFY(field->isChanged());
    }

    void anEmptyListOfPredictionsEmptiesTheSuggestions()
    {
        open(u"k"_s);
        type(u"12 rue la"_s);
        QTRY_COMPARE(field->answeredText(), u"12 rue la"_s);
        QCOMPARE(field->suggestions().size(), 2);
        // The empty answer is registered before "z" is typed, so the request for "12 rue laz"
        // receives it. It must clear the two earlier suggestions and hide the box.
        fake->reply(kPath, FakeAnswer::bytes(R"({"status":"ZERO_RESULTS","predictions":[]})", "application/json"));
        type(u"z"_s);
        QTRY_COMPARE(field->answeredText(), u"12 rue laz"_s);
        QVERIFY(field->suggestions().isEmpty());
        QTRY_VERIFY(!field->suggestionBox()->isShown());
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QCOMPARE(field->text(), u"12 rue laz"_s);
    }

    void withoutAKeyItIsAPlainTextField()
    {
        open(QString());
        type(u"12 rue la"_s);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QCOMPARE(field->text(), u"12 rue la"_s);
        // A request would have come long before the page's own next one.
        fake->reply(u"ping.php"_s, u"ok"_s);
        postAndWait(u"ping.php"_s, {});
        QCOMPARE(fake->count(kPath), 0);
        QVERIFY(!field->suggestionBox()->isShown());
    }
};

BRINDEL_TEST_MAIN(TestAddressFieldWidget)
#include "tst_addressfieldwidget.moc"
