#pragma once

#include "platform/KZDC.h"

#include <QToolBar>
#include <QVariant>

class KZColourButton;
class KZLineStyleCombo;
class QComboBox;

// The line toolbar: line-style picker, editable thickness box and line-colour button. It shows
// the current line style, thickness and colour, and posts a command when the user changes one;
// the main frame stores the value as the current style and routes the command.
class KZLineSelect : public QToolBar
{
    Q_OBJECT

public:
    // Control ids, which are also the commands posted (and the controls' object names).
    enum : int {
        kLineStyleId = 32953,
        kLineThicknessId = 32954,
        kLineColourId = 32743,
    };

    explicit KZLineSelect(QWidget *parent = nullptr);

    // Creates the controls once; false when a picker cannot be made.
    bool CreateControls();
    // The idle update: brings the controls in line with the current style, except a control
    // that has the keyboard focus, so typing is not overwritten.
    void OnUpdateCmdUI(int lineStyle, KZColorRef lineColour, const QString &lineThickness);

    KZLineStyleCombo *LineStyleCombo() const { return m_styleCombo; }
    QComboBox *ThicknessBox() const { return m_thicknessBox; }
    KZColourButton *ColourButton() const { return m_colourButton; }

Q_SIGNALS:
    // A command with its new current-style value: 32953 with the line-style code (int), 32954
    // with the thickness text (QString), 32743 with the colour (KZColorRef as uint).
    void CommandPosted(int command, const QVariant &value);

private:
    void OnThicknessChosen(int index);
    void OnThicknessEdited(const QString &text);

    KZLineStyleCombo *m_styleCombo = nullptr;
    QComboBox *m_thicknessBox = nullptr;
    KZColourButton *m_colourButton = nullptr;
};
