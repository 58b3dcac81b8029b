#pragma once

#include <cstdint>
#include <memory>
#include <optional>

struct _XDisplay;

// Key presses for another program's window on X11, through the XTEST extension. The keys come
// from the server's current keymap, so what is typed matches what the user's layout types.
class KZXTestKeySink
{
public:
    // The key that types a keysym, and whether Shift is needed for it (the key's second level).
    struct Stroke
    {
        unsigned keycode = 0;
        bool shift = false;
    };

    // A connection of its own to the running application's X server, so that keys can still
    // be released after the application's connection closed; null when the application is not
    // on X11 or the server does not answer XTEST.
    static std::unique_ptr<KZXTestKeySink> Open();
    // The same for a display name such as ":1".
    static std::unique_ptr<KZXTestKeySink> Connect(const char *displayName);
    ~KZXTestKeySink();
    KZXTestKeySink(const KZXTestKeySink &) = delete;
    KZXTestKeySink &operator=(const KZXTestKeySink &) = delete;

    // The window with the X input focus; 0 when there is none (None or PointerRoot).
    unsigned long FocusWindow() const;
    // Level one or two of the current keymap; none when no key types it there.
    std::optional<Stroke> StrokeFor(unsigned long keysym) const;
    // The keysym of a character: Latin-1 as it stands, other characters by their code point.
    static unsigned long KeysymOf(char32_t character);
    // Pressed or released at once in the server.
    void Send(unsigned keycode, bool press);

private:
    explicit KZXTestKeySink(_XDisplay *display) : m_display(display) {}

    _XDisplay *m_display;
};
