#pragma once

#include "app/KZKeyDef.h"
#include "app/KZKeySender.h"
#include "app/KZKeyboardLayouts.h"
#include "app/KZModalDialogParent.h"
#include "platform/KZXTestKeySink.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

// The on-screen keyboard of the whiteboard layout: a floating tool window whose keys type into
// the window that has the focus. It never takes the focus or activation itself, so that window
// keeps its caret; the background moves the window and the border resizes it, the keys
// stretching with it.
class KZScreenKeyboard : public QWidget
{
    Q_OBJECT

public:
    // Modifiers the keyboard can hold down between clicks.
    enum Modifier { kShift = 0, kCtrl = 1, kAlt = 2 };
    // Bits of GetModifierState.
    static constexpr int kCapsLockOn = 1;
    static constexpr int kShiftDown = 2;
    static constexpr int kCtrlDown = 4;
    static constexpr int kAltDown = 8;
    static constexpr int kPollInterval = 250;            // milliseconds, modifier polling
    static constexpr double kFadedOpacity = 100 / 255.0; // while the user drags in a drawing
    // The window as it is made, before any layout: 9 by 9 units of its dialog font.
    static constexpr QSize kTemplateSize{14, 15};

    // The one keyboard of the process, made hidden and empty on first use.
    static KZScreenKeyboard &Instance();
    // Destroys the keyboard; the next Instance() makes a fresh one.
    static void ResetForTesting();

    ~KZScreenKeyboard() override;

    // Replaces the keys by a layout's and sizes the window for it, keeping its top-left corner;
    // releases the modifiers held. Every layout but the empty one becomes the start layout.
    void BuildLayout(int layout);
    // The layout the main frame builds whenever it shows the keyboard ("IWB"/"StartKeyboard").
    int StartLayout() const { return m_startLayout; }
    void SetStartLayout(int layout) { m_startLayout = layout; }

    // Translucent while the user drags in the drawing, opaque again after.
    void Fade();
    void Unfade();
    bool IsFaded() const;
    // Called by every modal dialog that takes typed input at the end of its initialisation, so
    // that the keyboard can still type into it.
    void EnableWindow();

    // The click on a key: types its text, or acts on its code. A layout key replaces the keys,
    // the one given included.
    void SendKey(KZKeyDef &key);
    // Caps Lock on, and Shift, Ctrl and Alt down, as the receiving window sees them.
    int GetModifierState() const;

    const std::vector<KZKeyDef> &Keys() const { return m_keys; }
    // The key's rectangle in the window, scaled from its layout units.
    QRect KeyRect(const KZKeyDef &key) const;
    // Inside the two edges of the key's face, and where the face's texts are drawn: within it
    // at the layout's size.
    QRect FaceInterior(const KZKeyDef &key) const;
    std::vector<QRect> FaceTextRects(const KZKeyDef &key) const;
    bool IsLatched(Modifier modifier) const { return m_latched[modifier]; }
    bool IsCapsFlagOn() const { return m_capsFlag; }
    // The widget that receives the keys; null when there is none.
    QWidget *Target() const;
    // On X11, keys for another program's window go through this sink while that window holds
    // the X input focus; none was found off X11 or without XTEST. Tests give their own.
    void SetXTestSinkForTesting(std::unique_ptr<KZXTestKeySink> sink);
    // The other program's window the keys go to; 0 while they go to ours.
    unsigned long ForeignWindow() const { return m_foreignWindow; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Where the pointer was last seen, or that the window is being moved.
    enum DragState { kOverKey = 0, kOverBackground = 1, kMoving = 2 };
    // One text of a key's face at its place in the window, with the font selected for it.
    struct FaceText
    {
        QString text;
        QPoint at;
        QSize extent;
    };
    // The gap and the two one-pixel edges around a face's text.
    static constexpr int kFaceEdges = 3;
    // Enough to narrow any face of the built-in layouts to fit.
    static constexpr int kMaxFitSteps = 64;

    KZScreenKeyboard();

    void AddKey(const KZKeySpec &spec);
    void ComputeScale();
    KZRect ScreenRect(const KZKeyDef &key) const;
    int KeyIndexAt(QPoint point) const;
    // Selects the face's font into the context and places its texts.
    std::vector<FaceText> LayOutFace(KZDC &dc, const KZKeyDef &key) const;
    void DrawKey(KZDC &dc, const KZKeyDef &key) const;
    // Sends the key-ups of the modifiers held and clears the latches; the Caps flag stays.
    void ReleaseModifiers();
    void ActOnCode(const QString &code);
    void PressModifier(Modifier modifier);
    void Tap(int virtualKey);
    void TypeText(const QString &text);
    // The focus widget outside the keyboard is the target; a change of its window, or the
    // window going, releases the modifiers first so they do not reach another window.
    void FollowTarget();
    // True while the X input focus is not one of our windows: keys go to that window, or
    // nowhere when no window has it.
    bool FollowForeignFocus();
    void SetForeignWindow(bool foreign, unsigned long window);
    void HandFocusBack();
    void StartMove(QPoint globalPointer);
    void PollModifiers();

    std::vector<KZKeyDef> m_keys; // painting and hit-test order
    KZRect m_layoutExtent = {-1, -1, -1, -1};
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    DragState m_dragState = kOverKey;
    QPoint m_moveStart;     // global pointer position where a move began
    QPoint m_windowAtStart; // window position then
    int m_pressedKey = -1;
    std::array<bool, 3> m_latched = {false, false, false};
    bool m_capsFlag = false;
    int m_paintedModifierState = 0;
    int m_startLayout = KZKeyboardLayouts::kMini;
    KZKeyColours m_defaultColours;

    QPointer<QWidget> m_target;       // the focus widget keys go to
    QPointer<QWidget> m_targetWindow; // its window
    bool m_hasTarget = false;
    bool m_foreignFocus = false;
    unsigned long m_foreignWindow = 0;
    // Before the sender, which releases its keys through it when it goes.
    std::unique_ptr<KZXTestKeySink> m_xtest;
    KZKeySender m_sender;
    KZModalDialogParent *m_dialogParent;
    QTimer m_pollTimer;
};
