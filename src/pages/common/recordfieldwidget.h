#pragma once

#include "util/frameicons.h"

#include <QLineEdit>
#include <QWidget>

class QLabel;
class QHBoxLayout;
class QToolButton;

// The line edit of a form field: tells when it gains or loses the focus,
// and when it is pressed (the read-only date fields open their picker so).
class FieldLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void focusEntered();
    void focusLeft();
    void pressed();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

// One field of a record form: its caption above, the text, the buttons that
// live inside the field at its right (a drop-down menu, a clear button), and
// the validator's message under it. The caption is the field's accessible
// name; each button's tooltip is its own.
class RecordFieldWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RecordFieldWidget(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    FieldLineEdit *edit() const { return m_edit; }
    QString text() const;
    // Written by the page: no edited() signal.
    void setText(const QString &text);
    void setReadOnly(bool readOnly);
    // Shown in grey and italic (totals computed by the page).
    void setComputedStyle();
    // Shown in grey, its buttons too, while the field cannot be used.
    void setGreyed(bool greyed);
    // White on a coloured band.
    void setOnDark();

    // The validator's message under the field; "" hides it.
    void setMessage(const QString &message);
    QString message() const;

    QToolButton *addButton(FrameIcon icon, const QString &toolTip);

signals:
    // Typed by the user.
    void edited(const QString &text);
    void submitted();
    void focusEntered();
    void focusLeft();
    void pressed();

private:
    void applyStyle();

    QString m_caption;
    QLabel *m_captionLabel;
    FieldLineEdit *m_edit;
    QHBoxLayout *m_row;
    QLabel *m_message;
    bool m_greyed = false;
    bool m_computed = false;
    bool m_onDark = false;
    QWidget *m_frame;
};
