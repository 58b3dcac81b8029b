/*
 * Shows the fonts, styles and colours of an option set in a grid of controls and copies them back
 * when asked. The constructor builds the controls, LoadControls fills them from the set, and
 * WriteControls stores them in a set. Two values pass from loading to writing outside the
 * controls: the previous font size, which stands in for an unusable size entry, and the Word font
 * flag, which has no control here. UpdateEnabling greys out the separate faces and colours while
 * one font is used for all, but leaves their contents alone.
 */
#include "typeset/KZSFontsPropPage.h"

#include "core/KZColourButton.h"
#include "core/KZLogFont.h"
#include "core/KZNumeric.h"
#include "typeset/KZSOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Converts between the points shown in the size box and the units of KZLogFont::size: 12 points
// are stored as 423.
constexpr double kFontUnitsPerPoint = 35.2777777777;
constexpr int kMaxFaceName = 31; // a face name's characters in a logical font

// The control number becomes the object name, so a box can be looked up by it. The box is editable
// so that a face missing from the font list can still be shown and read back through currentText.
QFontComboBox *FaceBox(int id)
{
    auto *box = new QFontComboBox;
    box->setObjectName(QString::number(id));
    box->setEditable(true);
    return box;
}

KZColourButton *ColourButton(int id)
{
    auto *button = new KZColourButton;
    button->setObjectName(QString::number(id));
    return button;
}

QCheckBox *CheckBox(int id, const QString &label)
{
    auto *box = new QCheckBox(label);
    box->setObjectName(QString::number(id));
    return box;
}

// The points of a size box: its leading decimal number, if it is a positive one.
int SizeFromPoints(const QString &text, int previous)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    // The scan stops at the first other character, so "12pt" gives 12. The test against 128 is
    // needed because isDigit also accepts the digits of other scripts.
    while (end < t.size() &&
           ((t[end].isDigit() && t[end].unicode() < 128) || t[end] == QLatin1Char('.')))
        ++end;
    bool ok = false;
    const double points = t.left(end).toDouble(&ok);
    // Empty text, a leading minus sign, zero and a malformed number such as "1.2.3" all end here
    // and keep the previous size, which is already in font units and must not be scaled again.
    if (!ok || points <= 0.0)
        return previous;
    return SaturateToInt(points * kFontUnitsPerPoint);
}

} // namespace

KZSFontsPropPage::KZSFontsPropPage() : KZSPropPage(0, QStringLiteral("Fonts"))
{
    auto *page = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_useOneFont = AddCheckBox(top, 1000, QStringLiteral("Use One Font"));
    page->addLayout(top);

    auto *grid = new QGridLayout;
    page->addLayout(grid);
    m_mainFace = FaceBox(1056);
    m_mainSize = new QComboBox;
    m_mainSize->setObjectName(QStringLiteral("1057"));
    m_mainSize->setEditable(true);
    for (const char *size : {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26",
                             "28", "36", "48", "72"})
        m_mainSize->addItem(QLatin1String(size));
    m_mainColour = ColourButton(1058);
    grid->addWidget(new QLabel(QStringLiteral("Font")), 0, 0);
    grid->addWidget(m_mainFace, 0, 1);
    grid->addWidget(m_mainSize, 0, 2);
    grid->addWidget(m_mainColour, 0, 3);

    // Holds pointers to the member pointers, so that the loop below can create each check box and
    // store it in its member at the same time.
    struct Row
    {
        const char *label;
        int bold, italic;
        QCheckBox **boldBox, **italicBox;
    };
    const Row rows[] = {
        {"Variables", 1009, 1010, &m_variablesBold, &m_variablesItalic},
        {"Greek Letters", 1001, 1002, &m_greekBold, &m_greekItalic},
        {"Functions", 1003, 1004, &m_functionsBold, &m_functionsItalic},
        {"Quoted Text", 1005, 1006, &m_quoteBold, &m_quoteItalic},
        {"Units", 1007, 1008, &m_unitsBold, &m_unitsItalic},
    };
    int line = 1;
    for (const Row &row : rows) {
        grid->addWidget(new QLabel(QLatin1String(row.label)), line, 0);
        *row.boldBox = CheckBox(row.bold, QStringLiteral("Bold"));
        *row.italicBox = CheckBox(row.italic, QStringLiteral("Italic"));
        grid->addWidget(*row.boldBox, line, 4);
        grid->addWidget(*row.italicBox, line, 5);
        ++line;
    }
    // Column 1 holds faces, column 2 the main size, column 3 colours, and columns 4 and 5 the Bold
    // and Italic boxes. Variables and Greek letters get a colour but no face box.
    m_variablesColour = ColourButton(1069);
    grid->addWidget(m_variablesColour, 1, 3);
    m_greekColour = ColourButton(1061);
    grid->addWidget(m_greekColour, 2, 3);
    m_functionsFace = FaceBox(1060);
    m_functionsColour = ColourButton(1062);
    grid->addWidget(m_functionsFace, 3, 1);
    grid->addWidget(m_functionsColour, 3, 3);
    m_quoteFace = FaceBox(1063);
    m_quoteColour = ColourButton(1064);
    grid->addWidget(m_quoteFace, 4, 1);
    grid->addWidget(m_quoteColour, 4, 3);
    m_unitsFace = FaceBox(1065);
    m_unitsColour = ColourButton(1066);
    grid->addWidget(m_unitsFace, 5, 1);
    grid->addWidget(m_unitsColour, 5, 3);
    grid->addWidget(new QLabel(QStringLiteral("LC Vectors")), 6, 0);
    m_vectorFace = FaceBox(1067);
    m_vectorColour = ColourButton(1068);
    grid->addWidget(m_vectorFace, 6, 1);
    grid->addWidget(m_vectorColour, 6, 3);
    page->addStretch();

    // The clicked signal comes from the user's action and not from setChecked, which is why
    // LoadControls has to call UpdateEnabling itself.
    connect(m_useOneFont, &QCheckBox::clicked, this, [this] { UpdateEnabling(); });
}

void KZSFontsPropPage::LoadControls(KZSOptions &source)
{
    const KZLogFont font = source.Font.GetValue();
    // Kept in font units, not points, as SizeFromPoints returns it unconverted.
    m_previousSize = font.size;
    m_useOneFont->setChecked(source.UseOneFont.GetValue());
    m_mainFace->setEditText(font.logFont.faceName);
    // Rounds to the nearest whole point. A stored size of 423 is 11.99 points, which plain
    // truncation would show as 11 instead of 12.
    m_mainSize->setEditText(QString::number(int(std::floor(font.size / kFontUnitsPerPoint + 0.5))));
    m_mainColour->SetColour(font.colour);
    m_variablesBold->setChecked(source.VariablesBold.GetValue());
    m_variablesItalic->setChecked(source.VariablesItalic.GetValue());
    m_variablesColour->SetColour(source.VariableColor.GetValue());
    m_greekBold->setChecked(source.GreekBold.GetValue());
    m_greekItalic->setChecked(source.GreekItalic.GetValue());
    m_greekColour->SetColour(source.GreekColor.GetValue());
    m_functionsBold->setChecked(source.FunctionsBold.GetValue());
    m_functionsItalic->setChecked(source.FunctionsItalic.GetValue());
    m_functionsFace->setEditText(source.FunctionFont.GetValue());
    m_functionsColour->SetColour(source.FunctionColor.GetValue());
    m_quoteBold->setChecked(source.QuoteBold.GetValue());
    m_quoteItalic->setChecked(source.QuoteItalic.GetValue());
    m_quoteFace->setEditText(source.QuoteFont.GetValue());
    m_quoteColour->SetColour(source.QuoteColor.GetValue());
    m_unitsBold->setChecked(source.UnitsBold.GetValue());
    m_unitsItalic->setChecked(source.UnitsItalic.GetValue());
    m_unitsFace->setEditText(source.UnitsFont.GetValue());
    m_unitsColour->SetColour(source.UnitColor.GetValue());
    m_vectorFace->setEditText(source.VectorFont.GetValue());
    m_vectorColour->SetColour(source.VectorColor.GetValue());
    m_useWordFont = source.UseWordFont.GetValue();
    UpdateEnabling();
}

void KZSFontsPropPage::WriteControls(KZSOptions &target)
{
    // Values are stored whether or not their controls are enabled, so the separate faces and
    // colours survive a period with one font and are there again when it is switched off.
    target.UseOneFont.SetValue(m_useOneFont->isChecked());
    // A new record: only face, size and colour come from the page.
    KZLogFont font;
    // A longer typed name is cut to the limit of a logical font; the other face names below are
    // stored at full length.
    font.logFont.faceName = m_mainFace->currentText().left(kMaxFaceName);
    font.size = SizeFromPoints(m_mainSize->currentText(), m_previousSize);
    font.colour = m_mainColour->Colour();
    target.Font.SetValue(font);
    target.VariablesBold.SetValue(m_variablesBold->isChecked());
    target.VariablesItalic.SetValue(m_variablesItalic->isChecked());
    target.VariableColor.SetValue(m_variablesColour->Colour());
    target.GreekBold.SetValue(m_greekBold->isChecked());
    target.GreekItalic.SetValue(m_greekItalic->isChecked());
    target.GreekColor.SetValue(m_greekColour->Colour());
    target.FunctionsBold.SetValue(m_functionsBold->isChecked());
    target.FunctionsItalic.SetValue(m_functionsItalic->isChecked());
    target.FunctionFont.SetValue(m_functionsFace->currentText());
    target.FunctionColor.SetValue(m_functionsColour->Colour());
    target.QuoteBold.SetValue(m_quoteBold->isChecked());
    target.QuoteItalic.SetValue(m_quoteItalic->isChecked());
    target.QuoteFont.SetValue(m_quoteFace->currentText());
    target.QuoteColor.SetValue(m_quoteColour->Colour());
    target.UnitsBold.SetValue(m_unitsBold->isChecked());
    target.UnitsItalic.SetValue(m_unitsItalic->isChecked());
    target.UnitsFont.SetValue(m_unitsFace->currentText());
    target.UnitColor.SetValue(m_unitsColour->Colour());
    target.VectorFont.SetValue(m_vectorFace->currentText());
    target.VectorColor.SetValue(m_vectorColour->Colour());
    target.UseWordFont.SetValue(m_useWordFont);
}

void KZSFontsPropPage::UpdateEnabling()
{
    const bool own = !m_useOneFont->isChecked();
    // The main face, size and colour and the Bold and Italic boxes are not listed, so they stay
    // usable in both modes. The explicit list type lets the different control classes share one
    // loop.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_functionsFace, m_greekColour, m_functionsColour, m_quoteFace, m_quoteColour,
             m_unitsFace, m_unitsColour, m_vectorFace, m_vectorColour, m_variablesColour})
        control->setEnabled(own);
}
