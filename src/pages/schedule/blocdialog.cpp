/*
 * Builds the dialog for one block: a kind field with a trailing menu button, then a row of two
 * read-only time fields, each with a minus button before it and a plus button after it. Each step
 * button passes its field's current text and ±5 to stepTime. The step buttons are created and
 * wired in the initializer list, and the constructor body only places them. Any step click also
 * clears the end field's error text.
 */
#include "pages/schedule/blocdialog.h"

#include "pages/schedule/modelehorairerules.h"
#include "widgets/appbar.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Five minutes back or forward, wrapping at midnight.
QToolButton *stepButton(FormFieldWidget *field, int minutes, const QString &name)
{
    // The sign of the step picks the icon: a negative step shows the minus icon, and zero or a
    // positive step shows the plus icon.
    QToolButton *button = appBarIconButton(minutes < 0 ? FrameIcon::Minus : FrameIcon::Plus, name, Theme::primary());
    // The field is the connection's context, so the connection ends with the field. The lambda
    // reads the field's text again at each click, so repeated presses build on one another.
    QObject::connect(button, &QToolButton::clicked, field,
                     [field, minutes] { field->setText(stepTime(field->text(), minutes)); });
    return button;
}

} // namespace

BlocDialog::BlocDialog(QWidget *context)
    : DropDownDialog(context, QStringLiteral("Extra"), QStringLiteral("annuler"), QStringLiteral("OK"))
    , m_type(new FormFieldWidget(QStringLiteral("Type non-dispo")))
    , m_debut(new FormFieldWidget(QStringLiteral("Heure début")))
    , m_fin(new FormFieldWidget(QStringLiteral("Heure fin")))
    , m_menu(appBarIconButton(FrameIcon::ExpandMore, QStringLiteral("Description extra"), QColor(0x61, 0x61, 0x61)))
    , m_debutMinus(stepButton(m_debut, -5, QStringLiteral("Heure début moins 5 minutes")))
    , m_debutPlus(stepButton(m_debut, 5, QStringLiteral("Heure début plus 5 minutes")))
    , m_finMinus(stepButton(m_fin, -5, QStringLiteral("Heure fin moins 5 minutes")))
    , m_finPlus(stepButton(m_fin, 5, QStringLiteral("Heure fin plus 5 minutes")))
{
    setObjectName(QStringLiteral("blocDialog"));
    m_type->addTrailing(m_menu);
    column()->addWidget(m_type);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_debut->addLeading(m_debutMinus);
    m_debut->addTrailing(m_debutPlus);
    m_fin->addLeading(m_finMinus);
    m_fin->addTrailing(m_finPlus);
    // Typing is turned off in both time fields, so their values change through the step buttons.
    for (FormFieldWidget *field : {m_debut, m_fin}) {
        field->setReadOnly(true);
        // With a stretch factor of 1 each, the two time fields share the row's width equally.
        row->addWidget(field, 1);
    }
    // A message about the times holds until they change.
    for (QToolButton *step : {m_debutMinus, m_debutPlus, m_finMinus, m_finPlus})
        connect(step, &QToolButton::clicked, m_fin, [this] { m_fin->setErrorText(QString()); });
    column()->addLayout(row);
}
