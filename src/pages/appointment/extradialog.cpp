/*
 * Lays out the "Extra" dialog in the column that DropDownDialog provides. The hidden code field
 * comes first, then the description with a trailing menu button, then the price and the minutes
 * side by side. The constructor only builds, names and arranges the widgets. The accessors hand
 * them to the editor, which connects what they do.
 */
#include "pages/appointment/extradialog.h"

#include "widgets/bariconbutton.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Builds the 20-pixel leading icon of a field, drawn in the theme's primary colour.
QLabel *fieldIcon(FrameIcon icon)
{
    auto *label = new QLabel;
    label->setPixmap(frameIconPixmap(icon, Theme::primary(), 20));
    return label;
}
} // namespace

ExtraDialog::ExtraDialog(QWidget *context)
    : DropDownDialog(context, QStringLiteral("Extra"), QStringLiteral("annuler"), QStringLiteral("OK"))
    , m_code(new FormFieldWidget(QStringLiteral("Code")))
    , m_description(new FormFieldWidget(QStringLiteral("Description extra")))
    , m_montant(new FormFieldWidget(QStringLiteral("Tarif extra")))
    , m_minutes(new FormFieldWidget(QStringLiteral("Minutes extra")))
    , m_menu(new RingedToolButton)
{
    setObjectName(QStringLiteral("extraDialog"));
    m_code->setObjectName(QStringLiteral("codeSoinsExtra"));
    // The code field is in the column but never shown, so it can hold the chosen service's code
    // for the editor.
    m_code->hide();
    column()->addWidget(m_code);

    m_description->setObjectName(QStringLiteral("descSoinsExtra"));
    m_menu->setIcon(frameIcon(FrameIcon::ExpandMore, QColor(0x61, 0x61, 0x61), 20));
    m_menu->setAutoRaise(true);
    m_menu->setToolTip(QStringLiteral("Description extra"));
    m_menu->setAccessibleName(QStringLiteral("Description extra"));
    m_menu->setCursor(Qt::PointingHandCursor);
    // The menu button sits at the description's trailing end; the editor decides what it opens.
    m_description->addTrailing(m_menu);
    column()->addWidget(m_description);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_montant->setObjectName(QStringLiteral("montantSoinsExtra"));
    m_montant->addLeading(fieldIcon(FrameIcon::Money));
    m_minutes->setObjectName(QStringLiteral("dureeSoinsExtra"));
    m_minutes->addLeading(fieldIcon(FrameIcon::Timer));
    // Both amount fields ask for numeric input and have a stretch of 1, so they share the row
    // equally.
    for (FormFieldWidget *field : {m_montant, m_minutes}) {
        field->setValueInputHints(Qt::ImhFormattedNumbersOnly);
        row->addWidget(field, 1);
    }
    column()->addLayout(row);
}
