/*
 * Builds the app bar of a record page as a column. Its first entry is a 56-pixel row holding the
 * back button, the stretching title and the two save buttons, and each setBottom call adds another
 * widget under that row. Both save buttons feed the one savePressed signal, and the back button
 * feeds backPressed. Extra controls are inserted just before the title or just before the text
 * save button, so they always land between the fixed controls. The bar paints its own background
 * in the primary colour.
 */
#include "pages/common/recordappbar.h"

#include "util/langue.h"
#include "widgets/appbar.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns a copy of the palette with all three text roles set to white, so a label reads white on
// the coloured bar whichever role its style draws with.
QPalette whiteCaptions(QPalette palette)
{
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, Qt::white);
    return palette;
}

} // namespace

RecordAppBar::RecordAppBar(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(appBarTitle(title))
    , m_back(appBarIconButton(FrameIcon::ArrowBack, QStringLiteral("Retour")))
    , m_saveText(appBarTextButton(Langue::saveBtn()))
    , m_saveIcon(appBarIconButton(FrameIcon::Save, QStringLiteral("ENREGISTRER")))
{
    setObjectName(QStringLiteral("recordAppBar"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto *top = new QWidget(this);
    top->setFixedHeight(56);
    m_row = new QHBoxLayout(top);
    m_row->setContentsMargins(4, 0, 8, 0);
    m_row->setSpacing(4);
    m_column->addWidget(top);

    m_back->setObjectName(QStringLiteral("backButton"));
    m_row->addWidget(m_back);

    // Kept as given, trailing blanks included: they hold the title's place.
    m_title->setObjectName(QStringLiteral("recordTitle"));
    m_title->setPalette(whiteCaptions(m_title->palette()));
    // Stretch factor 1 gives the title all the spare width, which pushes the save buttons to the
    // right edge.
    m_row->addWidget(m_title, 1);

    m_saveText->setObjectName(QStringLiteral("saveTextButton"));
    // Named by what it shows: a person who reads "enreg." hears it too.
    m_row->addWidget(m_saveText);

    m_saveIcon->setObjectName(QStringLiteral("saveIconButton"));
    m_row->addWidget(m_saveIcon);

    connect(m_back, &QToolButton::clicked, this, &RecordAppBar::backPressed);
    connect(m_saveText, &QPushButton::clicked, this, &RecordAppBar::savePressed);
    connect(m_saveIcon, &QToolButton::clicked, this, &RecordAppBar::savePressed);
}

QString RecordAppBar::title() const
{
    return m_title->text();
}

void RecordAppBar::setTitle(const QString &title)
{
    m_title->setText(title);
}

void RecordAppBar::addTitleLeading(QWidget *widget)
{
    // indexOf finds the title's current slot on each call, so each widget goes right before the
    // title and a later one sits between an earlier one and the title.
    m_row->insertWidget(m_row->indexOf(m_title), widget);
}

void RecordAppBar::setBottom(QWidget *bottom)
{
    // Each call appends one more row under the bar; it does not replace a row added earlier.
    m_column->addWidget(bottom);
}

void RecordAppBar::addAction(QWidget *action)
{
    m_row->insertWidget(m_row->indexOf(m_saveText), action);
}

void RecordAppBar::paintEvent(QPaintEvent *)
{
    // A plain QWidget draws no background of its own, so the bar fills itself here.
    QPainter(this).fillRect(rect(), Theme::primary());
}
