#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QListView>
#include <QString>

#include <functional>

class QLineEdit;
class SuggestionModel;

// One suggestion: a bold first line and an optional second one.
struct Suggestion
{
    QString title;
    QString subtitle;
};

// The suggestion box of a type-ahead field: a list under the field, filled
// from `source` at each keystroke, with no delay. Choosing a row (a click, or
// the arrows and Enter) emits chosen(); Enter without a row is the field's
// own returnPressed(). Typing changes only the field's text.
class TypeAheadPopup : public QObject
{
    Q_OBJECT
public:
    using Source = std::function<QList<Suggestion>(const QString &text)>;

    TypeAheadPopup(QLineEdit *field, Source source);
    ~TypeAheadPopup() override;

    // Suggestions start at this many characters (0: as soon as the field has the focus).
    void setMinimumChars(int chars) { m_minimumChars = chars; }
    // An empty list hides the box; otherwise it shows `noResultText`.
    void setHideWhenEmpty(bool hide) { m_hideWhenEmpty = hide; }
    void setNoResultText(const QString &text) { m_noResult = text; }
    void setColors(const QColor &background, const QColor &text);
    void setTitlePixelSize(int pixels);

    // Fills the box again from the field's text (suggestions that arrived later).
    void refresh();
    void hide();
    bool isShown() const;
    // The rows shown (the no-result row is none).
    int count() const;
    // The box, once it has been shown.
    QListView *view() const { return m_view; }
    // Chooses the row as a click would.
    void choose(int row);

signals:
    void chosen(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    QListView *ensureView();
    void applyColors();

    QPointer<QLineEdit> m_field;
    // What the filter watches, compared untyped: a field being destroyed
    // still sends its focus-out, when it is no longer a QLineEdit.
    const QObject *m_watched = nullptr;
    Source m_source;
    QString m_viewName;
    QPointer<QListView> m_view;
    SuggestionModel *m_model = nullptr;
    int m_minimumChars = 1;
    bool m_hideWhenEmpty = true;
    QString m_noResult;
    QColor m_background = Qt::white;
    QColor m_text = Qt::black;
    int m_titlePixels = 12;
};
