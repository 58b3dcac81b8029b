/*
 * Shows message boxes described by Windows style numbers, using QMessageBox, and returns Windows
 * button ids. The style is split by masks into button set, icon and default button, and the button
 * pressed is translated back through the same list that filled the box. A handler and a beep
 * count, shared by the whole process, let tests answer in place of a window.
 */
#include "platform/KZMessageBox.h"

#include "platform/KZText.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>
#include <vector>

namespace {

// A default-constructed state means the real box and no beeps, which is what ResetForTesting
// assigns.
struct BoxState
{
    KZMessageBox::Handler handler;
    int beeps = 0;
};

BoxState &State()
{
    static BoxState state;
    return state;
}

struct ButtonChoice
{
    QMessageBox::StandardButton button;
    int id;
};

// The buttons of a box type in their order on the box; the default-button bits count in it.
std::vector<ButtonChoice> ButtonsOf(int style)
{
    // Only the low four bits choose the set, so icon and default bits do not disturb it. Plain OK
    // and unlisted values share the default case, so the list is never empty and choices.back()
    // below is valid.
    switch (style & kzMB_TYPEMASK) {
    case kzMB_OKCANCEL:
        return {{QMessageBox::Ok, kzIDOK}, {QMessageBox::Cancel, kzIDCANCEL}};
    case kzMB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, kzIDABORT},
                {QMessageBox::Retry, kzIDRETRY},
                {QMessageBox::Ignore, kzIDIGNORE}};
    case kzMB_YESNOCANCEL:
        return {{QMessageBox::Yes, kzIDYES},
                {QMessageBox::No, kzIDNO},
                {QMessageBox::Cancel, kzIDCANCEL}};
    case kzMB_YESNO:
        return {{QMessageBox::Yes, kzIDYES}, {QMessageBox::No, kzIDNO}};
    case kzMB_RETRYCANCEL:
        return {{QMessageBox::Retry, kzIDRETRY}, {QMessageBox::Cancel, kzIDCANCEL}};
    default:
        return {{QMessageBox::Ok, kzIDOK}};
    }
}

QMessageBox::Icon IconOf(int style)
{
    switch (style & kzMB_ICONMASK) {
    case kzMB_ICONERROR:
        return QMessageBox::Critical;
    case kzMB_ICONQUESTION:
        return QMessageBox::Question;
    case kzMB_ICONWARNING:
        return QMessageBox::Warning;
    case kzMB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Escape and the close button answer as Cancel where the box has one, and otherwise as the
// last button (OK, No, Ignore).
int ShowRealBox(const QString &text, const QString &caption, int style)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(IconOf(style));
    box.setWindowTitle(caption.isEmpty() ? QApplication::applicationName()
                                         : KZText::ToDisplay(caption));
    // Plain text: a message may quote a file name or a drawing's text holding "<".
    box.setTextFormat(Qt::PlainText);
    QString shown = KZText::ToDisplay(text);
    // Only the pair is replaced; a lone "\r" or "\n" stays as it is.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(shown);

    const std::vector<ButtonChoice> choices = ButtonsOf(style);
    // This set of flags has no order. The order in choices still decides which button is the
    // default and which is last.
    QMessageBox::StandardButtons buttons;
    for (const ButtonChoice &choice : choices)
        buttons |= choice.button;
    box.setStandardButtons(buttons);

    // The default bits shift down to an index: 0x100 gives 1, which is No on a Yes/No box. An
    // index past the end falls back to the first button, so 0x200 on OK/Cancel picks OK.
    const std::size_t defaultIndex = static_cast<std::size_t>((style & kzMB_DEFMASK) >> 8);
    box.setDefaultButton(choices[defaultIndex < choices.size() ? defaultIndex : 0].button);
    const bool hasCancel = buttons.testFlag(QMessageBox::Cancel);
    const ButtonChoice escape =
        hasCancel ? ButtonChoice{QMessageBox::Cancel, kzIDCANCEL} : choices.back();
    // Default and escape buttons are looked up among those on the box, so both must be set after
    // setStandardButtons.
    box.setEscapeButton(escape.button);

    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const ButtonChoice &choice : choices) {
        if (choice.button == pressed)
            return choice.id;
    }
    // Reached when the clicked button matches none of the choices, for instance when there was
    // none; the answer is then the same as for Escape.
    return escape.id;
}

} // namespace

int KZMessageBox::Show(const QString &text, const QString &caption, int style)
{
    const BoxState &state = State();
    // The handler gets the text and caption unconverted, and its return value goes to the caller
    // unchecked.
    if (state.handler)
        return state.handler(text, caption, style);
    return ShowRealBox(text, caption, style);
}

void KZMessageBox::Beep()
{
    BoxState &state = State();
    // Counted with or without a handler, so beeps from before one was installed are included until
    // ResetForTesting.
    ++state.beeps;
    if (!state.handler)
        QApplication::beep();
}

void KZMessageBox::SetHandlerForTesting(Handler handler)
{
    State().handler = std::move(handler);
}

int KZMessageBox::BeepCountForTesting()
{
    return State().beeps;
}

void KZMessageBox::ResetForTesting()
{
    State() = BoxState();
}
