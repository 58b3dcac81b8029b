/*
 * Drives the single KZScreenKeyboard with synthetic mouse clicks and checks what arrives in the
 * window being typed into. A click goes from ClickKey through FindKey and KeyRect to SendMouse,
 * which feeds Qt's window-system entry; the keyboard then sends key events to its target, where a
 * KeyRecorder or a line edit shows them. The keyboard instance and the locale are global state,
 * reset around each test. The keyboard has to be shown before it can be clicked and needs a
 * focused target before it can type, and Click runs the event loop so that queued events are
 * delivered before results are read.
 */
#include "app/KZScreenKeyboard.h"

#include "platform/KZLocale.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The window system's own entry for mouse input, so that clicks meet Qt's modal blocking as
// real ones do.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace {

// Records the key events that reach it.
class KeyRecorder : public QWidget
{
public:
    struct Event
    {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };

    // A plain QWidget has the policy Qt::NoFocus; this one takes the focus by click and by Tab, as
    // an input field would.
    KeyRecorder() { setFocusPolicy(Qt::StrongFocus); }

    std::vector<Event> events;

    // The text typed, one character per press that carried text.
    QString Typed() const
    {
        QString typed;
        for (const Event &e : events) {
            if (e.type == QEvent::KeyPress)
                typed += e.text;
        }
        return typed;
    }
    // Searches the whole log, so a test that cares about one particular click clears events first.
    bool Received(QEvent::Type type, int key) const
    {
        for (const Event &e : events) {
            if (e.type == type && e.key == key)
                return true;
        }
        return false;
    }
    // Gives the first matching press, or null if there is none, so callers assert on it before
    // reading. The pointer goes into events and is void once the vector grows or is cleared.
    const Event *Press(int key) const
    {
        for (const Event &e : events) {
            if (e.type == QEvent::KeyPress && e.key == key)
                return &e;
        }
        return nullptr;
    }

protected:
    void keyPressEvent(QKeyEvent *e) override { Record(e); }
    void keyReleaseEvent(QKeyEvent *e) override { Record(e); }

private:
    void Record(QKeyEvent *e)
    {
        // The base handlers are not called, so the event stays accepted and does not travel on to
        // a parent widget.
        events.push_back({e->type(), e->key(), e->modifiers(), e->text()});
    }
};

using kztest::WaitFor;

// QApplication::focusWidget() names the widget only once its window is active, so this one
// condition covers both activation and focus. False means that it did not happen in the time
// WaitFor allows.
bool Activate(QWidget *window, QWidget *focus)
{
    window->show();
    window->activateWindow();
    focus->setFocus();
    return WaitFor([&] { return QApplication::focusWidget() == focus; });
}

// The key known by this text, or for a key that types nothing, by this code.
int FindKey(const KZScreenKeyboard &keyboard, const QString &name, int occurrence = 0)
{
    const auto &keys = keyboard.Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool match = keys[i].text.isEmpty() ? keys[i].code == name : keys[i].text == name;
        // The short circuit makes occurrence count down on matches only. With occurrence 1 the
        // first match compares 1 with 0 and leaves 0 behind, so the second match is returned; -1
        // means there were too few.
        if (match && occurrence-- == 0)
            return int(i);
    }
    return -1;
}

// Shared by all clicks of the run and never set back, so time does not run backwards from one test
// to the next.
int g_timestamp = 0;

void SendMouse(QWidget *widget, QPoint local, QEvent::Type type, Qt::MouseButton button,
               Qt::MouseButtons state)
{
    // Far apart in time, so no two clicks make a double click.
    g_timestamp += 1000;
    // windowHandle() is null until the widget has a native window, so it must be a top-level
    // widget that has been shown. Here state names the buttons held down after the event, and
    // button the one that changed.
    qt_handleMouseEvent(widget->windowHandle(), QPointF(local), QPointF(widget->mapToGlobal(local)),
                        state, button, type, Qt::NoModifier, g_timestamp);
}

void Click(QWidget *widget, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    // The pointer is brought over the spot before the press, as a real mouse would be. The press
    // counts its own button among those held, and the release no longer does.
    SendMouse(widget, local, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    SendMouse(widget, local, QEvent::MouseButtonPress, button, button);
    SendMouse(widget, local, QEvent::MouseButtonRelease, button, Qt::NoButton);
    QCoreApplication::processEvents();
}

void ClickKey(KZScreenKeyboard &keyboard, const QString &name, int occurrence = 0)
{
    // Looked up anew for each click, because a layout key or BuildLayout replaces the keys. The
    // assertion leaves only this helper: the calling test carries on after it.
    const int index = FindKey(keyboard, name, occurrence);
    ASSERT_GE(index, 0) << name.toStdString();
    Click(&keyboard, keyboard.KeyRect(keyboard.Keys()[std::size_t(index)]).center());
}

class KZScreenKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Layouts take their separator keys from the locale, so it is fixed here rather than left
        // to the machine. A test that wants another one sets it before building a layout.
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        KZScreenKeyboard::ResetForTesting();
    }
    void TearDown() override
    {
        KZScreenKeyboard::ResetForTesting();
        KZLocale::ResetForTesting();
    }

    KZScreenKeyboard &ShowKeyboard(int layout)
    {
        KZScreenKeyboard &keyboard = KZScreenKeyboard::Instance();
        // A known corner for the tests. The one that checks where the keyboard first opens calls
        // Instance() itself to avoid this move.
        keyboard.move(500, 400);
        keyboard.BuildLayout(layout);
        keyboard.show();
        // Clicks are addressed to the native window, so the keyboard is handed out only after
        // waiting for that window to be exposed.
        WaitFor([&] { return keyboard.windowHandle() && keyboard.windowHandle()->isExposed(); });
        return keyboard;
    }

    // A window with the focus that records what it receives.
    std::unique_ptr<KeyRecorder> FocusedRecorder()
    {
        // Having the focus is what makes the recorder the keyboard's target. The caller owns it,
        // and destroying it takes the target away, which one test does on purpose.
        auto recorder = std::make_unique<KeyRecorder>();
        recorder->resize(200, 100);
        EXPECT_TRUE(Activate(recorder.get(), recorder.get()));
        return recorder;
    }
};

// --- Layouts and the window ------------------------------------------------------------------

TEST_F(KZScreenKeyboardTest, BuildLayoutSizesTheWindowAndKeepsItsCorner)
{
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kMini);
    // A size no layout has, and a corner other than the one ShowKeyboard chose: the sizes below
    // must come from BuildLayout, and the position must survive it.
    keyboard.resize(500, 300);
    keyboard.move(120, 80);
    struct Case
    {
        int layout;
        std::size_t keys;
        QSize size;
    };
    const Case cases[] = {{KZKeyboardLayouts::kFull, 71, {372, 122}},
                          {KZKeyboardLayouts::kMini, 7, {122, 72}},
                          {KZKeyboardLayouts::kNum, 27, {242, 142}},
                          {KZKeyboardLayouts::kEqn, 60, {374, 152}},
                          {KZKeyboardLayouts::kMaths, 95, {400, 230}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        keyboard.BuildLayout(c.layout);
        EXPECT_EQ(keyboard.Keys().size(), c.keys);
        EXPECT_EQ(keyboard.size(), c.size);
        EXPECT_EQ(keyboard.pos(), QPoint(120, 80));
        EXPECT_EQ(keyboard.StartLayout(), c.layout);
    }

    // The empty layout collapses the window and leaves the start layout alone.
    keyboard.BuildLayout(KZKeyboardLayouts::kEmpty);
    EXPECT_TRUE(keyboard.Keys().empty());
    EXPECT_LE(keyboard.width(), 1);
    EXPECT_LE(keyboard.height(), 1);
    // kMaths was the last layout of the table, so that is what the start layout still holds.
    EXPECT_EQ(keyboard.StartLayout(), KZKeyboardLayouts::kMaths);

    // A number that names no layout: no keys, the size stays, and it still becomes the start.
    keyboard.BuildLayout(KZKeyboardLayouts::kNum);
    keyboard.BuildLayout(9);
    EXPECT_TRUE(keyboard.Keys().empty());
    // This is the size kNum set just before, which shows that the unknown number cleared the keys
    // without resizing anything.
    EXPECT_EQ(keyboard.size(), QSize(242, 142));
    EXPECT_EQ(keyboard.StartLayout(), 9);
}

// Made at its template's size centred on the screen, the keyboard opens from there, whichever
// layout comes first.
TEST_F(KZScreenKeyboardTest, TheFirstLayoutOpensFromTheMiddleOfTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Half the template, by integer division, is taken off the centre. A layout changes the size
    // but keeps this corner, so a layout of another size is not itself centred.
    const QPoint corner = screen.center() - QPoint(KZScreenKeyboard::kTemplateSize.width() / 2,
                                                   KZScreenKeyboard::kTemplateSize.height() / 2);
    KZScreenKeyboard &keyboard = KZScreenKeyboard::Instance();
    EXPECT_EQ(keyboard.pos(), corner);
    keyboard.BuildLayout(KZKeyboardLayouts::kFull);
    keyboard.show();
    WaitFor([&] { return keyboard.windowHandle() && keyboard.windowHandle()->isExposed(); });
    EXPECT_EQ(keyboard.pos(), corner);
    EXPECT_TRUE(screen.contains(keyboard.geometry())) << screen.width() << "x" << screen.height();
}

// At each layout's own size every text of every face lies inside the face, and a word too
// wide for its key is narrowed rather than shrunk to nothing.
TEST_F(KZScreenKeyboardTest, EveryFaceFitsItsKeyAtTheLayoutsSize)
{
    KZScreenKeyboard &keyboard = KZScreenKeyboard::Instance();
    for (const int layout :
         {KZKeyboardLayouts::kFull, KZKeyboardLayouts::kMini, KZKeyboardLayouts::kNum,
          KZKeyboardLayouts::kEqn, KZKeyboardLayouts::kMaths}) {
        // The keyboard is not shown in this test: BuildLayout alone sets its size, and the face
        // and text rectangles follow from that.
        keyboard.BuildLayout(layout);
        for (const KZKeyDef &key : keyboard.Keys()) {
            const QRect face = keyboard.FaceInterior(key);
            for (const QRect &text : keyboard.FaceTextRects(key)) {
                EXPECT_TRUE(face.contains(text))
                    << "layout " << layout << " key " << (key.label + key.text).toStdString()
                    << ": text " << text.width() << "x" << text.height() << " in face "
                    << face.width() << "x" << face.height();
            }
        }
    }
    keyboard.BuildLayout(KZKeyboardLayouts::kFull);
    // The reference points into Keys() and is good only until the next BuildLayout.
    const KZKeyDef &home = keyboard.Keys()[std::size_t(FindKey(keyboard, QStringLiteral("$HOME")))];
    ASSERT_EQ(keyboard.FaceTextRects(home).size(), 1u);
    // A word made to fit by scaling both ways would lose height too; 10 pixels or more shows that
    // only its width gave way.
    EXPECT_GE(keyboard.FaceTextRects(home).front().height(), 10);
}

TEST_F(KZScreenKeyboardTest, KeysScaleWithTheWindowAcrossAndDownApart)
{
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kFull);
    // Layout units 1-190 across and 1-51 down, with a unit of margin: 191 by 52 units.
    const KZKeyDef &grave = keyboard.Keys()[0];
    // Edges are scaled and then truncated. Across, 1 * 372 / 191 = 1.9 gives 1 and 11 * 372 / 191
    // = 21.4 gives 21, less one because a QRect includes its last pixel: columns 1 to 20. Down,
    // the same sum gives rows 2 to 24. A neighbour starting at unit 11 therefore begins at column
    // 21, with no overlap.
    EXPECT_EQ(keyboard.KeyRect(grave),
              QRect(QPoint(int(1 * 372 / 191.0), int(1 * 122 / 52.0)),
                    QPoint(int(11 * 372 / 191.0) - 1, int(11 * 122 / 52.0) - 1)));

    keyboard.resize(764, 122);
    WaitFor([&] { return keyboard.width() == 764; });
    // Now 764 / 191 is exactly 4 pixels a unit, so the key covers columns 4 to 43, while its rows
    // stay as they were. The reference taken before the resize is still used, so resizing must not
    // rebuild the keys.
    EXPECT_EQ(keyboard.KeyRect(grave),
              QRect(QPoint(int(1 * 764 / 191.0), int(1 * 122 / 52.0)),
                    QPoint(int(11 * 764 / 191.0) - 1, int(11 * 122 / 52.0) - 1)));
}

TEST_F(KZScreenKeyboardTest, SeparatorKeysFollowTheLocale)
{
    KZLocale::SetForTesting(KZLocale(QLatin1Char(','), true, 49));
    auto recorder = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kNum);
    ClickKey(keyboard, QStringLiteral(","));
    EXPECT_EQ(recorder->Typed(), QStringLiteral(","));

    keyboard.BuildLayout(KZKeyboardLayouts::kEqn);
    // Occurrence 1 asks for a second semicolon key, so one such key in the layout would not be
    // enough.
    EXPECT_GE(FindKey(keyboard, QStringLiteral(";"), 1), 0);
    keyboard.BuildLayout(KZKeyboardLayouts::kMaths);
    EXPECT_GE(FindKey(keyboard, QStringLiteral(";"), 1), 0);

    // A separator no key of the layout types is skipped.
    KZLocale::SetForTesting(KZLocale(QChar(0x066B), true, 20));
    // The locale is read when a layout is built, so the layout has to be built again after the
    // change.
    keyboard.BuildLayout(KZKeyboardLayouts::kNum);
    ClickKey(keyboard, QString(QChar(0x066B)));
    // The key is there and can be clicked, but it adds nothing: the comma from the first click is
    // still all that was typed.
    EXPECT_EQ(recorder->Typed(), QStringLiteral(","));
}

TEST_F(KZScreenKeyboardTest, FadingSetsTheOpacityEvenWhileHidden)
{
    KZScreenKeyboard &keyboard = KZScreenKeyboard::Instance();
    // Opacity is counted in 255ths, and fading sets it to 100 of them instead of lowering it by a
    // step, so the second call changes nothing.
    keyboard.Fade();
    EXPECT_DOUBLE_EQ(keyboard.windowOpacity(), 100 / 255.0);
    EXPECT_TRUE(keyboard.IsFaded());
    keyboard.Fade();
    EXPECT_DOUBLE_EQ(keyboard.windowOpacity(), 100 / 255.0);

    keyboard.BuildLayout(KZKeyboardLayouts::kMini);
    keyboard.show();
    // Showing the window must not bring back full opacity; only Unfade does that.
    EXPECT_DOUBLE_EQ(keyboard.windowOpacity(), 100 / 255.0);
    keyboard.Unfade();
    EXPECT_DOUBLE_EQ(keyboard.windowOpacity(), 1.0);
    EXPECT_FALSE(keyboard.IsFaded());
}

TEST_F(KZScreenKeyboardTest, FacesShowTheLatchesAndTheKeyColours)
{
    auto recorder = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kMini);
    // Inside both frames, clear of the face text.
    const auto faceAt = [&](const QString &name) {
        const QRect r = keyboard.KeyRect(keyboard.Keys()[std::size_t(FindKey(keyboard, name))]);
        // The keyboard is painted afresh for each call, so the colour is that of its present
        // state. Three pixels in from the corner is past the frames.
        return keyboard.grab().toImage().pixelColor(r.topLeft() + QPoint(3, 3));
    };
    EXPECT_EQ(faceAt(QStringLiteral("$SHIFT")), QColor(170, 213, 255));
    EXPECT_EQ(faceAt(QStringLiteral("$CHANGEKEYBOARD")), QColor(255, 220, 147));

    ClickKey(keyboard, QStringLiteral("$SHIFT"));
    // A latched modifier keeps its own colour after the button is up, and the second click takes
    // it away again.
    EXPECT_EQ(faceAt(QStringLiteral("$SHIFT")), QColor(255, 255, 213));
    ClickKey(keyboard, QStringLiteral("$SHIFT"));
    EXPECT_EQ(faceAt(QStringLiteral("$SHIFT")), QColor(170, 213, 255));

    // Other keys show pressed only until the button is up.
    ClickKey(keyboard, QStringLiteral("$DEL"));
    EXPECT_EQ(faceAt(QStringLiteral("$DEL")), QColor(170, 213, 255));
    EXPECT_EQ(ToQColor(keyboard.Keys()[0].colours.face), QColor(170, 213, 255));
}

// --- Focus and modal dialogs -----------------------------------------------------------------

TEST_F(KZScreenKeyboardTest, ClickingAKeyLeavesTheActiveWindowAsItWas)
{
    auto recorder = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kFull);
    // The window manager is asked never to give it the focus; the offscreen platform does not
    // ask, and activates every window shown.
    EXPECT_TRUE(keyboard.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(keyboard.testAttribute(Qt::WA_ShowWithoutActivating));
    // Showing the keyboard has taken the activation on the offscreen platform, so it is given back
    // before the click that must leave it alone.
    ASSERT_TRUE(Activate(recorder.get(), recorder.get()));

    ClickKey(keyboard, QStringLiteral("q"));
    // The keys are expected to reach the recorder within this wait; the expectations after it
    // decide the result.
    WaitFor([&] { return !recorder->Typed().isEmpty(); }, 200);
    EXPECT_EQ(QApplication::activeWindow(), recorder.get());
    EXPECT_EQ(QApplication::focusWidget(), recorder.get());
    EXPECT_EQ(recorder->Typed(), QStringLiteral("q"));
    EXPECT_FALSE(keyboard.isActiveWindow());
}

TEST_F(KZScreenKeyboardTest, AClickHandsTheFocusBackToTheTarget)
{
    auto recorder = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kFull);
    ASSERT_TRUE(Activate(recorder.get(), recorder.get()));
    // A window with nothing to focus becomes active: the target stays.
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &other; }));

    // The target is still the recorder although another window is active. The click has to make
    // the recorder's window active again before the character can arrive there.
    ClickKey(keyboard, QStringLiteral("w"));
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == recorder.get(); }));
    EXPECT_EQ(recorder->Typed(), QStringLiteral("w"));
}

TEST_F(KZScreenKeyboardTest, TypesIntoAModalDialogThatEnablesIt)
{
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kNum);
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(edit);
    dialog.setWindowModality(Qt::ApplicationModal);
    // As every dialog does at the end of its initialisation, before it is shown.
    keyboard.EnableWindow();
    // The request was made while the dialog was hidden, so the keyboard has to remember it and
    // join when the dialog appears. Application modality blocks other windows but not children of
    // the modal one, which is why becoming its child lets the clicks through.
    ASSERT_TRUE(Activate(&dialog, edit));
    EXPECT_EQ(keyboard.parentWidget(), &dialog);
    EXPECT_TRUE(keyboard.isVisible());

    ClickKey(keyboard, QStringLiteral("$SHIFT"));
    EXPECT_TRUE(keyboard.IsLatched(KZScreenKeyboard::kShift));
    ClickKey(keyboard, QStringLiteral("1"));
    WaitFor([&] { return !edit->text().isEmpty(); });
    // Shift with the 1 key gives an exclamation mark. That one character uses Shift up, so both
    // the latch and the held bit are gone, and the next click types a plain 1.
    EXPECT_EQ(edit->text(), QStringLiteral("!"));
    EXPECT_FALSE(keyboard.IsLatched(KZScreenKeyboard::kShift));
    EXPECT_EQ(keyboard.GetModifierState() & KZScreenKeyboard::kShiftDown, 0);

    ClickKey(keyboard, QStringLiteral("1"));
    WaitFor([&] { return edit->text().size() == 2; });
    EXPECT_EQ(edit->text(), QStringLiteral("!1"));

    // Closing the dialog gives the keyboard back, still shown where it was.
    const QPoint position = keyboard.pos();
    // Changing a widget's parent in Qt hides it and can move it, so the keyboard has to restore
    // its visibility and position on the way back. The position is noted beforehand to compare.
    dialog.hide();
    EXPECT_EQ(keyboard.parentWidget(), nullptr);
    EXPECT_TRUE(keyboard.isVisible());
    EXPECT_EQ(keyboard.pos(), position);
}

TEST_F(KZScreenKeyboardTest, AModalDialogThatDoesNotEnableItBlocksIt)
{
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kNum);
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(edit);
    dialog.setWindowModality(Qt::ApplicationModal);
    ASSERT_TRUE(Activate(&dialog, edit));

    // The click goes in at window-system level, so Qt's modal blocking swallows it before the
    // keyboard sees it.
    ClickKey(keyboard, QStringLiteral("7"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->text().isEmpty());

    // Asked once the dialog is shown, the keyboard joins it at once.
    keyboard.EnableWindow();
    EXPECT_EQ(keyboard.parentWidget(), &dialog);
    ClickKey(keyboard, QStringLiteral("7"));
    EXPECT_TRUE(WaitFor([&] { return edit->text() == QStringLiteral("7"); }));
}

TEST_F(KZScreenKeyboardTest, NestedDialogsGiveTheKeyboardBackInTurn)
{
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kNum);
    QDialog outer;
    outer.setWindowModality(Qt::ApplicationModal);
    // Called once for each dialog and before that dialog is shown, so each request is tied to the
    // dialog that opens next.
    keyboard.EnableWindow();
    outer.show();
    ASSERT_EQ(keyboard.parentWidget(), &outer);

    // Deleted by hand below. Its parent is outer, but a QObject that is deleted first drops out of
    // its parent's children, so it is not deleted twice.
    auto inner = std::make_unique<QDialog>(&outer);
    inner->setWindowModality(Qt::ApplicationModal);
    keyboard.EnableWindow();
    inner->show();
    EXPECT_EQ(keyboard.parentWidget(), inner.get());

    // Deleted while shown: the keyboard leaves before the dialog's children go.
    inner.reset();
    // The keyboard goes back one step, to the dialog below, and not straight to having no parent.
    // Had it still been a child of inner, it would have been deleted along with it.
    EXPECT_EQ(keyboard.parentWidget(), &outer);
    outer.hide();
    EXPECT_EQ(keyboard.parentWidget(), nullptr);
    EXPECT_TRUE(keyboard.isVisible());
}

// --- Sending keys ----------------------------------------------------------------------------

TEST_F(KZScreenKeyboardTest, CtrlStaysLatchedUntilClickedAgain)
{
    auto recorder = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kFull);
    ClickKey(keyboard, QStringLiteral("$CTRL"));
    // Unlike Shift, Ctrl is not used up by a character: both presses carry it, and no release has
    // been sent in between.
    ClickKey(keyboard, QStringLiteral("c"));
    ClickKey(keyboard, QStringLiteral("v"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(keyboard.IsLatched(KZScreenKeyboard::kCtrl));
    ASSERT_NE(recorder->Press(Qt::Key_C), nullptr);
    ASSERT_NE(recorder->Press(Qt::Key_V), nullptr);
    EXPECT_EQ(recorder->Press(Qt::Key_C)->modifiers, Qt::ControlModifier);
    EXPECT_EQ(recorder->Press(Qt::Key_V)->modifiers, Qt::ControlModifier);
    EXPECT_FALSE(recorder->Received(QEvent::KeyRelease, Qt::Key_Control));

    // The second Ctrl key of the layout is the same modifier.
    ClickKey(keyboard, QStringLiteral("$CTRL"), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(keyboard.IsLatched(KZScreenKeyboard::kCtrl));
    EXPECT_TRUE(recorder->Received(QEvent::KeyRelease, Qt::Key_Control));
    // Press returns the first match, so the earlier Ctrl+C has to be cleared away before the plain
    // c can be checked.
    recorder->events.clear();
    ClickKey(keyboard, QStringLiteral("c"));
    QCoreApplication::processEvents();
    ASSERT_NE(recorder->Press(Qt::Key_C), nullptr);
    EXPECT_EQ(recorder->Press(Qt::Key_C)->modifiers, Qt::NoModifier);
}

TEST_F(KZScreenKeyboardTest, ShiftAppliesToTheNextTextOnly)
{
    auto recorder = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kFull);

    // Twice: pressed and released, nothing typed.
    ClickKey(keyboard, QStringLiteral("$SHIFT"));
    // Latching sends the Shift press at once and unlatching sends the release, so the target sees
    // a real press and release even though no key came between them.
    ClickKey(keyboard, QStringLiteral("$SHIFT"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(keyboard.IsLatched(KZScreenKeyboard::kShift));
    EXPECT_TRUE(recorder->Received(QEvent::KeyPress, Qt::Key_Shift));
    EXPECT_TRUE(recorder->Received(QEvent::KeyRelease, Qt::Key_Shift));
    EXPECT_TRUE(recorder->Typed().isEmpty());

    // Special keys keep it: Shift+Up, and Shift still held.
    recorder->events.clear();
    ClickKey(keyboard, QStringLiteral("$SHIFT"));
    ClickKey(keyboard, QStringLiteral("$UP"));
    QCoreApplication::processEvents();
    ASSERT_NE(recorder->Press(Qt::Key_Up), nullptr);
    // Only a character uses Shift up; an arrow key leaves it held, so that a selection can be
    // extended by several clicks.
    EXPECT_EQ(recorder->Press(Qt::Key_Up)->modifiers, Qt::ShiftModifier);
    EXPECT_TRUE(keyboard.IsLatched(KZScreenKeyboard::kShift));

    // A letter comes out upper-case and lets Shift go.
    ClickKey(keyboard, QStringLiteral("a"));
    ClickKey(keyboard, QStringLiteral("a"));
    QCoreApplication::processEvents();
    // The first letter takes the Shift still latched from before the arrow key, and the second
    // finds it gone.
    EXPECT_EQ(recorder->Typed(), QStringLiteral("Aa"));
    EXPECT_FALSE(keyboard.IsLatched(KZScreenKeyboard::kShift));
}

TEST_F(KZScreenKeyboardTest, ShiftedCharactersOfWordKeysAddShiftAroundThem)
{
    auto recorder = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kEqn);
    // One click on a word key is sent character by character, so sin arrives as three presses.
    ClickKey(keyboard, QStringLiteral("sin"));
    ClickKey(keyboard, QStringLiteral("("));
    ClickKey(keyboard, QStringLiteral("<="));
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder->Typed(), QStringLiteral("sin(<="));
    ASSERT_NE(recorder->Press(Qt::Key_ParenLeft), nullptr);
    EXPECT_EQ(recorder->Press(Qt::Key_ParenLeft)->modifiers, Qt::ShiftModifier);
    // Within the one key the two characters differ: the less-than sign needs Shift and the equals
    // sign does not, so Shift must be let go between them.
    EXPECT_EQ(recorder->Press(Qt::Key_Equal)->modifiers, Qt::NoModifier);
    // Ending on a release with a modifier state of 0 shows that the Shift added for these
    // characters does not stay held.
    EXPECT_TRUE(recorder->events.back().type == QEvent::KeyRelease);
    EXPECT_EQ(keyboard.GetModifierState(), 0);
}

TEST_F(KZScreenKeyboardTest, CapsToggledTwiceLeavesCapsLockAsItWas)
{
    auto recorder = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kMaths);
    ClickKey(keyboard, QStringLiteral("$CAPSLOCK"));
    EXPECT_TRUE(keyboard.IsCapsFlagOn());
    // Compared with the whole state and not masked, so no other modifier bit may be set.
    EXPECT_EQ(keyboard.GetModifierState(), KZScreenKeyboard::kCapsLockOn);
    ClickKey(keyboard, QStringLiteral("x"));
    ClickKey(keyboard, QStringLiteral("$CAPSLOCK"));
    ClickKey(keyboard, QStringLiteral("x"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(keyboard.IsCapsFlagOn());
    EXPECT_EQ(keyboard.GetModifierState(), 0);
    // Both clicks are on the same key; the flag alone turns the first into a capital, and
    // switching it off gives back the small letter.
    EXPECT_EQ(recorder->Typed(), QStringLiteral("Xx"));
}

TEST_F(KZScreenKeyboardTest, SpecialKeysSendTheirKeys)
{
    auto recorder = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kFull);
    const struct
    {
        const char *code;
        int key;
    } cases[] = {
        {"$BSPACE", Qt::Key_Backspace}, {"$TAB", Qt::Key_Tab},   {"$ENTER", Qt::Key_Return},
        {"$INS", Qt::Key_Insert},       {"$HOME", Qt::Key_Home}, {"$PUP", Qt::Key_PageUp},
        {"$DEL", Qt::Key_Delete},       {"$END", Qt::Key_End},   {"$PDN", Qt::Key_PageDown},
        {"$LEFT", Qt::Key_Left},        {"$DOWN", Qt::Key_Down}, {"$RIGHT", Qt::Key_Right}};
    for (const auto &c : cases) {
        recorder->events.clear();
        ClickKey(keyboard, QString::fromLatin1(c.code));
        QCoreApplication::processEvents();
        // Exactly one press and one release, so no modifier or extra event comes with a special
        // key.
        ASSERT_EQ(recorder->events.size(), 2u) << c.code;
        EXPECT_EQ(recorder->events[0].key, c.key) << c.code;
        EXPECT_EQ(recorder->events[0].type, QEvent::KeyPress);
        EXPECT_EQ(recorder->events[1].type, QEvent::KeyRelease);
    }

    // Function-key codes, blank and unknown codes, keys without text or code.
    KZKeyDef key;
    // A code of one character stands for a function key, counted from 0x70 for F1: 0x70 + 4 gives
    // F5. The key is made by hand and passed straight to SendKey, so no layout needs to contain
    // it.
    key.code = QString(QChar(0x70 + 4));
    recorder->events.clear();
    keyboard.SendKey(key);
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].key, int(Qt::Key_F5));
    for (const QString &code :
         {QStringLiteral("$BLANKSPACE"), QStringLiteral("$NOSUCH"), QString()}) {
        key.code = code;
        keyboard.SendKey(key);
    }
    QCoreApplication::processEvents();
    // The log is not cleared after F5, so a count that is still 2 means the three codes sent
    // nothing.
    EXPECT_EQ(recorder->events.size(), 2u);
}

TEST_F(KZScreenKeyboardTest, ALayoutKeyReleasesTheModifiersAndSendsNothingItself)
{
    auto recorder = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kMini);
    ClickKey(keyboard, QStringLiteral("$CTRL"));
    ClickKey(keyboard, QStringLiteral("$SHIFT"));
    // Pending events are delivered before the log is cleared, or the modifier presses could turn
    // up after it and be counted below.
    QCoreApplication::processEvents();
    recorder->events.clear();

    ClickKey(keyboard, QStringLiteral("$CHANGEKEYBOARD"));
    QCoreApplication::processEvents();
    EXPECT_EQ(keyboard.Keys().size(), 71u);
    EXPECT_EQ(keyboard.StartLayout(), KZKeyboardLayouts::kFull);
    EXPECT_FALSE(keyboard.IsLatched(KZScreenKeyboard::kCtrl));
    EXPECT_FALSE(keyboard.IsLatched(KZScreenKeyboard::kShift));
    // Two events in all, the releases of Shift and Ctrl. They go to the old target although the
    // click itself only swaps the mini layout for the full one.
    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_TRUE(recorder->Received(QEvent::KeyRelease, Qt::Key_Shift));
    EXPECT_TRUE(recorder->Received(QEvent::KeyRelease, Qt::Key_Control));
}

TEST_F(KZScreenKeyboardTest, DestroyingTheKeyboardReleasesHeldModifiers)
{
    auto recorder = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kMini);
    ClickKey(keyboard, QStringLiteral("$CTRL"));
    // Dropping the keyboard with Ctrl still down would leave the target believing it is held, so
    // the release has to be sent on the way out.
    KZScreenKeyboard::ResetForTesting();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder->Received(QEvent::KeyRelease, Qt::Key_Control));
}

TEST_F(KZScreenKeyboardTest, ModifiersDoNotFollowKeysToAnotherWindow)
{
    auto first = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kFull);
    ClickKey(keyboard, QStringLiteral("$CTRL"));
    ASSERT_TRUE(keyboard.IsLatched(KZScreenKeyboard::kCtrl));

    // Moving the focus changes the target. The release must go to the window that saw the press,
    // before the keyboard starts sending to the new one.
    auto second = FocusedRecorder();
    QCoreApplication::processEvents();
    EXPECT_TRUE(first->Received(QEvent::KeyRelease, Qt::Key_Control));
    EXPECT_FALSE(keyboard.IsLatched(KZScreenKeyboard::kCtrl));
    ClickKey(keyboard, QStringLiteral("c"));
    QCoreApplication::processEvents();
    ASSERT_NE(second->Press(Qt::Key_C), nullptr);
    EXPECT_EQ(second->Press(Qt::Key_C)->modifiers, Qt::NoModifier);
    EXPECT_EQ(first->Press(Qt::Key_C), nullptr);
}

TEST_F(KZScreenKeyboardTest, NothingIsSentWhileTheTargetHasGone)
{
    auto first = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kFull);
    ClickKey(keyboard, QStringLiteral("$CTRL"));
    ASSERT_TRUE(keyboard.IsLatched(KZScreenKeyboard::kCtrl));

    // Destroying the focused window leaves no target. The latch has to be dropped even though
    // there is nobody left to send the release to.
    first.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(keyboard.Target(), nullptr);
    EXPECT_FALSE(keyboard.IsLatched(KZScreenKeyboard::kCtrl));
    ClickKey(keyboard, QStringLiteral("$ALT"));
    ClickKey(keyboard, QStringLiteral("c"));
    // Without a target a modifier does not latch at all, so it cannot surface later in whichever
    // window gets the focus next.
    EXPECT_FALSE(keyboard.IsLatched(KZScreenKeyboard::kAlt));
    EXPECT_EQ(keyboard.GetModifierState(), 0);

    auto next = FocusedRecorder();
    ClickKey(keyboard, QStringLiteral("c"));
    QCoreApplication::processEvents();
    // Just the press and release of this c: neither the c clicked without a target nor any
    // modifier was saved up for later.
    ASSERT_EQ(next->events.size(), 2u);
    EXPECT_EQ(next->events[0].key, int(Qt::Key_C));
    EXPECT_EQ(next->events[0].modifiers, Qt::NoModifier);
}

// --- Moving ----------------------------------------------------------------------------------

TEST_F(KZScreenKeyboardTest, TheBackgroundMovesTheWindowAndKeysNever)
{
    auto recorder = FocusedRecorder();
    KZScreenKeyboard &keyboard = ShowKeyboard(KZKeyboardLayouts::kMini);
    const QPoint start = keyboard.pos();
    // Between the Shift and Del keys.
    const QPoint background(keyboard.width() / 2,
                            keyboard.KeyRect(keyboard.Keys()[0]).center().y());
    // Makes sure that no child widget covers the point, so the events reach the keyboard's own
    // window.
    ASSERT_EQ(keyboard.childAt(background), nullptr);
    SendMouse(&keyboard, background, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(keyboard.cursor().shape(), Qt::SizeAllCursor);
    SendMouse(&keyboard, background, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // A drag step: no button changes, but the left one is reported as held. The points stay
    // relative to the window's old corner, since it has not moved yet.
    SendMouse(&keyboard, background + QPoint(30, 20), QEvent::MouseMove, Qt::NoButton,
              Qt::LeftButton);
    // The window moves when the button is released.
    EXPECT_EQ(keyboard.pos(), start);
    SendMouse(&keyboard, background + QPoint(30, 20), QEvent::MouseButtonRelease, Qt::LeftButton,
              Qt::NoButton);
    WaitFor([&] { return keyboard.pos() != start; }, 500);
    // The window shifts by the distance between press and release, 30 across and 20 down.
    EXPECT_EQ(keyboard.pos(), start + QPoint(30, 20));

    // A press on a key types it and leaves the window where it is.
    const QPoint moved = keyboard.pos();
    ClickKey(keyboard, QStringLiteral("$DEL"));
    QCoreApplication::processEvents();
    EXPECT_EQ(keyboard.pos(), moved);
    EXPECT_TRUE(recorder->Received(QEvent::KeyPress, Qt::Key_Delete));
    // The move cursor belongs to the background only, so passing over a key has to take it off
    // again.
    EXPECT_NE(keyboard.cursor().shape(), Qt::SizeAllCursor);
}

} // namespace
