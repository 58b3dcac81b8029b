/*
 * Edits a column's formula beside a typeset preview and accepts it only if its converted form
 * compiles or is empty. The public fields carry values in at OnInitDialog and out at OnOK; in
 * between, the controls hold the state and each text change repaints the preview. Typed text is
 * mapped back to stored codes before it is converted, drawn or kept.
 */
#include "stats/data/CColFormula.h"

#include "core/KZPreviewArea.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"
#include "platform/KZText.h"
#include "stats/data/KZGeneratorFields.h"
#include "stats/data/KZStatEvaluate.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSOptions.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The options of the statistics column formulas.
constexpr int kFormulaPreset = 2;

} // namespace

CColFormula::CColFormula(QWidget *parent)
    : KZDialogEx(QStringLiteral("CColFormula"), parent), m_edit(new QLineEdit),
      m_label(new QLabel), m_check(new QCheckBox(QStringLiteral("Formula Column")))
{
    setWindowTitle(QStringLiteral("Column Formula"));
    m_edit->setObjectName(QStringLiteral("21059"));
    m_label->setObjectName(QStringLiteral("21060"));
    m_check->setObjectName(QStringLiteral("21061"));
    m_preview = new KZPreviewArea(21347, QSize(320, 60),
                                  [this](KZDC &dc, const QRect &area) { DrawPreview(dc, area); });
    // The drawing callback reads the edit itself, so the signal's text is not needed; qOverload
    // picks the update that takes no arguments.
    connect(m_edit, &QLineEdit::textChanged, m_preview, qOverload<>(&QWidget::update));

    auto *layout = new QVBoxLayout(this);
    auto *formula = new QHBoxLayout;
    formula->addWidget(m_label);
    formula->addWidget(m_edit);
    layout->addLayout(formula);
    layout->addWidget(m_check);
    layout->addWidget(m_preview);
    AddOkCancel(*this, layout);
}

CColFormula::~CColFormula() = default;

bool CColFormula::OnInitDialog()
{
    const bool result = KZDialogEx::OnInitDialog();
    m_label->setText(label);
    m_edit->setText(KZText::ToDisplay(formula));
    m_check->setChecked(formulaColumn);
    return result;
}

void CColFormula::OnOK()
{
    const QString typed = KZText::FromTyped(m_edit->text());
    const QString converted = ConvertFormula(typed);
    if (!converted.isEmpty()) {
        KZStatEvaluate evaluator;
        evaluator.SetFormula(converted);
        const KZStatCompileResult result = evaluator.Compile();
        if (!result.ok) {
            KZMessageBox::Show(result.message, QString(), kzMB_OK | kzMB_ICONWARNING);
            m_edit->setFocus();
            // Returns before the fields are written, so the earlier formula and flag survive a
            // failed compile.
            return;
        }
    }
    // Kept with the user's capitals; only the converted copy is lower-cased, and ConvertedFormula
    // makes it anew from this text.
    formula = typed;
    formulaColumn = m_check->isChecked();
    EndOK();
}

QString CColFormula::ConvertFormula(const QString &typed)
{
    const KZSOptions options(kFormulaPreset);
    KZSEquation equation;
    // Parsed with the same preset as the preview, so what is computed and what is shown are read
    // by the same options.
    equation.SetText(typed.toLower(), options);
    return equation.ToFunctionText(false);
}

void CColFormula::DrawPreview(KZDC &dc, const QRect &area)
{
    KZSOptions options(kFormulaPreset);
    KZSEquation equation;
    // With the label "B =" and "2A" typed, the equation is set from "b = 2a".
    equation.SetText((m_label->text() + QLatin1Char(' ') + KZText::FromTyped(m_edit->text()))
                         .toLower(),
                     options);
    dc.SetMapMode(MM_HIMETRIC);
    // Must follow SetMapMode, because DPtoLP converts by the current mode: the inset of 4 device
    // units becomes a logical point for Draw.
    const QPoint origin = dc.DPtoLP(area.topLeft() + QPoint(4, 4));
    equation.Measure(dc, options);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    equation.Draw(dc, origin.x(), origin.y(), options);
}
