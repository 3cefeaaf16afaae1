#include "pages/common/recordappbar.h"

#include "util/langue.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

RecordAppBar::RecordAppBar(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(title))
    , m_back(new QToolButton)
    , m_saveText(new QPushButton(Langue::saveBtn()))
    , m_saveIcon(new QToolButton)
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
    m_back->setIcon(frameIcon(FrameIcon::ArrowBack, Qt::white));
    m_back->setIconSize(QSize(24, 24));
    m_back->setAutoRaise(true);
    m_back->setFixedSize(48, 48);
    m_back->setToolTip(QStringLiteral("Retour"));
    m_back->setAccessibleName(QStringLiteral("Retour"));
    m_back->setCursor(Qt::PointingHandCursor);
    m_row->addWidget(m_back);

    // Kept as given, trailing blanks included: they hold the title's place.
    m_title->setObjectName(QStringLiteral("recordTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_row->addWidget(m_title, 1);

    m_saveText->setObjectName(QStringLiteral("saveTextButton"));
    m_saveText->setFlat(true);
    m_saveText->setCursor(Qt::PointingHandCursor);
    // Named by what it shows: a person who reads "enreg." hears it too.
    m_row->addWidget(m_saveText);

    m_saveIcon->setObjectName(QStringLiteral("saveIconButton"));
    m_saveIcon->setIcon(frameIcon(FrameIcon::Save, Qt::white));
    m_saveIcon->setIconSize(QSize(24, 24));
    m_saveIcon->setAutoRaise(true);
    m_saveIcon->setFixedSize(48, 48);
    m_saveIcon->setToolTip(QStringLiteral("ENREGISTRER"));
    m_saveIcon->setAccessibleName(QStringLiteral("ENREGISTRER"));
    m_saveIcon->setCursor(Qt::PointingHandCursor);
    m_row->addWidget(m_saveIcon);

    // Styled once in place: a widget with a style sheet is polished again,
    // with all it holds, each time it moves to another parent.
    m_title->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: 500;"));
    m_saveText->setStyleSheet(QStringLiteral("QPushButton { color: white; font-size: 12px; border: none;"
                                             " background: transparent; padding: 8px; }"
                                             "QPushButton:focus { text-decoration: underline; }"));
    setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 24px; background: transparent; }"
                                 "QToolButton:hover, QToolButton:focus { background: rgba(255, 255, 255, 40); }"));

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
    m_row->insertWidget(m_row->indexOf(m_title), widget);
}

void RecordAppBar::setBottom(QWidget *bottom)
{
    m_column->addWidget(bottom);
}

void RecordAppBar::addAction(QWidget *action)
{
    m_row->insertWidget(m_row->indexOf(m_saveText), action);
}

void RecordAppBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Theme::primary());
}
