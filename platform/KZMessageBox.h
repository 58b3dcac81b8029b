#pragma once

#include <QString>

#include <functional>

// Message box styles and results, with the Windows numbers the code passes and compares.
enum : int {
    kzMB_OK = 0x00,
    kzMB_OKCANCEL = 0x01,
    kzMB_ABORTRETRYIGNORE = 0x02,
    kzMB_YESNOCANCEL = 0x03,
    kzMB_YESNO = 0x04,
    kzMB_RETRYCANCEL = 0x05,
    kzMB_TYPEMASK = 0x0F,

    kzMB_ICONERROR = 0x10,
    kzMB_ICONQUESTION = 0x20,
    kzMB_ICONWARNING = 0x30,
    kzMB_ICONINFORMATION = 0x40,
    kzMB_ICONMASK = 0xF0,

    kzMB_DEFBUTTON1 = 0x000,
    kzMB_DEFBUTTON2 = 0x100,
    kzMB_DEFBUTTON3 = 0x200,
    kzMB_DEFMASK = 0xF00,
};

enum : int {
    kzIDOK = 1,
    kzIDCANCEL = 2,
    kzIDABORT = 3,
    kzIDRETRY = 4,
    kzIDIGNORE = 5,
    kzIDYES = 6,
    kzIDNO = 7,
};

class KZMessageBox
{
public:
    using Handler = std::function<int(const QString &text, const QString &caption, int style)>;

    // Shows a modal box and returns the id of the button pressed. "\r\n" in the text breaks
    // lines; text is in the stored form and is shown through KZText::ToDisplay. An empty
    // caption shows the application's name.
    static int Show(const QString &text, const QString &caption = QString(), int style = kzMB_OK);
    static void Beep();

    // Tests see the text instead of a window; a null handler restores the real box. Beeps are
    // counted, and none sounds while a handler is installed.
    static void SetHandlerForTesting(Handler handler);
    static int BeepCountForTesting();
    // No handler, no beeps counted.
    static void ResetForTesting();
};
