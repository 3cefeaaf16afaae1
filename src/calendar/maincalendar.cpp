/*
 * Lays out the main screen as a fixed 56-pixel bold "Brindel" bar in the theme's primary colour,
 * over a centred line that says whether the session opened with or without an account key.
 */
#include "calendar/maincalendar.h"

#include "app/theme.h"

#include <QLabel>
#include <QVBoxLayout>

MainCalendar::MainCalendar(const QString &license, QWidget *parent)
    : Page(parent)
    , m_license(license)
{
    setObjectName(QStringLiteral("mainCalendar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *appBar = new QLabel(QStringLiteral("Brindel"));
    appBar->setObjectName(QStringLiteral("appBar"));
    // The style sheet takes the theme colour by its name, so the label paints its own bar
    // background.
    appBar->setStyleSheet(QStringLiteral("background: %1; color: white; padding: 0 16px;")
                              .arg(Theme::primary().name()));
    QFont barFont = appBar->font();
    barFont.setPixelSize(20);
    barFont.setBold(true);
    appBar->setFont(barFont);
    appBar->setFixedHeight(56);
    column->addWidget(appBar);

    // The key itself is a secret: say only that a session is open.
    auto *body = new QLabel(m_license.isEmpty()
                                ? QStringLiteral("Session ouverte sans clé de compte.")
                                : QStringLiteral("Session ouverte."));
    body->setObjectName(QStringLiteral("sessionState"));
    body->setAlignment(Qt::AlignCenter);
    QFont bodyFont = body->font();
    bodyFont.setPixelSize(18);
    body->setFont(bodyFont);
    // Stretch 1 gives the status line all the height below the fixed bar.
    column->addWidget(body, 1);
}
