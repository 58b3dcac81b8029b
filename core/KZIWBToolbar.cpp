/*
 * Posts the id of a pressed button and turns slider positions into transparency levels. Actions
 * and slider are named by their ids in decimal, and CommandAction() finds a button again by that
 * name. After construction only OnHScroll() changes the stored level.
 */
#include "core/KZIWBToolbar.h"

#include "core/KZStyleToolbar.h"
#include "platform/KZString.h"

#include <QAction>
#include <QSlider>

namespace {

constexpr int kSliderWidth = 50;
constexpr int kSliderHeight = 18;

} // namespace

KZIWBToolbar::KZIWBToolbar(QWidget *parent) : QToolBar(parent)
{
    for (const int id : {kOnscreenKeyboardId, kRightClickId, kMoveToolbarsId}) {
        const QString tip = KZStringTip(id);
        QAction *action = addAction(tip.isEmpty() ? KZString(id) : tip);
        action->setObjectName(QString::number(id));
        action->setStatusTip(KZStringPrompt(id));
        action->setCheckable(id != kMoveToolbarsId);
        // The button gets the same name as its action; CommandAction() still finds the action,
        // because it searches by type as well.
        widgetForAction(action)->setObjectName(QString::number(id));
        connect(action, &QAction::triggered, this,
                [this, id] { Q_EMIT CommandPosted(id, QVariant()); });
    }

    m_slider = new QSlider(Qt::Horizontal, this);
    KZNameStyleControl(*m_slider, kTransparencySliderId);
    m_slider->setFixedSize(kSliderWidth, kSliderHeight);
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setFocusPolicy(Qt::StrongFocus);
    m_slider->setRange(kLowestLevel, kOpaqueLevel);
    // Range and value are set before the connection below, so the set-up signals no level.
    m_slider->setValue(m_transparencyLevel);
    connect(m_slider, &QSlider::valueChanged, this, &KZIWBToolbar::OnHScroll);
    addWidget(m_slider);
}

QAction *KZIWBToolbar::CommandAction(int id) const
{
    return findChild<QAction *>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void KZIWBToolbar::OnHScroll(int position)
{
    // Positions 236 to 255 all mean 255, so a move from 240 to 250 signals nothing, while a move
    // on to 235 signals 235.
    const int level = position > kHighestTranslucentLevel ? kOpaqueLevel : position;
    if (level == m_transparencyLevel)
        return;
    m_transparencyLevel = level;
    Q_EMIT TransparencyLevelChanged(level);
}
