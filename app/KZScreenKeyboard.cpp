/*
 * Shows an on-screen keyboard that types into another window without keeping the focus for itself.
 * Keys are stored in layout units and scaled to the window, and painting and hit testing share
 * that scaling. A click runs from mousePressEvent to SendKey, which brings the target up to date
 * and passes presses to m_sender; they end at a widget of this program or, through the X test
 * sink, in another program's window. Modifiers stay down in m_sender between clicks, so they are
 * released when the layout or target window changes. A timer keeps the target and the painted
 * modifier state current.
 */
#include "app/KZScreenKeyboard.h"

#include "platform/KZLocale.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

const QString kChangeKeyboard = QStringLiteral("$CHANGEKEYBOARD");
const QString kCapsLock = QStringLiteral("$CAPSLOCK");
const QString kTab = QStringLiteral("$TAB");
const QString kEnter = QStringLiteral("$ENTER");
const QString kBlankSpace = QStringLiteral("$BLANKSPACE");

// Per modifier, in the order of KZScreenKeyboard::Modifier.
const QString kModifierCodes[3] = {QStringLiteral("$SHIFT"), QStringLiteral("$CTRL"),
                                   QStringLiteral("$ALT")};
// Runs parallel to kModifierCodes, kModifierModes and m_latched; the Modifier values index all
// four, so their order must stay the same.
constexpr int kModifierKeys[3] = {VK_SHIFT, VK_CONTROL, VK_MENU};
// 1: held until the next text has been typed; 2: held until clicked again.
constexpr int kOneShot = 1;
constexpr int kLocking = 2;
constexpr int kModifierModes[3] = {kOneShot, kLocking, kLocking};

constexpr char16_t kTabCharacter = 9;
constexpr char16_t kCarriageReturn = 13;

// Returns 0 for a name that is not in the table, which ActOnCode takes as nothing to send.
int FixedVirtualKey(const QString &code)
{
    static const std::pair<QString, int> keys[] = {
        {QStringLiteral("$BSPACE"), VK_BACK}, {QStringLiteral("$WINDOW"), VK_LWIN},
        {QStringLiteral("$LEFT"), VK_LEFT},   {QStringLiteral("$RIGHT"), VK_RIGHT},
        {QStringLiteral("$UP"), VK_UP},       {QStringLiteral("$DOWN"), VK_DOWN},
        {QStringLiteral("$PUP"), VK_PRIOR},   {QStringLiteral("$PDN"), VK_NEXT},
        {QStringLiteral("$HOME"), VK_HOME},   {QStringLiteral("$END"), VK_END},
        {QStringLiteral("$INS"), VK_INSERT},  {QStringLiteral("$DEL"), VK_DELETE},
    };
    for (const auto &[name, virtualKey] : keys) {
        if (name == code)
            return virtualKey;
    }
    return 0;
}

// A code character 0x70-0x7F stands for the function keys F1 to F16.
bool IsFunctionKeyCode(QChar c)
{
    // The same range holds the letters p to z, so the test makes sense only for a key without
    // text; both callers ask it under that condition.
    return c.unicode() >= VK_F1 && c.unicode() <= VK_F16;
}

bool IsModifierCode(const QString &code)
{
    return std::find(std::begin(kModifierCodes), std::end(kModifierCodes), code) !=
           std::end(kModifierCodes);
}

QString SeparatorText(QChar separator)
{
    // A null QChar would otherwise become a string of one null character, which is not empty and
    // would count as text to type.
    return separator.isNull() ? QString() : QString(separator);
}

void Deflate(KZRect &rect, int dx, int dy)
{
    rect = {rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
}

// The system's two-colour frame one pixel wide, right and bottom edges inside the rectangle.
void Draw3dRect(KZDC &dc, const KZRect &r, KZColorRef topLeft, KZColorRef bottomRight)
{
    // The top and left strips stop one pixel short, so the two corners they share with the other
    // edges take the bottom-right colour.
    dc.FillSolidRect({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    dc.FillSolidRect({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    dc.FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    dc.FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

QPointer<KZScreenKeyboard> &Keyboard()
{
    // A QPointer turns null when the widget is deleted, whoever deletes it, so Instance() can tell
    // that it needs a new one.
    static QPointer<KZScreenKeyboard> keyboard;
    return keyboard;
}

// Run by the application's destructor while widgets still work.
void DestroyKeyboard()
{
    // Harmless when no keyboard exists, since deleting null does nothing.
    delete Keyboard().data();
}

} // namespace

KZScreenKeyboard &KZScreenKeyboard::Instance()
{
    static bool cleanupRegistered = false;
    if (!Keyboard()) {
        Keyboard() = new KZScreenKeyboard;
        // The keyboard may be made again after ResetForTesting, but the clean-up routine finds the
        // current one through Keyboard() and needs registering just once.
        if (!cleanupRegistered) {
            qAddPostRoutine(DestroyKeyboard);
            cleanupRegistered = true;
        }
    }
    return *Keyboard();
}

void KZScreenKeyboard::ResetForTesting()
{
    DestroyKeyboard();
}

KZScreenKeyboard::KZScreenKeyboard()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::CustomizeWindowHint),
      m_xtest(KZXTestKeySink::Open()), m_dialogParent(new KZModalDialogParent(this))
{
    // Showing the keyboard must not activate it, or the widget being typed into would lose the
    // focus at that moment.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The keyboard does not count as a window that keeps the application running once the others
    // have closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    // Moves must arrive with no button held, because mousePressEvent relies on the m_dragState
    // that the last move left.
    setMouseTracking(true);

    const QPalette palette = QApplication::palette();
    m_defaultColours = {KZRGB(170, 213, 255), KZRGB(255, 255, 213),
                        FromQColor(palette.color(QPalette::Shadow)),
                        FromQColor(palette.color(QPalette::Dark))};

    // Queued, so that a window losing the focus as it hides or goes is seen gone.
    connect(qApp, &QApplication::focusChanged, this, &KZScreenKeyboard::FollowTarget,
            Qt::QueuedConnection);
    // The signal tells of later changes only; this call picks up a widget that has the focus
    // already.
    FollowTarget();
    // Made at its template's size centred on the screen; every layout after keeps the
    // top-left corner, so the keyboard first opens from the middle of the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() -
             QPoint(kTemplateSize.width() / 2, kTemplateSize.height() / 2));
    }
    BuildLayout(KZKeyboardLayouts::kEmpty);
    connect(&m_pollTimer, &QTimer::timeout, this, &KZScreenKeyboard::PollModifiers);
    // Polling complements focusChanged, which does not tell when the X focus passes between
    // windows of other programs or when a modifier changes.
    m_pollTimer.start(kPollInterval);
}

KZScreenKeyboard::~KZScreenKeyboard()
{
    m_keys.clear();
    // Modifiers still held go up with the keyboard; otherwise the target would be left with a
    // Shift or Ctrl that nobody can release here.
    ReleaseModifiers();
}

// --- Layouts ---------------------------------------------------------------------------------

void KZScreenKeyboard::BuildLayout(int layout)
{
    // Remembers the last real layout; the empty one built by the constructor leaves the member as
    // it was.
    if (layout != KZKeyboardLayouts::kEmpty)
        m_startLayout = layout;
    const KZLocale &locale = KZLocale::Current();
    const QString decimal = SeparatorText(locale.DecimalSeparator());
    const QString list = SeparatorText(locale.ListSeparator());

    // Invalidates references and indices into the old keys. The pressed index is therefore reset
    // with them, and SendKey returns without touching its key again after a layout change.
    m_keys.clear();
    m_pressedKey = -1;
    ReleaseModifiers();
    update();
    // An unknown layout number leaves a window of unchanged size without keys.
    if (!KZKeyboardLayouts::IsLayout(layout))
        return;

    for (const KZKeySpec &spec : KZKeyboardLayouts::Keys(layout, decimal, list))
        AddKey(spec);
    resize(KZKeyboardLayouts::WindowSize(layout));
    // A hidden widget gets its resize event only when shown, and an unchanged size brings none, so
    // the scale is computed here as well.
    if (layout != KZKeyboardLayouts::kEmpty)
        ComputeScale();
}

void KZScreenKeyboard::AddKey(const KZKeySpec &spec)
{
    KZKeyDef key;
    key.text = spec.text;
    key.code = spec.code;
    key.label = spec.label;
    // Shifts the key by one unit, which leaves the left and top margin that ComputeScale counts
    // on.
    key.rect = {spec.rect.left + 1, spec.rect.top + 1, spec.rect.right + 1, spec.rect.bottom + 1};
    key.symbolFont = spec.symbolFont;
    key.largeText = spec.largeText;
    key.targetLayout = spec.targetLayout;
    // A key without colours of its own gets the defaults taken from the palette in the
    // constructor.
    key.colours = spec.colours.value_or(m_defaultColours);
    m_keys.push_back(key);
}

// --- Geometry --------------------------------------------------------------------------------

void KZScreenKeyboard::ComputeScale()
{
    // With no keys this stays a box of no size, and the 2.0 added below keeps the divisions from
    // dividing by zero.
    m_layoutExtent = {-1, -1, -1, -1};
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const KZRect &r = m_keys[i].rect;
        if (i == 0) {
            m_layoutExtent = r;
            continue;
        }
        m_layoutExtent = {
            std::min(m_layoutExtent.left, r.left), std::min(m_layoutExtent.top, r.top),
            std::max(m_layoutExtent.right, r.right), std::max(m_layoutExtent.bottom, r.bottom)};
    }
    // The stored rectangles start one unit in: one unit of margin on every side.
    m_scaleX = width() / (m_layoutExtent.right - m_layoutExtent.left + 2.0);
    m_scaleY = height() / (m_layoutExtent.bottom - m_layoutExtent.top + 2.0);
}

KZRect KZScreenKeyboard::ScreenRect(const KZKeyDef &key) const
{
    // Edges are scaled and cut to whole pixels one by one, not as position plus width, so two keys
    // that share an edge in the layout share it on the screen too.
    return {int(key.rect.left * m_scaleX), int(key.rect.top * m_scaleY),
            int(key.rect.right * m_scaleX), int(key.rect.bottom * m_scaleY)};
}

QRect KZScreenKeyboard::KeyRect(const KZKeyDef &key) const
{
    const KZRect r = ScreenRect(key);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The first key in layout order that contains the point wins; -1 means margin or gap, which
// mouseMoveEvent treats as background to drag by.
int KZScreenKeyboard::KeyIndexAt(QPoint point) const
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (KeyRect(m_keys[i]).contains(point))
            return int(i);
    }
    return -1;
}

void KZScreenKeyboard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_keys.empty()) {
        ComputeScale();
        update();
    }
}

// --- Painting --------------------------------------------------------------------------------

void KZScreenKeyboard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    KZDC dc(&painter);
    dc.SetBkMode(TRANSPARENT);
    // Noted at painting time so that PollModifiers asks for a repaint only when the state differs
    // from what is on the screen.
    m_paintedModifierState = GetModifierState();
    for (const KZKeyDef &key : m_keys)
        DrawKey(dc, key);
}

// Chooses the texts of a face and where they go, shrinking the font until they fit. DrawKey paints
// the result and FaceTextRects measures it, so both see the same placement.
std::vector<KZScreenKeyboard::FaceText> KZScreenKeyboard::LayOutFace(KZDC &dc,
                                                                     const KZKeyDef &key) const
{
    // The shorter side sets the font: a face of 40 by 30 pixels gets a height of 15, or 20 with
    // large text.
    const double side = std::min((key.rect.right - key.rect.left) * m_scaleX,
                                 (key.rect.bottom - key.rect.top) * m_scaleY);
    KZGdiFont font;
    font.height = int(side / (key.largeText ? 1.5 : 2.0));
    font.weight = FW_DONTCARE;
    font.faceName = key.symbolFont ? QStringLiteral("Symbol") : QStringLiteral("Arial");

    const KZRect outer = ScreenRect(key);
    // Inside both edges of the face; the texts are placed from the face less a little more.
    KZRect inside = outer;
    Deflate(inside, kFaceEdges, kFaceEdges);
    KZRect r = outer;
    Deflate(r, kFaceEdges - 1 + 3, kFaceEdges - 1 + 1);
    const auto fits = [&inside](const std::vector<FaceText> &texts) {
        return std::all_of(texts.begin(), texts.end(), [&inside](const FaceText &t) {
            return t.at.x() >= inside.left && t.at.y() >= inside.top &&
                   t.at.x() + t.extent.width() <= inside.right &&
                   t.at.y() + t.extent.height() <= inside.bottom;
        });
    };

    std::vector<FaceText> texts;
    // Can run again after each change of the font, because it reads font and r by reference and
    // starts from an empty list.
    const auto place = [&] {
        dc.SelectObject(font);
        texts.clear();
        const auto at = [&](int x, int y, const QString &text) {
            texts.push_back({text, QPoint(x, y), dc.GetTextExtent(text)});
        };
        const auto centred = [&](const QString &text) {
            at((r.left + r.right) / 2 - dc.GetTextExtent(text).width() / 2,
               (r.top + r.bottom) / 2 - font.height / 2, text);
        };
        const QChar first = key.code.isEmpty() ? QChar() : key.code.front();
        if (key.text.isEmpty()) {
            // A code of 0x72 shows as F3, since 0x72 - 0x70 + 1 is 3; other keys without text show
            // their label, or nothing when it is empty.
            const QString label = IsFunctionKeyCode(first)
                                      ? QStringLiteral("F%1").arg(first.unicode() - VK_F1 + 1)
                                      : key.label;
            if (!label.isEmpty())
                centred(label);
        } else if (first >= u'A' && first <= u'Z') {
            // A letter key shows just its capital, even where the text it types is the small
            // letter.
            centred(key.code);
        } else if (key.code != key.text) {
            // The shifted character top left, the typed one bottom right.
            at(r.left, r.top, key.code);
            // The width of an M is reserved for the typed character, so narrow and wide characters
            // start at the same place on faces of equal size.
            at(r.right - dc.GetTextExtent(QStringLiteral("M")).width(), r.bottom - font.height,
               key.text);
        } else {
            centred(key.label.isEmpty() ? key.text : key.label);
        }
    };

    // A face too narrow for its text narrows the letters first, down to half their width,
    // and only then makes them lower, so that every face shows its text whole.
    place();
    // Measured once with the font's own width. A width of 0 leaves the choice to the font and
    // cannot be counted down, so the loop puts this number in its place first.
    const int natural = dc.GetTextMetrics().aveCharWidth;
    for (int step = 0; step < kMaxFitSteps && !fits(texts) && font.height > 1; ++step) {
        if (font.width == 0 && natural > 1)
            font.width = natural;
        // With a natural width of 9 the limit is 5: the width goes 8, 7, 6, 5, and from then on
        // the height drops. The step limit ends the loop even if the text still does not fit.
        if (font.width > (natural + 1) / 2)
            --font.width;
        else
            --font.height;
        place();
    }
    return texts;
}

void KZScreenKeyboard::DrawKey(KZDC &dc, const KZKeyDef &key) const
{
    KZRect r = ScreenRect(key);
    // Modifier and Caps faces follow the keyboard's own latches, not the physical keys.
    bool down = key.pressed;
    // For the three modifiers m_latched replaces key.pressed, so a face stays down after the mouse
    // button is released.
    for (int m = kShift; m <= kAlt; ++m) {
        if (key.code == kModifierCodes[m])
            down = m_latched[m];
    }
    if (key.code == kCapsLock)
        down = m_capsFlag;

    const KZKeyColours &c = key.colours;
    // The blank-space key gets no raised face; its text, if it has one, is still drawn below.
    if (key.code != kBlankSpace) {
        Deflate(r, 1, 1);
        dc.FillSolidRect(r, down ? c.lit : c.face);
        // The frames are drawn from the outside in. Pressed, the light and dark colours change
        // sides, which makes the face look sunken.
        Draw3dRect(dc, r, down ? c.lit : c.shadow, down ? c.shadow : c.darkEdge);
        Deflate(r, 1, 1);
        Draw3dRect(dc, r, down ? c.shadow : c.lit, down ? c.darkEdge : c.shadow);
    }
    for (const FaceText &text : LayOutFace(dc, key))
        dc.TextOut(text.at.x(), text.at.y(), text.text);
}

std::vector<QRect> KZScreenKeyboard::FaceTextRects(const KZKeyDef &key) const
{
    // Measuring needs a device context but no visible surface, so a single-pixel image will do and
    // nothing is painted on the keyboard.
    QImage scratch(1, 1, QImage::Format_RGB32);
    KZDC dc(&scratch);
    std::vector<QRect> rects;
    for (const FaceText &text : LayOutFace(dc, key))
        rects.push_back(QRect(text.at, text.extent));
    return rects;
}

QRect KZScreenKeyboard::FaceInterior(const KZKeyDef &key) const
{
    return KeyRect(key).adjusted(kFaceEdges, kFaceEdges, -kFaceEdges, -kFaceEdges);
}

// --- Mouse -----------------------------------------------------------------------------------

void KZScreenKeyboard::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragState == kMoving)
        return; // the window moves when the button is released
    m_dragState = KeyIndexAt(event->position().toPoint()) >= 0 ? kOverKey : kOverBackground;
    if (m_dragState == kOverBackground)
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}

void KZScreenKeyboard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Runs before the key is sent, so that the target window is active again when the press
    // reaches it.
    HandFocusBack();
    // The last move decides: a press never both types and moves.
    const int index = KeyIndexAt(event->position().toPoint());
    if (index >= 0 && m_dragState == kOverKey) {
        // Set before SendKey, because a layout key rebuilds m_keys and puts the index back to -1;
        // set afterwards, it would point into the new layout.
        m_pressedKey = index;
        SendKey(m_keys[std::size_t(index)]);
        update();
    }
    if (m_dragState == kOverBackground)
        StartMove(event->globalPosition().toPoint());
}

void KZScreenKeyboard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_dragState == kMoving) {
            // Leaves the moving state, so that the next mouse move decides afresh what lies under
            // the pointer.
            m_dragState = kOverKey;
            // The window shifts by as much as the pointer did: from (100, 100), with a press at
            // (150, 120) and a release at (180, 170), it goes to (130, 150).
            move(m_windowAtStart + event->globalPosition().toPoint() - m_moveStart);
        } else if (m_pressedKey >= 0) {
            // The index stays set after release, so the flag is cleared on the key that was
            // pressed even when the pointer has left it.
            KZKeyDef &key = m_keys[std::size_t(m_pressedKey)];
            if (!IsModifierCode(key.code))
                key.pressed = false;
        }
        update();
    } else if (event->button() != Qt::RightButton) {
        return;
    }
    HandFocusBack();
}

void KZScreenKeyboard::wheelEvent(QWheelEvent *event)
{
    HandFocusBack();
    // Accepted so that the event is not passed on; turning the wheel over the keyboard scrolls
    // nothing.
    event->accept();
}

void KZScreenKeyboard::StartMove(QPoint globalPointer)
{
    // The window manager moves the window where it can; elsewhere it jumps on release.
    if (QWindow *window = windowHandle(); window && window->startSystemMove()) {
        // The window manager now has the pointer and the release may not arrive here, so kMoving
        // must not be set: mouseMoveEvent would stay blocked.
        m_dragState = kOverKey;
        return;
    }
    m_dragState = kMoving;
    m_moveStart = globalPointer;
    m_windowAtStart = pos();
}

// --- Target and focus ------------------------------------------------------------------------

QWidget *KZScreenKeyboard::Target() const
{
    // Null also when the widget was destroyed while m_hasTarget is still true, so callers must
    // test the result.
    return m_hasTarget ? m_target.data() : nullptr;
}

void KZScreenKeyboard::SetXTestSinkForTesting(std::unique_ptr<KZXTestKeySink> sink)
{
    // The modifiers go up through the old sink while m_sender still has it, and m_sender drops its
    // pointer before the assignment destroys that sink.
    ReleaseModifiers();
    m_sender.SetForeignSink(nullptr);
    m_foreignFocus = false;
    m_foreignWindow = 0;
    m_xtest = std::move(sink);
}

// True when the X focus lies outside this program's windows, which includes no focus at all;
// FollowTarget then leaves Qt's focus alone. Without a sink the answer is false and Qt's focus
// decides.
bool KZScreenKeyboard::FollowForeignFocus()
{
    if (!m_xtest)
        return false;
    const unsigned long focus = m_xtest->FocusWindow();
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool ours = focus && std::any_of(windows.begin(), windows.end(), [focus](QWidget *w) {
                          // internalWinId() reads the id without creating a native window, as
                          // winId() would do for a widget that has none yet.
                          return w->internalWinId() == focus;
                      });
    if (ours) {
        // The focus has come home: the foreign sink is dropped and the last widget becomes the
        // receiver again until FollowTarget looks at the present focus.
        if (m_foreignFocus)
            SetForeignWindow(false, 0);
        return false;
    }
    // Acts on a change only. The poll comes here repeatedly, and setting the same window again
    // would release a held Ctrl or Alt each time.
    if (!m_foreignFocus || focus != m_foreignWindow)
        SetForeignWindow(true, focus);
    return true;
}

void KZScreenKeyboard::SetForeignWindow(bool foreign, unsigned long window)
{
    // What is held goes back up where it was pressed, before any key reaches the new window.
    ReleaseModifiers();
    m_foreignFocus = foreign;
    m_foreignWindow = window;
    // A foreign focus with window 0 clears both sink and receiver; a real foreign window sets the
    // sink and leaves the receiver null, so a press has one destination at most.
    m_sender.SetForeignSink(window ? m_xtest.get() : nullptr);
    // With no focus window the keys go nowhere.
    m_sender.SetReceiver(m_foreignFocus ? nullptr : m_target.data());
    update();
}

void KZScreenKeyboard::FollowTarget()
{
    if (FollowForeignFocus())
        return;
    QWidget *focus = QApplication::focusWidget();
    // The keyboard never takes itself as target, so a focus inside it falls through to the check
    // below.
    if (focus && focus->window() != this) {
        // Moving between widgets of one window keeps the modifiers, so Ctrl can be held across
        // fields; another window starts with them up.
        if (!m_hasTarget || focus->window() != m_targetWindow) {
            ReleaseModifiers();
            m_targetWindow = focus->window();
            m_hasTarget = true;
            update();
        }
        m_target = focus;
        m_sender.SetReceiver(focus);
        return;
    }
    // With no focus the last target stays, unless its window has gone.
    if (m_hasTarget && (!m_targetWindow || !m_targetWindow->isVisible())) {
        ReleaseModifiers();
        m_hasTarget = false;
        m_target = nullptr;
        m_targetWindow = nullptr;
        m_sender.SetReceiver(nullptr);
        update();
    }
}

void KZScreenKeyboard::HandFocusBack()
{
    FollowTarget();
    // A click never moves the X focus away from another program's window.
    if (m_foreignFocus)
        return;
    QWidget *target = Target();
    // An active window needs no help, and activating it again on every click would be needless
    // work.
    if (!target || QApplication::activeWindow() == target->window())
        return;
    target->window()->activateWindow();
    target->setFocus(Qt::ActiveWindowFocusReason);
    update();
}

void KZScreenKeyboard::PollModifiers()
{
    // Comes before the comparison, since following a new target may itself release modifiers.
    FollowTarget();
    if (GetModifierState() != m_paintedModifierState)
        update();
}

// --- Fading and modal dialogs ----------------------------------------------------------------

void KZScreenKeyboard::Fade()
{
    setWindowOpacity(kFadedOpacity);
}

void KZScreenKeyboard::Unfade()
{
    setWindowOpacity(1.0);
}

bool KZScreenKeyboard::IsFaded() const
{
    return windowOpacity() < 1.0;
}

void KZScreenKeyboard::EnableWindow()
{
    m_dialogParent->FollowModalDialog();
}

// --- Sending keys ----------------------------------------------------------------------------

int KZScreenKeyboard::GetModifierState() const
{
    return (m_sender.IsToggled(VK_CAPITAL) ? kCapsLockOn : 0) |
           (m_sender.IsDown(VK_SHIFT) ? kShiftDown : 0) |
           (m_sender.IsDown(VK_CONTROL) ? kCtrlDown : 0) |
           (m_sender.IsDown(VK_MENU) ? kAltDown : 0);
}

void KZScreenKeyboard::SendKey(KZKeyDef &key)
{
    // The target may have changed since the last poll, and the checks below must judge the current
    // one.
    FollowTarget();
    // Changing the layout sends nothing, so it comes before the target checks and works without a
    // target.
    if (key.text.isEmpty() && key.code == kChangeKeyboard) {
        BuildLayout(key.targetLayout);
        return;
    }
    // Without a window to receive them keys would reach whatever window comes next, with
    // modifiers it never asked for: nothing is sent.
    if (m_foreignFocus ? !m_foreignWindow : !Target())
        return;
    // Without the X focus to follow (Wayland) another program in front gets nothing.
    if (!m_foreignFocus && QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    key.pressed = true;
    // Text takes precedence: a key that has some types it, and its code then matters just for the
    // face.
    if (key.text.isEmpty())
        ActOnCode(key.code);
    else
        TypeText(key.text);
}

void KZScreenKeyboard::ActOnCode(const QString &code)
{
    if (!code.isEmpty() && IsFunctionKeyCode(code.front())) {
        Tap(code.front().unicode());
        return;
    }
    for (int m = kShift; m <= kAlt; ++m) {
        if (code == kModifierCodes[m]) {
            PressModifier(Modifier(m));
            return;
        }
    }
    if (code == kCapsLock) {
        // Kept apart from the toggle state in m_sender, because the Caps face is drawn from this
        // flag.
        m_capsFlag = !m_capsFlag;
        Tap(VK_CAPITAL);
        return;
    }
    if (code == kTab || code == kEnter) {
        // The low byte of the scan is the virtual key and the high byte holds the shift state,
        // which is not needed here; -1 means that no key makes the character.
        const int scan = m_sender.KeyScan(QChar(code == kTab ? kTabCharacter : kCarriageReturn));
        if (scan != -1)
            Tap(scan & 0xFF);
        return;
    }
    if (const int virtualKey = FixedVirtualKey(code))
        Tap(virtualKey);
}

void KZScreenKeyboard::PressModifier(Modifier modifier)
{
    const int virtualKey = kModifierKeys[modifier];
    // Set first and taken back when the modifier proves to be down already, so the latch ends up
    // true just where Press is called.
    m_latched[modifier] = true;
    // A second click on a held modifier lets it go.
    if (m_sender.IsDown(virtualKey)) {
        m_sender.Release(virtualKey);
        m_latched[modifier] = false;
        return;
    }
    m_sender.Press(virtualKey);
}

void KZScreenKeyboard::Tap(int virtualKey)
{
    m_sender.Press(virtualKey);
    m_sender.Release(virtualKey);
}

// Types the characters one after another through their virtual keys; a character that no key makes
// is skipped and the rest still goes out.
void KZScreenKeyboard::TypeText(const QString &text)
{
    for (const QChar c : text) {
        const int scan = m_sender.KeyScan(c);
        if (scan == -1)
            continue;
        // A scan of 0x0131 splits into key 0x31 and shift state 1, so that key is tapped with
        // Shift.
        const int virtualKey = scan & 0xFF;
        const bool needsShift = ((scan >> 8) & 0xFF) != 0;
        // A latched Shift is down already; wrapping the tap in another press and release would let
        // it go before the rest of the text is typed.
        if (needsShift && !m_latched[kShift]) {
            m_sender.Press(VK_SHIFT);
            Tap(virtualKey);
            m_sender.Release(VK_SHIFT);
        } else {
            Tap(virtualKey);
        }
    }
    for (int m = kShift; m <= kAlt; ++m) {
        // Comes after the whole text, so a latched Shift covers all its characters. Its mode 1 is
        // below kLocking and lets go here, while Ctrl and Alt with mode 2 stay down.
        if (kModifierModes[m] < kLocking && m_sender.IsDown(kModifierKeys[m])) {
            m_sender.Release(kModifierKeys[m]);
            m_latched[m] = false;
        }
    }
}

void KZScreenKeyboard::ReleaseModifiers()
{
    // The state is read from m_sender and not from m_latched, so what goes up is what m_sender
    // really holds. Callers that change the receiver or sink call this first, so that the releases
    // reach the window that saw the presses.
    const int state = GetModifierState();
    if (state & kCapsLockOn)
        m_sender.Release(VK_CAPITAL);
    if (state & kShiftDown)
        m_sender.Release(VK_SHIFT);
    if (state & kCtrlDown)
        m_sender.Release(VK_CONTROL);
    if (state & kAltDown)
        m_sender.Release(VK_MENU);
    m_latched = {false, false, false};
}
