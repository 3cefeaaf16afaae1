#include "util/theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace Theme {

void apply(QApplication &app)
{
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(style);
    QPalette palette = app.style()->standardPalette();
    palette.setColor(QPalette::Highlight, primary());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, primary());
    app.setPalette(palette);
}

QString raisedButtonStyle()
{
    return QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                          " border-radius: 4px; padding: 8px 16px; font-weight: bold; }"
                          "QPushButton:pressed { background-color: %2; }"
                          "QPushButton:focus { border: 2px solid %3; }")
        .arg(primary().name(), primary().darker(130).name(), accent().name());
}

QString textButtonStyle()
{
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: none;"
                          " padding: 8px 12px; font-weight: bold; }"
                          "QPushButton:pressed { background-color: rgba(128, 0, 128, 40); }"
                          "QPushButton:focus { text-decoration: underline; }")
        .arg(primary().name());
}

} // namespace Theme
