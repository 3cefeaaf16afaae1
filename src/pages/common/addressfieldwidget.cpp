/*
 * Joins a line field to the places lookup and a suggestion popup: edits start a search, each reply
 * is stored in m_rules and the popup refreshes from it, and a choice or Enter writes text through
 * the rules and marks the field changed. The popup and its connections exist only once the field's
 * editor is made.
 */
#include "pages/common/addressfieldwidget.h"

#include "platform/placesautocomplete.h"
#include "widgets/fields/typeaheadpopup.h"

#include <QLineEdit>

namespace {

const QColor kLightBlue(0xBB, 0xDE, 0xFB);

} // namespace

AddressFieldWidget::AddressFieldWidget(const QString &caption, QWidget *parent)
    : FormFieldWidget(caption, Kind::Line, parent)
    , m_places(new PlacesAutocomplete(this))
{
    setUp();
}

AddressFieldWidget::AddressFieldWidget(const QString &caption, const QString &placesUrl, const QString &apiKey,
                                       QWidget *parent)
    : FormFieldWidget(caption, Kind::Line, parent)
    , m_places(new PlacesAutocomplete(placesUrl, apiKey, this))
{
    setUp();
}

void AddressFieldWidget::setUp()
{
    setValueInputHints(Qt::ImhNoAutoUppercase);
    // Suggestions follow typing: they wait for the editor.
    whenLineEditMade([this](QLineEdit *line) {
        // The popup's text argument is ignored: it shows the stored suggestions, with no second
        // line.
        m_box = new TypeAheadPopup(line, [this](const QString &) {
            QList<Suggestion> tiles;
            for (const QString &adresse : m_rules.suggestions())
                tiles.append({adresse, QString()});
            return tiles;
        });
        m_box->setMinimumChars(AddressFieldRules::kMinimumChars);
        m_box->setColors(kLightBlue, Qt::black);
        m_box->setTitlePixelSize(12);
        // textEdited fires only on the user's typing, so the setText calls below start no search.
        connect(line, &QLineEdit::textEdited, this, &AddressFieldWidget::search);
        connect(m_box, &TypeAheadPopup::chosen, this, [this](int row) {
            const QString text = m_rules.chosen(row);
            if (text.isEmpty())
                return;
            setText(text);
            markChanged();
        });
        connect(line, &QLineEdit::returnPressed, this, [this] {
            setText(m_rules.submitted(text()));
            markChanged();
        });
    });
}

TypeAheadPopup *AddressFieldWidget::suggestionBox() const
{
    // Called for its effect: it makes the editor, and with it the box, before the box is returned.
    lineEdit();
    return m_box;
}

void AddressFieldWidget::search(const QString &text)
{
    // Too short a text asks nothing and leaves the earlier suggestions in place.
    if (!AddressFieldRules::asksFor(text))
        return;
    m_places->search(text, [this](const QString &answered, const QStringList &descriptions) {
        showSuggestions(answered, descriptions);
    });
}

void AddressFieldWidget::showSuggestions(const QString &answeredText, const QStringList &descriptions)
{
    m_rules.answer(answeredText, descriptions);
    suggestionBox()->refresh();
}

void AddressFieldWidget::markChanged()
{
    m_changed = true;
    emit changed();
}
