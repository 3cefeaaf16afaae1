/*
 * Builds the form's purple bands, their titles and white text, icon buttons and labels for the
 * fields, and the client suggestion boxes. A band lays its widgets in a row and lets only line
 * edits and titles stretch, which formBandText marks with a property; the two popups share one
 * tile builder and differ only in their start, colours and empty-result behaviour.
 */
#include "pages/common/clientpartwidget.h"

#include "widgets/bariconbutton.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
const QColor kBandColor(0x99, 0x32, 0x99);
const QColor kLightBlue(0xBB, 0xDE, 0xFB);
} // namespace

void whiteOnFormBand(QWidget *widget, int pixels)
{
    Theme::setTextLook(widget, Qt::white, pixels);
    QPalette palette = widget->palette();
    // Placeholder text stays white but at alpha 170 of 255, lighter than the typed text.
    palette.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 170));
    widget->setPalette(palette);
}

namespace {
const char *kBandTitle = "formBandTitle";
} // namespace

QLabel *formBandText(const QString &objectName)
{
    // Text only: a label, where a read-only line cost a form as much as a
    // field.
    auto *text = new QLabel;
    text->setObjectName(objectName);
    text->setTextFormat(Qt::PlainText);
    // Two pixels in, where a line's text stood.
    text->setContentsMargins(2, 0, 2, 0);
    // An ignored horizontal size lets a long title shrink instead of widening the band.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text->setProperty(kBandTitle, true);
    Theme::setTextLook(text, Qt::white, 14);
    return text;
}

QWidget *formBand(const QList<QWidget *> &content)
{
    auto *bar = new QWidget;
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, kBandColor);
    bar->setPalette(palette);
    // An empty band is the 24-pixel closing strip; one with content is at least 40 pixels high.
    bar->setMinimumHeight(content.isEmpty() ? 24 : 40);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 2, 8, 2);
    for (QWidget *widget : content)
        row->addWidget(widget, widget->inherits("QLineEdit") || widget->property(kBandTitle).toBool() ? 1 : 0);
    return bar;
}

namespace {
QToolButton *iconButton(QToolButton *button, FrameIcon icon, const QColor &color, const QString &tooltip)
{
    button->setIcon(frameIcon(icon, color, 20));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setToolTip(tooltip);
    // The tooltip doubles as the accessible name, so an icon-only button still has a spoken label.
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

QToolButton *fieldIconButton(FrameIcon icon, const QColor &color, const QString &tooltip)
{
    return iconButton(new RingedToolButton, icon, color, tooltip);
}

QToolButton *bandIconButton(FrameIcon icon, const QColor &color, const QString &tooltip)
{
    return iconButton(new BarIconButton, icon, color, tooltip);
}

QLabel *fieldIconLabel(FrameIcon icon, const QColor &color)
{
    auto *label = new QLabel;
    label->setPixmap(frameIconPixmap(icon, color, 20));
    label->setProperty("frameIcon", int(icon));
    return label;
}

QList<Suggestion> clientSuggestionTiles(const QList<ClientInfo> &clients)
{
    QList<Suggestion> tiles;
    tiles.reserve(clients.size());
    for (const ClientInfo &c : clients) {
        // A client Ana Roy with phones 555 and 666 gives the title "Ana Roy" and the line "M:555
        // C:666".
        tiles.append({orEmpty(c.prenomClient) + QLatin1Char(' ') + orEmpty(c.nomClient),
                      QStringLiteral("M:") + orEmpty(c.telMaison) + QStringLiteral("  C:") + orEmpty(c.telCell)});
    }
    return tiles;
}

TypeAheadPopup *clientSearchPopup(QLineEdit *field, const ClientLookUp &lookUp)
{
    // lookUp is copied into the lambda, so the box keeps it for as long as it lives.
    auto *box =
        new TypeAheadPopup(field, [lookUp](const QString &text) { return clientSuggestionTiles(lookUp(text)); });
    box->setMinimumChars(1);
    box->setHideWhenEmpty(false);
    box->setNoResultText(QStringLiteral("Aucun résultat"));
    box->setColors(Theme::primary(), Qt::white);
    return box;
}

TypeAheadPopup *clientPhonePopup(QLineEdit *field, const ClientLookUp &lookUp)
{
    auto *box =
        new TypeAheadPopup(field, [lookUp](const QString &text) { return clientSuggestionTiles(lookUp(text)); });
    box->setMinimumChars(2);
    box->setColors(kLightBlue, Qt::black);
    return box;
}
