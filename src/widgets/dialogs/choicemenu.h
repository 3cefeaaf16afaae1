#pragma once

#include "widgets/modaloverlay.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QPushButton;
class QScrollArea;
class QToolButton;

struct ChoiceMenuEntry
{
    QString value;
    QString label;
    // A red count after the label when above 0.
    int badge = 0;
    // Before the label when set (a colour swatch, a picture).
    QIcon icon = QIcon();
    // Shown greyed out, and not chosen, when false.
    bool enabled = true;
    // When set, a three-dots button ("Afficher menu") at the entry's right
    // end hands over this value in place of the entry's.
    QString moreValue = QString();
    // The choice in force (the view or groomer shown), read as checked.
    bool current = false;
    // Read after the label: a service's name after its code.
    QString description = QString();
};

// Entries that are their labels, each with the description at its position.
QList<ChoiceMenuEntry> describedEntries(const QStringList &labels, const QStringList &descriptions);

// A list of choices opened under (or, without room, above) the control that
// opened it, each entry 48 high. A list taller than the window scrolls inside
// it (wheel, drag, scroll bar); Up, Down, Page Up, Page Down, Home and End
// move the focus and keep the focused entry in view. Choosing closes the menu
// and then hands over the entry's value; a press outside or Escape closes it
// without a choice.
// It goes, without a word, with the control that opened it. A screen reader
// reads a menu of items, the one in force checked.
class ChoiceMenu : public ModalOverlay
{
    Q_OBJECT
public:
    using Chosen = std::function<void(const QString &value)>;

    ChoiceMenu(QWidget *anchor, const QList<ChoiceMenuEntry> &entries, const Chosen &chosen);

    static ChoiceMenu *open(QWidget *anchor, const QList<ChoiceMenuEntry> &entries, const Chosen &chosen);
    // The same with plain labels, each its own value.
    static ChoiceMenu *open(QWidget *anchor, const QStringList &labels, const Chosen &chosen);

    QList<QPushButton *> entries() const { return m_buttons; }
    // The entries' three-dots buttons, in the order of their entries.
    QList<QToolButton *> moreButtons() const { return m_moreButtons; }
    // Chooses the entry with this label, as a click on it would; false when
    // there is none or it is greyed out.
    bool choose(const QString &label);
    // What holds the entries, scrolled when they do not all fit.
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void placeContent() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A press and drag on the entries scrolls them; a plain click chooses.
    bool dragScroll(QObject *watched, QEvent *event);

    QPointer<QWidget> m_anchor;
    QList<QPushButton *> m_buttons;
    QList<QToolButton *> m_moreButtons;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    bool m_pressed = false;
    bool m_dragging = false;
    int m_pressY = 0;
    int m_pressScroll = 0;
};
