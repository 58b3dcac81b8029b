/*
 * Edits a block of text in which each line can be plain or maths, together with its font,
 * justification and leader. The text field marks a maths line with a leading "#";
 * ExchangeToControls turns that mark into a ticked box beside the line, and ExchangeFromControls
 * puts it back. Boxes and lines are matched by index alone, so their heights and starting points
 * must agree on screen. A read-only list below shows the variables of the anchored figure.
 */
#include "dialogs/properties/KZPropAnnotation.h"

#include "core/KZColourButton.h"
#include "core/KZFontControls.h"
#include "core/KZPreferenceStore.h"
#include "core/KZStyleCombos.h"
#include "figures/annotation/KZFigAnnotation.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

// The position in this table is the line number; the ids themselves are not in sequence, so
// nothing may be computed from them.
constexpr int kEquationIds[KZPropAnnotation::kLineCount] = {1006, 1073, 1074, 1007, 1060,
                                                             1061, 1062, 1063, 1064, 1065};
// Steps of a quarter point: 16 * 0.25 makes 4pt the last width offered.
constexpr int kWidthSteps = 16;
const QString kSection = QStringLiteral("Annotation");
const QChar kMathsMark = QLatin1Char('#');

} // namespace

KZPropAnnotation::KZPropAnnotation()
    : KZPropertyDialog(QStringLiteral("KZPropAnnotation"), QStringLiteral("Annotation Properties"),
                       true),
      m_text(new QTextEdit), m_lineStyle(new KZLineStyleCombo), m_lineWidth(new QComboBox),
      m_lineColour(new KZColourButton), m_font(new KZFontControls),
      m_variables(new QPlainTextEdit)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Equation")));
    auto *textRow = new QHBoxLayout;
    // One box beside each line of the edit.
    auto *equations = new QVBoxLayout;
    equations->setSpacing(0);
    // The text starts inside the edit's frame and document margin. The column of boxes gets the
    // same offset at the top, which puts the first box level with the first line.
    const int margin = int(m_text->document()->documentMargin()) + m_text->frameWidth();
    equations->setContentsMargins(0, margin, 0, 0);
    for (int i = 0; i < kLineCount; ++i) {
        QCheckBox *box = MakeCheckBox(kEquationIds[i], QString());
        box->setAccessibleName(QStringLiteral("Line %1 is maths").arg(i + 1));
        // The same LineHeight() is set on the text's lines in ExchangeToControls; a different
        // height here would make the boxes drift from their lines further down.
        box->setFixedHeight(LineHeight());
        equations->addWidget(box);
        m_equations[size_t(i)] = box;
    }
    // Takes up spare height below the last box, so that the boxes are not spread apart when the
    // dialog grows.
    equations->addStretch();
    textRow->addLayout(equations);
    NameControl(m_text, 1021);
    // A wrapped line would fill two rows and push the following lines away from their boxes.
    m_text->setLineWrapMode(QTextEdit::NoWrap);
    // Pasted text loses its formatting, which could otherwise bring in other fonts and line
    // heights.
    m_text->setAcceptRichText(false);
    // Room for one line more than the ten boxes, plus the margin above and below.
    m_text->setMinimumHeight(LineHeight() * (kLineCount + 1) + 2 * margin);
    textRow->addWidget(m_text, 1);
    layout->addLayout(textRow);
    layout->addWidget(m_font);

    auto *justify = new QGroupBox(QStringLiteral("Justify"));
    auto *justifyRow = new QHBoxLayout(justify);
    m_justify = MakeRadioGroup(justifyRow, {{1010, QStringLiteral("Left")},
                                            {1008, QStringLiteral("Centre")},
                                            {1025, QStringLiteral("Right")}});
    layout->addWidget(justify);

    auto *anchor = new QGroupBox(QStringLiteral("Anchor Type"));
    auto *anchorLayout = new QVBoxLayout(anchor);
    auto *anchorRow = new QHBoxLayout;
    m_anchorType = MakeRadioGroup(anchorRow, {{1081, QStringLiteral("None")},
                                              {1083, QStringLiteral("Arrow")},
                                              {1082, QStringLiteral("Point")},
                                              {1024, QStringLiteral("Line")}});
    anchorLayout->addLayout(anchorRow);
    auto *penRow = new QHBoxLayout;
    NameControl(m_lineStyle, 1066);
    NameControl(m_lineWidth, 1067);
    NameControl(m_lineColour, 1068);
    // Widths outside the list can be typed; the text is passed on as it stands.
    m_lineWidth->setEditable(true);
    for (int i = 1; i <= kWidthSteps; ++i)
        m_lineWidth->addItem(QString::number(i * 0.25) + QStringLiteral("pt"));
    penRow->addWidget(m_lineStyle);
    penRow->addWidget(m_lineWidth);
    penRow->addWidget(m_lineColour);
    anchorLayout->addLayout(penRow);
    layout->addWidget(anchor);

    layout->addWidget(new QLabel(QStringLiteral("Available Parameters")));
    NameControl(m_variables, 1070);
    m_variables->setReadOnly(true);
    layout->addWidget(m_variables);
    AddButtons(layout, kSetAsDefaultId, QStringLiteral("Set As Default"));
}

void KZPropAnnotation::ExchangeToControls()
{
    // The list must be filled before a style can be selected in it.
    m_lineStyle->FillLineStyles();
    m_lineStyle->SelectByData(anchorLineStyle);
    m_font->Show(font);
    QStringList lines = text.split(QLatin1Char('\n'));
    // Gives exactly one entry per box: missing lines become empty, and lines after the tenth are
    // dropped.
    lines.resize(kLineCount);
    for (int i = 0; i < kLineCount; ++i) {
        QString &line = lines[i];
        // Only the first "#" is taken as the mark. "a\n#b" shows "a" and "b" with the second box
        // ticked, while "##b" shows "#b" with its box ticked and is joined again as "##b".
        const bool maths = line.startsWith(kMathsMark);
        if (maths)
            line.remove(0, 1);
        m_equations[size_t(i)]->setChecked(maths);
    }
    // Replaces the whole document and its block formats, so the line height has to be applied
    // afterwards.
    m_text->setPlainText(lines.join(QLatin1Char('\n')));
    // Lines as high as the boxes beside them; a line typed in takes the format of its own.
    QTextCursor all(m_text->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(LineHeight(), QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(format);
    // Brings the view back to the first line, which the boxes are aligned with.
    m_text->moveCursor(QTextCursor::Start);
    m_text->ensureCursorVisible();
    SetChecked(m_justify, justify);
    SetChecked(m_anchorType, anchorType);
    // In an editable combo this sets the text even if no item matches, so an unlisted width is
    // shown unchanged.
    m_lineWidth->setCurrentText(anchorLineWidth);
    m_lineColour->SetColour(anchorLineColour);
    m_variables->setPlainText(VariablesText());
}

bool KZPropAnnotation::ExchangeFromControls()
{
    QStringList lines = m_text->toPlainText().split(QLatin1Char('\n'));
    lines.resize(kLineCount);
    // A ticked box marks its line even when the line is empty, so the tick is there again the next
    // time.
    for (int i = 0; i < kLineCount; ++i) {
        if (m_equations[size_t(i)]->isChecked())
            lines[i].prepend(kMathsMark);
    }
    text = lines.join(QLatin1Char('\n'));
    // With no radio checked the id is -1; the old value is then kept, as it is for the anchor type
    // and the line style below.
    if (m_justify->checkedId() >= 0)
        justify = m_justify->checkedId();
    if (m_anchorType->checkedId() >= 0)
        anchorType = m_anchorType->checkedId();
    if (m_lineStyle->currentIndex() >= 0)
        anchorLineStyle = m_lineStyle->GetSelectedData();
    anchorLineWidth = m_lineWidth->currentText();
    anchorLineColour = m_lineColour->Colour();
    m_font->ReadBack(font);
    return true;
}

// Stores the look of the annotation but not its text, which belongs to the single figure.
void KZPropAnnotation::WriteDefaults(KZPreferenceStore &store)
{
    store.SetFont(kSection, QStringLiteral("Font"), font);
    store.SetInt(kSection, QStringLiteral("Justify"), justify);
    store.SetInt(kSection, QStringLiteral("AnchorType"), anchorType);
    store.SetColour(kSection, QStringLiteral("AnchorPenColor"), anchorLineColour);
    store.SetInt(kSection, QStringLiteral("AnchorPenStyle"), anchorLineStyle);
    store.SetString(kSection, QStringLiteral("AnchorPenWidth"), anchorLineWidth);
}

// The larger of the two heights, so neither the text nor the tick box is clipped: a spacing of 15
// and a box of 18 give 18. A temporary check box supplies its natural height, since those in the
// dialog are fixed to this very result.
int KZPropAnnotation::LineHeight() const
{
    return std::max(m_text->fontMetrics().lineSpacing(), QCheckBox().sizeHint().height());
}

QString KZPropAnnotation::VariablesText() const
{
    // An annotation without an anchored figure has no variables, and the list stays empty.
    if (!anchoredFigure)
        return QString();
    // The parameter says which part of the figure is asked about; without an annotation a default
    // one is used for every query.
    const KZParameter parameter = annotation ? annotation->GetAnchorParameter() : KZParameter();
    QString result;
    for (int i = 0; i < anchoredFigure->GetVariableCount(parameter); ++i) {
        const QString value = anchoredFigure->GetVariableValueAt(i, parameter);
        // Variables without a value are left out, so the list can be shorter than the count.
        if (!value.isEmpty())
            result += anchoredFigure->GetVariableName(i, parameter) + QStringLiteral(" = ") +
                      value + QLatin1Char('\n');
    }
    // The units are asked for by name rather than by index, and are listed even if their value is
    // empty.
    for (const char *unit : {"$u", "$su", "$cu"}) {
        const QString name = QString::fromLatin1(unit);
        result += name + QStringLiteral(" = ") + anchoredFigure->GetVariableValue(name, parameter) +
                  QLatin1Char('\n');
    }
    return result;
}
