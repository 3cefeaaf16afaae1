/*
 * Holds two on-screen helpers shared by the editors: the border-colour menu built from
 * BorderMenuItem rows, and the dialog asked before leaving a page with changes.
 */
#include "pages/appointment/editorwidgets.h"

#include "app/page.h"
#include "util/colors.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/dialogs.h"

#include <QPixmap>
#include <QPointer>

void openBorderMenu(QWidget *anchor, const QList<BorderMenuItem> &items, const std::function<void(int)> &chosen)
{
    QList<ChoiceMenuEntry> entries;
    for (const BorderMenuItem &item : items) {
        QPixmap swatch(40, 20);
        swatch.fill(HexColor(item.color));
        // Each entry carries its position as text, which the callback turns back into an int with
        // toInt.
        entries.append({QString::number(item.value), item.caption, 0, QIcon(swatch)});
    }
    ChoiceMenu::open(anchor, entries, [chosen](const QString &value) { chosen(value.toInt()); });
}

void askSaveBeforeLeaving(Page *page, const std::function<void()> &save)
{
    // If the page is destroyed or closed before the user chooses, the guard stops either action
    // from running.
    QPointer<Page> guard(page);
    showDoubleActionDialog(
        page, QStringLiteral("Voulez-vous enregistrer avant de quitter?"), QString(), Qt::blue, QString(),
        QStringLiteral("Ne pas enregistrer"),
        [guard] {
            if (guard && !guard->isClosed())
                guard->closePage(QStringLiteral("cancel"));
        },
        QStringLiteral("ENREGISTRER"),
        [guard, save] {
            if (guard && !guard->isClosed())
                save();
        },
        SafeChoice::Second);
}
