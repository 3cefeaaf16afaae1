#pragma once

#include <QFrame>
#include <QPlainTextEdit>
#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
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
class FormFieldWidget : public QFrame
{
    Q_OBJECT
public:
    enum class Kind { Line, MultiLine };
    using Check = std::function<QString(const QString &text)>;

    explicit FormFieldWidget(const QString &caption, Kind kind = Kind::Line, QWidget *parent = nullptr);

    QString text() const;
    // Written by the program: no edited().
    void setText(const QString &text);

    // Null for the other kind.
    QLineEdit *lineEdit() const { return m_line; }
    FormTextEdit *textEdit() const { return m_area; }
    QWidget *editor() const;

    // The label above the value ("" hides it) and the hint inside; both are
    // the caption unless set apart. The accessible name is the caption, or
    // the hint without a label.
    void setLabel(const QString &label);
    void setHint(const QString &hint);
    QString label() const { return m_labelText; }
    QString hint() const { return m_hint; }

    // A control at the start or the end of the value, inside the outline.
    void addLeading(QWidget *widget);
    void addTrailing(QWidget *widget);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    void setTextPixelSize(int pixels);
    // Style of the value itself, e.g. "color: #757575; font-style: italic;".
    void setValueStyle(const QString &style);

    // The check run by validate(); none passes everything.
    void setCheck(const Check &check) { m_check = check; }
    // Runs the check and shows its message under the field; true when it passes.
    bool validate();
    void setErrorText(const QString &message);
    QString errorText() const;

signals:
    void edited();
    // The value's editor took or lost the keyboard focus (not when the
    // window alone changes).
    void focusChanged(bool hasFocus);
    // A press or Enter on a read-only value: the fields that open a picker.
    void activated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();

    QString m_labelText;
    QString m_hint;
    QLabel *m_label;
    QFrame *m_outline;
    QHBoxLayout *m_row;
    QLineEdit *m_line = nullptr;
    FormTextEdit *m_area = nullptr;
    QLabel *m_error;
    QString m_valueStyle;
    int m_textPixels = 14;
    bool m_focused = false;
    Check m_check;
};
