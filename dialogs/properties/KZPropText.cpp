/*
 * Edits a text box whose one font group serves two fonts, the plain one and the main maths font.
 * The mode member decides which of them ShowFont displays and TakeControls writes, so it must keep
 * naming the font on show until the controls have been read. SwitchMode and ExchangeFromControls
 * both rely on that order. Text is stored with CR LF but edited with bare LF, and is converted on
 * the way in and out.
 */
#include "dialogs/properties/KZPropText.h"

#include "core/KZFontControls.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZText.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kSection = QStringLiteral("Text");
const QString kLineBreak = QStringLiteral("\r\n");
constexpr int kPlainMode = 0;
constexpr int kMathsMode = 1;
// A stored face name holds 31 characters and its terminator.
constexpr int kMaxFaceName = 31;

} // namespace

KZPropText::KZPropText()
    : KZPropertyDialog(QStringLiteral("KZPropText"), QStringLiteral("Text Properties")),
      m_text(new QPlainTextEdit), m_rotatable(MakeCheckBox(1055, QStringLiteral("Rotatable"))),
      m_margin(MakeEdit(1021)), m_font(new KZFontControls)
{
    auto *layout = new QVBoxLayout(this);
    NameControl(m_text, 1046);
    // Tab types a tab character into the text instead of moving to the next control.
    m_text->setTabChangesFocus(false);
    layout->addWidget(m_text, 1);

    auto *modeRow = new QHBoxLayout;
    m_mode = MakeRadioGroup(modeRow,
                            {{1023, QStringLiteral("Normal")}, {1024, QStringLiteral("Equation")}});
    layout->addLayout(modeRow);
    // idClicked comes from user clicks only, so checking a button in ExchangeToControls doesn't
    // call SwitchMode again.
    connect(m_mode, &QButtonGroup::idClicked, this, &KZPropText::SwitchMode);

    auto *row = new QHBoxLayout;
    auto *justify = new QGroupBox(QStringLiteral("Justify"));
    auto *justifyRow = new QHBoxLayout(justify);
    m_justify = MakeRadioGroup(justifyRow, {{1051, QStringLiteral("Left")},
                                            {1052, QStringLiteral("Centre")},
                                            {1053, QStringLiteral("Right")}});
    row->addWidget(justify);
    auto *margin = new QGroupBox(QStringLiteral("Margin"));
    auto *marginRow = new QHBoxLayout(margin);
    marginRow->addWidget(m_margin);
    row->addWidget(margin);
    row->addWidget(m_rotatable);
    layout->addLayout(row);

    auto *fontBox = new QGroupBox(QStringLiteral("Font"));
    auto *fontRow = new QHBoxLayout(fontBox);
    fontRow->addWidget(m_font);
    // Each button is drawn in the style it stands for. font() can't be changed in place, so a copy
    // is altered and set.
    QFont bold = m_font->Bold()->font();
    bold.setWeight(QFont::ExtraBold);
    m_font->Bold()->setFont(bold);
    QFont italic = m_font->Italic()->font();
    italic.setItalic(true);
    m_font->Italic()->setFont(italic);
    layout->addWidget(fontBox);
    AddButtons(layout);
}

// The flag is up only during the base call, so ShowFont can tell the first filling from a refill
// by SwitchMode.
bool KZPropText::OnInitDialog()
{
    m_starting = true;
    const bool done = KZPropertyDialog::OnInitDialog();
    m_starting = false;
    return done;
}

void KZPropText::ExchangeToControls()
{
    QString shown = KZText::ToDisplay(text);
    shown.replace(kLineBreak, QStringLiteral("\n"));
    // Replaces the whole content, which also clears the editor's undo history, at a mode switch
    // too.
    m_text->setPlainText(shown);
    SetChecked(m_mode, mode);
    SetChecked(m_justify, justify);
    m_rotatable->setChecked(rotatable != 0);
    m_rotatable->setEnabled(mode == kPlainMode);
    m_margin->setText(marginText);
    ShowFont(m_starting);
}

void KZPropText::ShowFont(bool atStart)
{
    // Any mode other than maths, including the unset -1, shows the plain font.
    if (mode != kMathsMode) {
        m_font->Show(font);
        return;
    }
    const KZLogFont &maths = options.Font.GetValue();
    m_font->Show(maths);
    // Has to follow Show, so that these states are the ones left on the buttons. At the start they
    // come from the variables' flags; later, bold means a weight of exactly FW_BOLD.
    m_font->Bold()->setChecked(atStart ? options.VariablesBold.GetValue()
                                       : maths.logFont.weight == FW_BOLD);
    m_font->Italic()->setChecked(atStart ? options.VariablesItalic.GetValue()
                                         : maths.logFont.italic != 0);
}

void KZPropText::TakeControls()
{
    // The editor separates lines with LF, so "a", LF, "b" is stored as "a", CR, LF, "b".
    QString typed = KZText::FromTyped(m_text->toPlainText());
    typed.replace(QLatin1Char('\n'), kLineBreak);
    text = typed;
    // With no button checked the id is -1, and the earlier justification is kept.
    if (m_justify->checkedId() >= 0)
        justify = m_justify->checkedId();
    rotatable = m_rotatable->isChecked() ? 1 : 0;
    marginText = m_margin->text();
    if (mode == kMathsMode) {
        KZLogFont maths;
        // Starting from a copy keeps whatever font fields the group doesn't write back.
        maths.Copy(options.Font.GetValue());
        m_font->ReadBack(maths);
        options.Font.SetValue(maths);
        options.VariablesItalic.SetValue(m_font->Italic()->isChecked());
        options.VariablesBold.SetValue(m_font->Bold()->isChecked());
    } else {
        m_font->ReadBack(font);
        font.logFont.faceName.truncate(kMaxFaceName);
    }
}

void KZPropText::SwitchMode(int newMode)
{
    if (newMode == mode)
        return;
    // Reads the controls while mode is still the old one; changing mode first would write the font
    // on show into the other mode's font.
    TakeControls();
    mode = newMode;
    ExchangeToControls();
}

bool KZPropText::ExchangeFromControls()
{
    TakeControls();
    if (m_mode->checkedId() >= 0)
        mode = m_mode->checkedId();
    return true;
}

void KZPropText::WriteDefaults(KZPreferenceStore &store)
{
    if (mode == kMathsMode) {
        // Only the face, size and colour: bold and italic stay the variables' own.
        const KZLogFont &shown = options.Font.GetValue();
        KZLogFont maths;
        maths.logFont.faceName = shown.logFont.faceName;
        maths.size = shown.size;
        maths.colour = shown.colour;
        // A reference to shared options, so the new default font holds in memory as well as in the
        // preferences.
        KZSOptions &defaults = DefaultMathsOptions();
        defaults.Font.SetValue(maths);
        defaults.WriteToPreferences(store, QString::fromLatin1(kzMainEquationSection));
        return;
    }
    store.SetInt(kSection, QStringLiteral("Justify"), justify);
    store.SetInt(kSection, QStringLiteral("VertJustify"), verticalJustify);
    store.SetFont(kSection, QStringLiteral("Font"), font);
}
