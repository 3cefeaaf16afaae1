/*
 * Builds a white page with a 56-pixel app bar in the theme's primary colour, holding a back arrow
 * and the plain-text title, over a centred, wrapping grey message that fills the rest of the
 * column. Clicking the arrow closes the page through closePage, and the same button is also
 * registered with the base page through setBackButton.
 */
#include "app/placeholderpage.h"

#include "widgets/bariconbutton.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString &title, QWidget *parent)
    : Page(parent)
    , m_title(title)
{
    setObjectName(QStringLiteral("placeholderPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    // Zero margins and spacing let the app bar reach the page's edges and sit directly on the
    // message.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("placeholderAppBar"));
    bar->setFixedHeight(56);
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, Theme::primary());
    bar->setPalette(barPalette);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 16, 0);
    auto *back = new BarIconButton;
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(frameIcon(FrameIcon::ArrowBack, Qt::white));
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setFixedSize(48, 48);
    back->setToolTip(QStringLiteral("Retour"));
    back->setAccessibleName(QStringLiteral("Retour"));
    back->setCursor(Qt::PointingHandCursor);
    row->addWidget(back);
    auto *titleLabel = new QLabel(title);
    // Plain text shows a title containing characters such as '<' as typed rather than reading it
    // as rich text.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: 500;"));
    // Stretch 1 gives the title all the width left after the fixed 48-pixel arrow.
    row->addWidget(titleLabel, 1);
    column->addWidget(bar);

    auto *text = new QLabel(message());
    text->setObjectName(QStringLiteral("placeholderMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: #616161; font-size: 17px; padding: 24px;"));
    // Stretch 1 lets the message take all the height below the fixed 56-pixel bar.
    column->addWidget(text, 1);

    connect(back, &QToolButton::clicked, this, [this] { closePage(); });
    setBackButton(back);
}

QString PlaceholderPage::message()
{
    return QStringLiteral("Cette page n'est pas encore disponible.");
}
