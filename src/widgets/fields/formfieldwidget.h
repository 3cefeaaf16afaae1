#pragma once

#include <QPixmap>
#include <QPlainTextEdit>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLineEdit;

// A text area that grows with its text, without a line limit.
class FormTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit FormTextEdit(QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    // Written by the program: no edited().
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The height of `lines` lines of text in `font`, as the area fits itself.
    static int heightFor(const QFont &font, qreal lines);

signals:
    // Typed by the user.
    void edited();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeight();
    bool m_writing = false;
};

// One field of a form, outlined: its caption as the label above the value
// and as the hint inside, a blank before the value, controls at either end,
// and the message of its check under it. The editor holds the field's text;
// edited() tells a change typed by the user from one the program wrote.
// The label, the outline and the message are painted: a form holds dozens
// of these and opens at once. The editor is made when first needed (focus,
// a press, a text wider than one line, or a call for it); until then the
// field paints its one line of text itself, as the editor would.
class FormFieldWidget : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Line, MultiLine };
    using Check = std::function<QString(const QString &text)>;

    explicit FormFieldWidget(const QString &caption, Kind kind = Kind::Line, QWidget *parent = nullptr);
    ~FormFieldWidget() override;

    Kind kind() const { return m_kind; }
    QString text() const;
    // Written by the program: no edited().
    void setText(const QString &text);

    // Null for the other kind; the editor is made here when it is not yet.
    QLineEdit *lineEdit() const;
    FormTextEdit *textEdit() const;
    QWidget *editor() const;
    // Whether the editor is made.
    bool hasEditor() const { return m_line || m_area; }
    // Where the value stands: its editor's place, made or to be made.
    QRect valueRect() const;
    // Runs `ready` with the line editor once it is made, at once if it is:
    // what only typing needs (a suggestion box, Enter) waits for it, and a
    // form's type-ahead fields mostly go untyped.
    void whenLineEditMade(std::function<void(QLineEdit *)> ready);
    // Kept for the editor, made or to be made.
    void setValueInputHints(Qt::InputMethodHints hints);
    // Lays out the text shown before the editor is made, ahead of its
    // first paint (a page does it while it waits for a reply).
    void prepareText();

    // The label above the value ("" shows none) and the hint inside; both
    // are the caption unless set apart. The accessible name is the label, or
    // the hint without a label.
    void setLabel(const QString &label);
    void setHint(const QString &hint);
    QString label() const { return m_label; }
    QString hint() const { return m_hint; }
    // The value's accessible name, set apart from the label (until the next
    // label or hint), without making a multi-line field's editor.
    void setValueName(const QString &name);

    // A control at the start or the end of the value, inside the outline.
    void addLeading(QWidget *widget);
    void addTrailing(QWidget *widget);
    // A picture at the start of the value, painted by the field: a form
    // shows many and a widget each costs. The number names it afterwards.
    int addLeadingIcon(const QPixmap &pixmap);
    void setLeadingIcon(int icon, const QPixmap &pixmap);
    void setLeadingIconVisible(int icon, bool visible);
    QPixmap leadingIcon(int icon) const;
    bool isLeadingIconVisible(int icon) const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    // A read-only value that opens a picker or a list when pressed.
    bool isActivatable() const;
    // What a press or Enter on it does, when it is activatable.
    void activate();
    void setTextPixelSize(int pixels);
    // The value's colour and slant (a figure the program writes).
    void setValueLook(const QColor &color, bool italic);

    // The check run by validate(); none passes everything.
    void setCheck(const Check &check) { m_check = check; }
    // Runs the check and shows its message under the field; true when it passes.
    bool validate();
    void setErrorText(const QString &message);
    QString errorText() const { return m_error; }
    // Trades texts with `other`; each message goes with the text it was
    // about (the two phones swapped).
    void swapTextWith(FormFieldWidget &other);

signals:
    void edited();
    // The text changed, typed or written by the program.
    void textChanged(const QString &text);
    // The value's editor took or lost the keyboard focus (not when the
    // window alone changes).
    void focusChanged(bool hasFocus);
    // A press or Enter on a read-only value: the fields that open a picker.
    void activated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    class ValueItem;
    // Room for the label above and the message below.
    void placeRow();
    // The editor once made, else null.
    QWidget *madeEditor() const;
    QWidget *makeEditor(std::optional<Qt::FocusReason> focus);
    // The value's name: the editor's, or the field's until it is made.
    void setValueAccessibleName(const QString &name);
    // Where the value stands in the row.
    int valueIndex() const;
    QFont smallFont() const;
    int labelHeight() const;
    int errorHeight() const;

    QString m_label;
    QString m_hint;
    QString m_error;
    // A caption as painted: its text, the width it was elided to, and the
    // prepared result.
    struct PaintedText
    {
        QString text;
        int width = -1;
        QStaticText prepared;
    };
    const QStaticText &painted(PaintedText &cache, const QString &text, const QFont &font);

    class IconItem;
    QList<IconItem *> m_icons;

    PaintedText m_labelText;
    PaintedText m_errorText;
    QHBoxLayout *m_row;
    QLineEdit *m_line = nullptr;
    FormTextEdit *m_area = nullptr;
    // Until the editor is made; the row owns it.
    ValueItem *m_value = nullptr;
    QString m_valueName;
    bool m_pressedValue = false;
    Kind m_kind;
    bool m_readOnly = false;
    Qt::InputMethodHints m_inputHints;
    QList<std::function<void(QLineEdit *)>> m_whenLineEditMade;
    bool m_focused = false;
    Check m_check;
};
