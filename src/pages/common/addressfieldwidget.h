#pragma once

#include "pages/common/addressfieldrules.h"
#include "widgets/fields/formfieldwidget.h"

class PlacesAutocomplete;
class TypeAheadPopup;

// An address field that suggests addresses as they are typed, from the
// installation's maps service (maps/placesUrl with maps/apiKey). Without a key
// it asks nothing and offers nothing: a plain text field.
//
// Typing alone is not a change of the address: changed() comes only when a
// suggestion is chosen or Enter is pressed, and isChanged() holds it until
// clearChanged(). setText() and text() are the field's own.
class AddressFieldWidget : public FormFieldWidget
{
    Q_OBJECT
public:
    explicit AddressFieldWidget(const QString &caption, QWidget *parent = nullptr);
    // The maps service given instead of the installation's (demo and tests).
    AddressFieldWidget(const QString &caption, const QString &placesUrl, const QString &apiKey,
                       QWidget *parent = nullptr);

    bool isChanged() const { return m_changed; }
    void clearChanged() { m_changed = false; }

    // The suggestions offered now, those of the last reply.
    QStringList suggestions() const { return m_rules.suggestions(); }
    // The text the last reply answered: replies to earlier keystrokes come first.
    QString answeredText() const { return m_rules.answeredText(); }
    // Suggestions answering `answeredText`, as a reply brings them.
    void showSuggestions(const QString &answeredText, const QStringList &descriptions);
    // Made with the field's editor, for the asking.
    TypeAheadPopup *suggestionBox() const;

signals:
    // A suggestion was chosen or Enter pressed.
    void changed();

private:
    void setUp();
    void search(const QString &text);
    void markChanged();

    AddressFieldRules m_rules;
    PlacesAutocomplete *m_places = nullptr;
    TypeAheadPopup *m_box = nullptr;
    bool m_changed = false;
};
