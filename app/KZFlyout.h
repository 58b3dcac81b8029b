#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include <utility>
#include <vector>

class CFOToolBar;
class QAction;
class QToolButton;

// One tool of a toolbar: its command, tool tip and image.
struct KZToolImage
{
    int command = 0;
    QString tip;
    QImage image;
};

// The small frameless toolbar that opens next to a pressed button, holding every tool of the
// button's group, each enabled as the command route says. The tool under the pointer is shown
// checked while the button is held.
class CFlyout : public QToolBar
{
    Q_OBJECT

public:
    // Its buttons are as large as the owner's.
    CFlyout(CFOToolBar &owner, const std::vector<KZToolImage> &tools, QWidget *parent = nullptr);

    // The enabled tool under a point in screen coordinates; -1 when none.
    int HitTest(const QPoint &globalPos) const;
    // Shows the hot tool checked, the previous one unchecked.
    void SetHotButton(int index);
    int GetHotButton() const { return m_hotButton; }
    int GetCommand(int index) const;
    QImage GetImage(int index) const;
    int GetButtonCount() const { return int(m_tools.size()); }

private:
    std::vector<KZToolImage> m_tools;
    std::vector<QAction *> m_buttons;
    int m_hotButton = -1;
};

// A toolbar whose grouped buttons open a flyout when pressed and held: releasing on a tool of
// the flyout makes it the button's tool (image and command) and runs it. A short click runs the
// button's current tool. Commands go through the command router.
class CFOToolBar : public QToolBar
{
    Q_OBJECT

public:
    static constexpr int kDefaultDelay = 500; // milliseconds of holding before the flyout opens

    explicit CFOToolBar(const QString &title, QWidget *parent = nullptr);
    ~CFOToolBar() override;

    // A button running the command through the router; its image gets the flyout marker when
    // a flyout is added for it later.
    QAction *AddButton(const KZToolImage &tool);
    // The group of the button at the index, keyed by the command it carries now. Nothing
    // happens for an index without a button.
    void AddFlyout(int buttonIndex, const std::vector<KZToolImage> &flyoutTools);
    // A command not sent when chosen in a flyout (the button still takes it).
    void ExcludeCommand(int command);
    // The button carrying the old command takes the new command and the flyout's image at the
    // index; nothing happens when no button with a flyout carries the old command.
    void ReplaceButtonCommand(int oldCommand, int newCommand, int imageIndex);

    void SetDelay(int milliseconds) { m_delay = milliseconds; }
    void SetReplaceButton(bool replace) { m_replaceButton = replace; }

    // The command the button at the index carries now; 0 when there is none.
    int GetButtonCommand(int index) const;
    QImage GetButtonImage(int index) const;
    int GetButtonCount() const { return int(m_buttons.size()); }
    QToolButton *GetButtonWidget(int index) const;
    CFlyout *GetOpenFlyout() const { return m_flyout; }
    // Asks the router's state of every button's command (after the router's idle update).
    void UpdateButtonStates();

    // The image with the small red triangle in its lower right corner.
    static QImage DrawFlyoutMarker(const QImage &image);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Button
    {
        QAction *action = nullptr;
        int command = 0;
        QString tip;
        QImage image; // without the marker
    };
    struct Group
    {
        int command = 0; // the button's current command
        std::vector<KZToolImage> tools;
    };

    void OnPress(int buttonIndex);
    void OpenFlyout();
    void OnDrag(const QPoint &globalPos);
    // True when a flyout tool was chosen (the button's own click is then not wanted).
    bool OnRelease();
    void CloseFlyout();
    // The marker is drawn when a group is keyed by the command.
    void SetButtonTool(int buttonIndex, int command, const QString &tip, const QImage &image);
    // The group whose button carries the command; -1 for none.
    int FindGroup(int command) const;
    int IndexOfButtonWidget(const QObject *widget) const;

    std::vector<Button> m_buttons;
    std::vector<Group> m_groups;
    int m_pressedButton = -1;
    int m_pressedGroup = -1;
    std::vector<int> m_excluded;
    int m_delay = kDefaultDelay;
    bool m_replaceButton = true;
    QTimer m_timer;
    QPointer<CFlyout> m_flyout;
};
