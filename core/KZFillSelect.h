#pragma once

#include "platform/KZDC.h"

#include <QToolBar>
#include <QVariant>

class KZColourButton;
class KZFillStyleCombo;

// The fill toolbar: fill-style picker and fill-colour button. It shows the current fill style
// and colour, and posts a command when the user changes one; the main frame stores the value
// as the current style and routes the command.
class KZFillSelect : public QToolBar
{
    Q_OBJECT

public:
    // Control ids, which are also the commands posted (and the controls' object names).
    enum : int {
        kFillStyleId = 32955,
        kFillColourId = 32759,
    };

    explicit KZFillSelect(QWidget *parent = nullptr);

    // Creates the controls once; false when a picker cannot be made.
    bool CreateControls();
    // The idle update: brings the controls in line with the current style, except a picker
    // that has the keyboard focus.
    void OnUpdateCmdUI(int fillStyle, KZColorRef fillColour);

    KZFillStyleCombo *FillStyleCombo() const { return m_styleCombo; }
    KZColourButton *ColourButton() const { return m_colourButton; }

Q_SIGNALS:
    // A command with its new current-style value: 32955 with the fill-style code (int), 32759
    // with the colour (KZColorRef as uint).
    void CommandPosted(int command, const QVariant &value);

private:
    KZFillStyleCombo *m_styleCombo = nullptr;
    KZColourButton *m_colourButton = nullptr;
};
