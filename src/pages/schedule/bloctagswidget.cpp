#include "pages/schedule/bloctagswidget.h"

#include "pages/appointment/soinsextrarules.h"
#include "util/frameicons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace {
const QColor kTagColor(0x54, 0x6E, 0x7A);
} // namespace

BlocTagsWidget::BlocTagsWidget(QWidget *parent)
    : QScrollArea(parent)
    , m_row(new QHBoxLayout)
{
    setFixedHeight(40);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    auto *content = new QWidget;
    m_row->setContentsMargins(0, 2, 0, 2);
    m_row->setSpacing(2);
    m_row->addStretch(1);
    content->setLayout(m_row);
    setWidget(content);
}

void BlocTagsWidget::setLabels(const QStringList &labels)
{
    if (labels == m_labels && m_frames.size() == labels.size())
        return;
    m_labels = labels;
    // A tag may be the one whose press led here: it goes once that is over.
    for (QWidget *frame : std::as_const(m_frames)) {
        frame->hide();
        frame->deleteLater();
    }
    m_frames.clear();
    m_tags.clear();
    m_removes.clear();
    for (int position = 0; position < labels.size(); ++position) {
        const QString &label = labels.at(position);
        auto *frame = new QFrame;
        frame->setObjectName(QStringLiteral("blocTag"));
        frame->setStyleSheet(QStringLiteral("#blocTag { background: %1; border-radius: 16px; }")
                                 .arg(kTagColor.name()));
        auto *row = new QHBoxLayout(frame);
        row->setContentsMargins(10, 0, 2, 0);
        row->setSpacing(0);
        auto *tag = new QPushButton(label);
        tag->setFlat(true);
        tag->setCursor(Qt::PointingHandCursor);
        tag->setAccessibleName(label);
        tag->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; padding: 0 4px; }"));
        QFont font = tag->font();
        font.setPointSizeF(14 * chipTextScale(label));
        tag->setFont(font);
        auto *remove = new QToolButton;
        remove->setIcon(frameIcon(FrameIcon::Cancel, QColor(255, 255, 255, 200), 18));
        remove->setIconSize(QSize(18, 18));
        remove->setAutoRaise(true);
        remove->setToolTip(QStringLiteral("Retirer"));
        remove->setAccessibleName(QStringLiteral("Retirer %1").arg(label));
        remove->setCursor(Qt::PointingHandCursor);
        row->addWidget(tag);
        row->addWidget(remove);
        connect(tag, &QPushButton::clicked, this, [this, position] { emit tagTapped(position); });
        connect(remove, &QToolButton::clicked, this, [this, position] { emit removeTapped(position); });
        m_row->insertWidget(position, frame);
        m_frames.append(frame);
        m_tags.append(tag);
        m_removes.append(remove);
    }
}
