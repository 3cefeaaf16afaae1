#pragma once

#include <QListWidget>
#include <QPointer>

class FormFieldWidget;

// The suggestions of a type-ahead field, floating under it inside the page
// (no window of its own, so typing goes on in the field). Rows are in bold;
// with none, a grey line says so. A click or Enter on a row chooses it;
// Up and Down in the field move through the rows; Escape or leaving the
// field closes the list.
class SuggestionListWidget : public QListWidget
{
    Q_OBJECT
public:
    SuggestionListWidget(FormFieldWidget *field, QWidget *host);

    void showSuggestions(const QStringList &labels, const QString &noneText);
    void dismiss();
    // The rows offered, the "none" line left out.
    QStringList suggestions() const { return m_labels; }
    // Chooses a row as a click would.
    void choose(int row);

signals:
    void chosen(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QPointer<FormFieldWidget> m_field;
    // The line edit the filter watches, compared untyped: a field being
    // destroyed still sends its focus-out, when it is no longer a field.
    const QObject *m_watched = nullptr;
    QStringList m_labels;
};
