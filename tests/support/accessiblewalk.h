#pragma once

#include <QAccessible>
#include <QStringList>
#include <QTest>
#include <QWidget>

// A screen reader's walk of `root`'s whole window: every node's name, role,
// state and children, and each child's way back to its parent. Returns what
// a reader would trip on (a node that answers for nothing, a child its
// parent does not know); `nodes` counts what was read. Under the sanitizer
// build a node that answers for a widget already gone fails the test there.
inline QStringList walkAccessibleTree(QWidget *root, int *nodes = nullptr)
{
    QStringList faults;
    int read = 0;
    const auto walk = [&](const auto &self, QAccessibleInterface *node, const QString &path) -> void {
        if (!node || !node->isValid()) {
            faults << path + QStringLiteral(" is not valid");
            return;
        }
        ++read;
        const QString where = path + QLatin1Char('/') + QString::number(node->role()) + QLatin1Char(':')
                              + node->text(QAccessible::Name);
        node->state();
        node->rect();
        const int count = node->childCount();
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface *child = node->child(i);
            if (!child || !child->isValid()) {
                faults << where + QStringLiteral(" has child %1 not valid").arg(i);
                continue;
            }
            if (node->indexOfChild(child) != i)
                faults << where + QStringLiteral(" does not know its child %1").arg(i);
            self(self, child, where);
        }
    };
    if (root)
        walk(walk, QAccessible::queryAccessibleInterface(root->window()), QString());
    if (nodes)
        *nodes = read;
    return faults;
}

// Fails the test (returning from here alone) when the walk of `root`'s
// window trips or reads next to nothing.
inline void verifyAccessibleTree(QWidget *root)
{
    int nodes = 0;
    const QStringList faults = walkAccessibleTree(root, &nodes);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(nodes > 20);
}
