/*
 * Gives toolbar buttons a second toolbar of related tools that opens while the button is held.
 * Mouse events of the button widgets pass through the toolbar's event filter: a press notes the
 * button and its group and starts the timer, the timeout opens the flyout, moves set its hot tool,
 * and the release reads that tool, closes the flyout and routes the command. Buttons and groups
 * are tied together by the command number they carry, not by index, so whoever changes a button's
 * command must rekey its group first. The button keeps the mouse while it is held, so the flyout
 * is hit-tested in screen coordinates and handles no mouse events of its own.
 */
#include "app/KZFlyout.h"

#include "platform/KZCommandRouter.h"

#include <QAction>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

CFlyout::CFlyout(CFOToolBar &owner, const std::vector<KZToolImage> &tools, QWidget *parent)
    : QToolBar(parent), m_tools(tools)
{
    // Floats without a title bar and leaves the focus where the user works.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setOrientation(Qt::Horizontal);
    setIconSize(owner.iconSize());
    // Actions are added in the order of the tools, so one index serves both lists and the bounds
    // checks against the tool count hold for the buttons too.
    for (const KZToolImage &tool : m_tools) {
        QAction *button = addAction(QIcon(QPixmap::fromImage(tool.image)), tool.tip);
        button->setCheckable(true);
        button->setData(tool.command);
        // A tool the route does not take now, or whose figure is not built, shows disabled.
        KZCommandState state;
        KZCommandRouter::Instance().UpdateState(tool.command, state);
        button->setEnabled(state.enabled);
        m_buttons.push_back(button);
    }
}

// A point in a gap, outside the flyout or on a disabled tool gives -1, which SetHotButton takes as
// "clear the highlight".
int CFlyout::HitTest(const QPoint &globalPos) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const QWidget *button = widgetForAction(m_buttons[i]);
        // A disabled tool cannot be chosen.
        if (button && button->isVisible() && m_buttons[i]->isEnabled() &&
            button->rect().contains(button->mapFromGlobal(globalPos)))
            return int(i);
    }
    return -1;
}

void CFlyout::SetHotButton(int index)
{
    // The old tool is unchecked before the new one is checked, so passing the same index again
    // leaves it checked. An index out of range ends as -1.
    if (m_hotButton >= 0)
        m_buttons[m_hotButton]->setChecked(false);
    m_hotButton = index >= 0 && index < GetButtonCount() ? index : -1;
    // The check state serves as the highlight of the tool under the pointer.
    if (m_hotButton >= 0)
        m_buttons[m_hotButton]->setChecked(true);
}

int CFlyout::GetCommand(int index) const
{
    return index >= 0 && index < GetButtonCount() ? m_tools[index].command : 0;
}

QImage CFlyout::GetImage(int index) const
{
    return index >= 0 && index < GetButtonCount() ? m_tools[index].image : QImage();
}

CFOToolBar::CFOToolBar(const QString &title, QWidget *parent) : QToolBar(title, parent)
{
    // One hold opens one flyout. A repeating timer would close and rebuild it under the pointer at
    // each interval.
    m_timer.setSingleShot(true);
    // A coarse timer may fire a twentieth early, and the hold is the user's to time.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CFOToolBar::OpenFlyout);
}

// The flyout's parent is the window, not this toolbar, so it would outlive the toolbar if it were
// not deleted here. When the window has already deleted it, the QPointer is null and the delete
// does nothing.
CFOToolBar::~CFOToolBar()
{
    delete m_flyout;
}

QAction *CFOToolBar::AddButton(const KZToolImage &tool)
{
    auto *action = addAction(QIcon(QPixmap::fromImage(tool.image)), tool.tip);
    action->setCheckable(true);
    action->setData(tool.command);
    m_buttons.push_back({action, tool.command, tool.tip, tool.image});
    // The entry is looked up by action at each click, because the command it carries can change
    // after the connection is made. Entries are not removed, so the search finds one.
    connect(action, &QAction::triggered, this, [this, action] {
        const auto button = std::find_if(m_buttons.begin(), m_buttons.end(),
                                         [action](const Button &b) { return b.action == action; });
        KZCommandRouter::Instance().Route(button->command);
        // A click toggles a checkable action by itself; asking the router again puts the check
        // mark back to the command's real state.
        UpdateButtonStates();
    });
    if (QWidget *widget = widgetForAction(action))
        widget->installEventFilter(this);
    return action;
}

void CFOToolBar::AddFlyout(int buttonIndex, const std::vector<KZToolImage> &flyoutTools)
{
    if (buttonIndex < 0 || buttonIndex >= GetButtonCount())
        return;
    // The group goes in before SetButtonTool runs, which draws the marker when it finds a group
    // under the command.
    m_groups.push_back({m_buttons[buttonIndex].command, flyoutTools});
    const Button &button = m_buttons[buttonIndex];
    SetButtonTool(buttonIndex, button.command, button.tip, button.image);
}

void CFOToolBar::ExcludeCommand(int command)
{
    m_excluded.push_back(command);
}

// The tip is looked up by the new command and the image by the index, independently of each other.
// With a group keyed 10 holding tools 10, 11 and 12, the call (10, 11, 1) rekeys the group to 11
// and gives the button the tip and image of the second tool. A command outside the group leaves
// the tip empty.
void CFOToolBar::ReplaceButtonCommand(int oldCommand, int newCommand, int imageIndex)
{
    const int group = FindGroup(oldCommand);
    if (group < 0)
        return;
    const std::vector<KZToolImage> &tools = m_groups[group].tools;
    const auto newTool =
        std::find_if(tools.begin(), tools.end(),
                     [newCommand](const KZToolImage &t) { return t.command == newCommand; });
    const QString tip = newTool != tools.end() ? newTool->tip : QString();
    const QImage image =
        imageIndex >= 0 && imageIndex < int(tools.size()) ? tools[imageIndex].image : QImage();
    // Rekeyed before the buttons change, or SetButtonTool would find no group under the new
    // command and leave out the marker.
    m_groups[group].command = newCommand;
    for (int i = 0; i < GetButtonCount(); ++i) {
        if (m_buttons[i].command == oldCommand)
            SetButtonTool(i, newCommand, tip, image);
    }
    update();
}

int CFOToolBar::GetButtonCommand(int index) const
{
    return index >= 0 && index < GetButtonCount() ? m_buttons[index].command : 0;
}

QImage CFOToolBar::GetButtonImage(int index) const
{
    return index >= 0 && index < GetButtonCount() ? m_buttons[index].image : QImage();
}

QToolButton *CFOToolBar::GetButtonWidget(int index) const
{
    if (index < 0 || index >= GetButtonCount())
        return nullptr;
    return qobject_cast<QToolButton *>(widgetForAction(m_buttons[index].action));
}

void CFOToolBar::UpdateButtonStates()
{
    for (const Button &button : m_buttons) {
        // A fresh state for each button, so that nothing carries over from the one before. Setting
        // the check mark does not emit triggered, so no command runs from here.
        KZCommandState state;
        KZCommandRouter::Instance().UpdateState(button.command, state);
        button.action->setEnabled(state.enabled);
        button.action->setChecked(state.checked);
    }
}

QImage CFOToolBar::DrawFlyoutMarker(const QImage &image)
{
    // Works on a converted copy: the caller's image stays unmarked, and the format is one QPainter
    // can draw on. For an image of 16 by 15 the corners are (12, 14), (15, 14) and (15, 11).
    QImage marked = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = marked.width();
    const int h = marked.height();
    QPainter p(&marked);
    p.setPen(QColor(255, 0, 0));
    p.setBrush(QColor(255, 0, 0));
    p.drawPolygon(QPolygon{QPoint(w - 4, h - 1), QPoint(w - 1, h - 1), QPoint(w - 1, h - 4)});
    return marked;
}

bool CFOToolBar::eventFilter(QObject *watched, QEvent *event)
{
    const int index = IndexOfButtonWidget(watched);
    if (index < 0)
        return QToolBar::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            OnPress(index);
        break;
    case QEvent::MouseMove:
        OnDrag(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        // A false result lets the release go on to the button, which then makes its normal click.
        // When it is swallowed instead, the button would stay drawn as pressed without setDown.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && OnRelease()) {
            // The chosen tool has run; the button's own click is not wanted as well.
            if (auto *button = qobject_cast<QToolButton *>(watched))
                button->setDown(false);
            return true;
        }
        break;
    default:
        break;
    }
    return QToolBar::eventFilter(watched, event);
}

void CFOToolBar::OnPress(int buttonIndex)
{
    m_pressedButton = buttonIndex;
    // Set on each press, also to -1 for a button without a group, so that OpenFlyout cannot use
    // the group of an earlier press.
    m_pressedGroup = FindGroup(m_buttons[buttonIndex].command);
    if (m_pressedGroup < 0)
        return;
    if (m_delay < 1)
        OpenFlyout();
    else
        m_timer.start(m_delay);
}

void CFOToolBar::OpenFlyout()
{
    CloseFlyout();
    if (m_pressedGroup < 0 || m_pressedButton < 0)
        return;
    QToolButton *button = GetButtonWidget(m_pressedButton);
    if (!button)
        return;
    m_flyout = new CFlyout(*this, m_groups[m_pressedGroup].tools, window());
    // In screen coordinates. QRect's right and bottom are the last pixels inside, hence the added
    // 1: a button of 24 by 22 at (100, 50) puts the flyout at (124, 50) beside it or (100, 72)
    // below it.
    const QRect rect(button->mapToGlobal(QPoint(0, 0)), button->size());
    // Beside a bar docked at a side, below it otherwise.
    auto *frame = qobject_cast<QMainWindow *>(parentWidget());
    const Qt::ToolBarArea area = frame ? frame->toolBarArea(this) : Qt::TopToolBarArea;
    const bool atSide =
        !isFloating() && (area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea);
    m_flyout->move(atSide ? rect.topRight() + QPoint(1, 0) : rect.bottomLeft() + QPoint(0, 1));
    m_flyout->show();
}

void CFOToolBar::OnDrag(const QPoint &globalPos)
{
    if (m_flyout)
        m_flyout->SetHotButton(m_flyout->HitTest(globalPos));
}

bool CFOToolBar::OnRelease()
{
    // Stopped first, so that a release before the delay has run out opens no flyout afterwards.
    m_timer.stop();
    const int hot = m_flyout && m_pressedGroup >= 0 ? m_flyout->GetHotButton() : -1;
    if (hot < 0) {
        CloseFlyout();
        return false;
    }
    // Command, tip and image are read while the flyout still exists.
    const int command = m_flyout->GetCommand(hot);
    if (m_replaceButton) {
        // The group takes the new key before the button does, to keep the marker and to let the
        // next press find the group.
        m_groups[m_pressedGroup].command = command;
        SetButtonTool(m_pressedButton, command, m_groups[m_pressedGroup].tools[hot].tip,
                      m_flyout->GetImage(hot));
    }
    // Gone before the command runs, which may open a dialog.
    CloseFlyout();
    if (std::find(m_excluded.begin(), m_excluded.end(), command) == m_excluded.end())
        KZCommandRouter::Instance().Route(command);
    UpdateButtonStates();
    update();
    return true;
}

// Deleting the flyout clears the QPointer, so later tests see no flyout and a second call is
// harmless.
void CFOToolBar::CloseFlyout()
{
    delete m_flyout;
}

void CFOToolBar::SetButtonTool(int buttonIndex, int command, const QString &tip,
                               const QImage &image)
{
    Button &button = m_buttons[buttonIndex];
    button.command = command;
    button.tip = tip;
    // Kept without the marker, which goes on the icon alone; GetButtonImage thus returns the plain
    // image and a later call does not draw over an old marker.
    button.image = image;
    button.action->setData(command);
    button.action->setText(tip);
    button.action->setToolTip(tip);
    const bool hasFlyout = FindGroup(command) >= 0;
    button.action->setIcon(QIcon(QPixmap::fromImage(hasFlyout ? DrawFlyoutMarker(image) : image)));
}

int CFOToolBar::FindGroup(int command) const
{
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].command == command)
            return int(i);
    }
    return -1;
}

int CFOToolBar::IndexOfButtonWidget(const QObject *widget) const
{
    for (int i = 0; i < GetButtonCount(); ++i) {
        if (widgetForAction(m_buttons[i].action) == widget)
            return i;
    }
    return -1;
}
