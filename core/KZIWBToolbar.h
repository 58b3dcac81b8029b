#pragma once

#include <QToolBar>
#include <QVariant>

class QAction;
class QSlider;

// The interactive-whiteboard toolbar: the keyboard, right-click and move-toolbars buttons and
// a slider for the transparency level of the main window (155 to 255, 255 opaque).
class KZIWBToolbar : public QToolBar
{
    Q_OBJECT

public:
    // Button and control ids (the object names of the actions and the slider).
    enum : int {
        kOnscreenKeyboardId = 33035,
        kRightClickId = 33041,
        kMoveToolbarsId = 33036,
        kTransparencySliderId = 33039,
    };
    static constexpr int kLowestLevel = 155;
    static constexpr int kOpaqueLevel = 255;
    // Levels above this are taken as opaque.
    static constexpr int kHighestTranslucentLevel = 235;

    // Creates the buttons and the slider at the level 255.
    explicit KZIWBToolbar(QWidget *parent = nullptr);

    int TransparencyLevel() const { return m_transparencyLevel; }
    // The button of a command (checkable for the keyboard and right-click buttons), for the
    // main frame's idle update; null for other ids.
    QAction *CommandAction(int id) const;
    QSlider *Slider() const { return m_slider; }

Q_SIGNALS:
    // The level has changed (TransparencyLevel already gives the new one).
    void TransparencyLevelChanged(int level);
    // One of the three buttons was pressed; the value is empty.
    void CommandPosted(int command, const QVariant &value);

private:
    // Follows the slider.
    void OnHScroll(int position);

    QSlider *m_slider = nullptr;
    int m_transparencyLevel = kOpaqueLevel;
};
