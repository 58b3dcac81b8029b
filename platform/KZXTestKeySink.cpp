/*
 * Types into the window that has the X focus by faking key events over a display connection of its
 * own. A character becomes a keysym in KeysymOf, StrokeFor finds the key for it, and Send presses
 * or releases that one key, so a stroke that needs Shift takes separate Send calls for the Shift
 * key.
 */
#include "platform/KZXTestKeySink.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

constexpr unsigned long kUnicodeKeysymBase = 0x01000000;
constexpr char32_t kLastLatin1 = 0xFF;

} // namespace

std::unique_ptr<KZXTestKeySink> KZXTestKeySink::Open()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Only the display's name is taken from the application's connection. The interface is null on
    // a platform other than X11.
    return x11 && x11->display() ? Connect(XDisplayString(x11->display())) : nullptr;
}

std::unique_ptr<KZXTestKeySink> KZXTestKeySink::Connect(const char *displayName)
{
    Display *display = XOpenDisplay(displayName);
    if (!display)
        return nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        // No object owns the connection yet; once one is constructed, its destructor closes it.
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<KZXTestKeySink>(new KZXTestKeySink(display));
}

KZXTestKeySink::~KZXTestKeySink()
{
    XCloseDisplay(m_display);
}

unsigned long KZXTestKeySink::FocusWindow() const
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    // PointerRoot means that the focus follows the pointer; it is not a window id.
    return focus == PointerRoot ? None : focus;
}

std::optional<KZXTestKeySink::Stroke> KZXTestKeySink::StrokeFor(unsigned long keysym) const
{
    const KeyCode keycode = XKeysymToKeycode(m_display, keysym);
    if (!keycode)
        return std::nullopt;
    // The key found may carry the keysym on any level, so the level is looked up: on a US layout
    // "a" is at level 0 and "A" at level 1, which sets shift.
    for (int level = 0; level < 2; ++level) {
        if (XkbKeycodeToKeysym(m_display, keycode, 0, level) == keysym)
            return Stroke{keycode, level == 1};
    }
    // Only on a level that needs more than Shift (AltGr and the like): not typed.
    return std::nullopt;
}

unsigned long KZXTestKeySink::KeysymOf(char32_t character)
{
    switch (character) {
    case U'\b':
        return XK_BackSpace;
    case U'\t':
        return XK_Tab;
    case U'\r':
    case U'\n':
        return XK_Return;
    default:
        break;
    }
    // The euro sign U+20AC becomes 0x010020AC, while 0xE9 stays 0xE9.
    return character <= kLastLatin1 ? character : kUnicodeKeysymBase + character;
}

void KZXTestKeySink::Send(unsigned keycode, bool press)
{
    // The last argument is a delay, and CurrentTime is 0, so the event is not held back.
    XTestFakeKeyEvent(m_display, keycode, press ? True : False, CurrentTime);
    // Processed before anything else this program asks of the server.
    XSync(m_display, False);
}
