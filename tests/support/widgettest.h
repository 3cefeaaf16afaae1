#pragma once

// Finds what a user would see and press in a window, for the page tests.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QList>
#include <QWidget>
#include <QWindow>

#include <QTest>

#include <algorithm>

// A shown top-level window to open pages, dialogs and toasts over.
inline QWidget *showTestWindow(int width = 800, int height = 600)
{
    auto *window = new QWidget;
    window->resize(width, height);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("test window not exposed");
    return window;
}

// The visible buttons of `root` showing `text`, left to right.
inline QList<QAbstractButton *> visibleButtons(QWidget *root, const QString &text = QString())
{
    QList<QAbstractButton *> found;
    if (!root)
        return found;
    const auto buttons = root->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (b->isVisibleTo(root->window()) && b->window()->isVisible() && b->isVisible()
            && (text.isNull() || b->text() == text))
            found.append(b);
    }
    std::sort(found.begin(), found.end(), [root](QAbstractButton *a, QAbstractButton *b) {
        return a->mapTo(root->window(), QPoint()).x() < b->mapTo(root->window(), QPoint()).x();
    });
    return found;
}

// A press and release of the mouse's left button at the middle of `w`.
inline void clickWithMouse(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

inline QAbstractButton *findButton(QWidget *root, const QString &text)
{
    const auto found = visibleButtons(root, text);
    return found.isEmpty() ? nullptr : found.last();
}

// A click where `widget`'s centre is drawn in its window, taken by whatever
// is drawn there, as a person's is.
inline void clickWhereShown(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
}

// Every visible label text of `root`, in no particular order.
inline QStringList visibleLabelTexts(QWidget *root)
{
    QStringList texts;
    if (!root)
        return texts;
    const auto labels = root->findChildren<QLabel *>();
    for (QLabel *l : labels) {
        if (l->isVisible())
            texts.append(l->text());
    }
    return texts;
}

// The message of the newest alert open over `root`'s window, "" when none:
// the failures that stay on screen until read.
inline QString openAlertMessage(QWidget *root)
{
    QString message;
    if (!root)
        return message;
    const auto labels = root->window()->findChildren<QLabel *>(QStringLiteral("alertMessage"));
    for (QLabel *l : labels) {
        if (l->isVisible())
            message = l->text();
    }
    return message;
}

// What a screen reader says of the focused control when it lies inside
// `layer` (a dialog or menu just opened): its accessible name, "" when the
// focus is elsewhere or on something nameless.
inline QString focusedNameWithin(QWidget *layer)
{
    QWidget *focused = QApplication::focusWidget();
    if (!layer || !focused || !(focused == layer || layer->isAncestorOf(focused)))
        return QString();
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(focused);
    return node ? node->text(QAccessible::Name) : QString();
}

// The open layers of type T over `root`'s window (dialogs, menus).
template <typename T>
QList<T *> openLayers(QWidget *root)
{
    QList<T *> found;
    if (!root)
        return found;
    const auto all = root->window()->findChildren<T *>();
    for (T *w : all) {
        if (w->isVisible())
            found.append(w);
    }
    return found;
}
