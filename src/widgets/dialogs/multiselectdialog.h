#pragma once

#include "widgets/dialogs/multiselectitem.h"
#include "widgets/modaloverlay.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;

// Tick rows with "CANCEL" and "OK". The ticked values keep the order in
// which they entered the set: the initial selection first, then each value as
// the user ticked it (unticking and ticking again moves it to the end).
// "OK" gives the ticked values, possibly none; "CANCEL" or a press outside
// gives nothing. The caller's initial selection is never changed.
class MultiSelectDialog : public ModalOverlay
{
    Q_OBJECT
public:
    using Done = std::function<void(const std::optional<QStringList> &)>;

    MultiSelectDialog(QWidget *context, const QList<MultiSelectDialogItem> &items,
                      const std::optional<QStringList> &initialSelectedValues,
                      const QString &title, const Done &done);

    // Opens the dialog; `done` runs once it has closed.
    static MultiSelectDialog *ask(QWidget *context, const QList<MultiSelectDialogItem> &items,
                                  const std::optional<QStringList> &initialSelectedValues,
                                  const QString &title, const Done &done);

    QStringList selectedValues() const { return m_selectedValues; }
    QList<QCheckBox *> rows() const { return m_rows; }

private:
    void onItemCheckedChange(const QString &value, bool checked);
    void onCancelTap();
    void onSubmitTap();

    QString m_title;
    QStringList m_selectedValues;
    QList<QCheckBox *> m_rows;
    Done m_done;
    bool m_submitted = false;
};
