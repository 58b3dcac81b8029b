/*
 * Drives the on-screen keyboard against two plain windows on a private Xvfb server, started afresh
 * for each test. SetUp brings up the server, the windows and an XTEST sink aimed at the same
 * display, then waits until the keyboard has found the focused window. Clicked keys travel through
 * the sink and the server into that window's event queue, where Seen takes them out for the
 * checks. After Focus moves the X focus, Follow must run before a click meant for the new window,
 * because the keyboard learns of the change only through its poll.
 */
#include "app/KZKeyDef.h"
#include "app/KZScreenKeyboard.h"
#include "platform/KZXTestKeySink.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <unistd.h>

namespace {

// One key seen by a window of another X client.
struct SeenKey
{
    bool press;
    KeySym keysym;
    QString text;
    unsigned state;
};

// A private X server, and two plain X windows of a client that is not this program, the first
// holding the input focus. Keys the keyboard sends are read back as that client sees them.
class KZScreenKeyboardX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first number depends on the process id, so that test programs running side by side
        // seldom meet: id 1234 starts at 300 + 34 = 334. A number whose server exits or does not
        // answer in time is given up for the next.
        for (int n = 300 + getpid() % 400; !m_display && n < 1000; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            m_name = ":" + QByteArray::number(n);
            m_server.start(QStringLiteral("Xvfb"), {QString::fromLatin1(m_name), "-nolisten", "tcp",
                                                    "-screen", "0", "640x480x24"});
            ASSERT_TRUE(m_server.waitForStarted(5000)) << "Xvfb is needed: scripts/install-deps";
            QElapsedTimer waited;
            waited.start();
            while (!m_display && m_server.state() == QProcess::Running && waited.elapsed() < 5000) {
                QThread::msleep(20);
                m_display = XOpenDisplay(m_name.constData());
            }
            if (!m_display)
                StopServer();
        }
        ASSERT_TRUE(m_display);
        m_windows[0] = MakeWindow();
        m_windows[1] = MakeWindow();
        Focus(m_windows[0]);
        std::unique_ptr<KZXTestKeySink> sink = KZXTestKeySink::Connect(m_name.constData());
        ASSERT_TRUE(sink) << "the server answers XTEST";
        KZScreenKeyboard::Instance().SetXTestSinkForTesting(std::move(sink));
        Follow(m_windows[0]);
    }

    void TearDown() override
    {
        // The keyboard goes first, since it releases the keys it still holds and needs a living
        // server for that. The server goes last: Xlib by default ends the program when an open
        // connection breaks.
        KZScreenKeyboard::ResetForTesting();
        if (m_display)
            XCloseDisplay(m_display);
        StopServer();
    }

    void StopServer()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    Window MakeWindow()
    {
        const Window window =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 100, 100, 0, 0, 0);
        // StructureNotifyMask brings the MapNotify awaited below. Focusing a window before it is
        // viewable would be an X error, so the wait cannot be left out.
        XSelectInput(m_display, window, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
        XMapWindow(m_display, window);
        XEvent event;
        do
            XNextEvent(m_display, &event);
        while (event.type != MapNotify);
        return window;
    }

    void Focus(Window window)
    {
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }

    // The keyboard's poll finds the window that has the focus.
    void Follow(Window window)
    {
        KZScreenKeyboard &keyboard = KZScreenKeyboard::Instance();
        keyboard.show();
        ASSERT_TRUE(kztest::WaitFor([&] { return keyboard.ForeignWindow() == window; }, 3000));
    }

    static void Click(const char *text, const char *code = "")
    {
        KZKeyDef key;
        key.text = QString::fromUtf8(text);
        key.code = QString::fromLatin1(code);
        KZScreenKeyboard::Instance().SendKey(key);
    }

    // Every key event the window got so far.
    std::vector<SeenKey> Seen(Window window)
    {
        // The keys come in over another connection than this one, so a single round trip does not
        // show that they were handled; the pause gives them time. Reading empties the queue, so
        // the next call gives only newer events.
        XSync(m_display, False);
        QThread::msleep(50);
        XSync(m_display, False);
        std::vector<SeenKey> seen;
        XEvent event;
        while (XCheckWindowEvent(m_display, window, KeyPressMask | KeyReleaseMask, &event)) {
            char buffer[16] = {};
            KeySym keysym = 0;
            const int length = XLookupString(&event.xkey, buffer, sizeof buffer, &keysym, nullptr);
            // XLookupString applies the modifiers to the text, while index 0 gives the unshifted
            // keysym: B arrives as text B with keysym XK_b.
            seen.push_back({event.type == KeyPress, XLookupKeysym(&event.xkey, 0),
                            QString::fromLatin1(buffer, length), event.xkey.state});
        }
        return seen;
    }

    static QString Typed(const std::vector<SeenKey> &seen)
    {
        QString text;
        // Releases carry text as well, so counting them would double the letters.
        for (const SeenKey &key : seen)
            text += key.press ? key.text : QString();
        return text;
    }

    // Any key held down in the server.
    bool AnyKeyDown()
    {
        char keys[32];
        XQueryKeymap(m_display, keys);
        return std::any_of(std::begin(keys), std::end(keys), [](char c) { return c != 0; });
    }

    QByteArray m_name;
    QProcess m_server;
    Display *m_display = nullptr;
    Window m_windows[2] = {};
};

TEST_F(KZScreenKeyboardX11Test, TextTypesWithTheServersKeymapAndShiftWhereNeeded)
{
    Click("a1B");
    Click("", "$SHIFT");
    // Shift holds for one key: 1 becomes an exclamation mark, and the x after it is lower case
    // again.
    Click("1");
    // No key of the keymap types the Cyrillic letter: it alone is skipped.
    Click("x\u0436y");
    EXPECT_EQ(Typed(Seen(m_windows[0])), QStringLiteral("a1B!xy"));
    EXPECT_FALSE(AnyKeyDown());
}

TEST_F(KZScreenKeyboardX11Test, LatchedCtrlReachesCAndV)
{
    Click("", "$CTRL");
    Click("c");
    Click("v");
    std::vector<KeySym> controlled;
    for (const SeenKey &key : Seen(m_windows[0])) {
        // An event's state shows the modifiers just before it, so the press of Ctrl itself lacks
        // ControlMask and stays out of the list.
        if (key.press && (key.state & ControlMask))
            controlled.push_back(key.keysym);
    }
    EXPECT_EQ(controlled, (std::vector<KeySym>{XK_c, XK_v}));
    EXPECT_TRUE(AnyKeyDown()); // Ctrl stays until it is clicked again
    Click("", "$CTRL");
    // Called for its sync and pause: the release must reach the server before the key map is
    // asked.
    Seen(m_windows[0]);
    EXPECT_FALSE(AnyKeyDown());
}

TEST_F(KZScreenKeyboardX11Test, FocusChangeReleasesCtrlBeforeAnythingElse)
{
    Click("", "$CTRL");
    Seen(m_windows[0]);
    Focus(m_windows[1]);
    Follow(m_windows[1]);
    EXPECT_FALSE(AnyKeyDown());
    EXPECT_FALSE(KZScreenKeyboard::Instance().IsLatched(KZScreenKeyboard::kCtrl));
    Click("z");
    // The X focus moved before the keyboard saw it: the release of Ctrl comes first there,
    // and the z after it has no Ctrl.
    const std::vector<SeenKey> second = Seen(m_windows[1]);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_FALSE(second[0].press);
    EXPECT_EQ(second[0].keysym, KeySym(XK_Control_L));
    EXPECT_EQ(second[1].keysym, KeySym(XK_z));
    EXPECT_EQ(second[1].state & ControlMask, 0u);
}

TEST_F(KZScreenKeyboardX11Test, NoFocusWindowGetsNothingAndDestroyingLeavesNoKeyDown)
{
    Focus(None);
    KZScreenKeyboard &keyboard = KZScreenKeyboard::Instance();
    ASSERT_TRUE(kztest::WaitFor([&] { return keyboard.ForeignWindow() == 0; }, 3000));
    // With no window to take it, q is dropped and not kept: nothing arrives after the focus
    // returns.
    Click("q");
    Focus(m_windows[0]);
    Follow(m_windows[0]);
    EXPECT_TRUE(Seen(m_windows[0]).empty());
    Click("", "$SHIFT");
    Click("", "$CTRL");
    Click("", "$ALT");
    Seen(m_windows[0]);
    EXPECT_TRUE(AnyKeyDown());
    KZScreenKeyboard::ResetForTesting();
    Seen(m_windows[0]);
    EXPECT_FALSE(AnyKeyDown());
}

} // namespace
