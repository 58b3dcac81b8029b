#include "stats/data/CColFormula.h"

#include "core/KZPreviewArea.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"
#include "platform/KZText.h"
#include "stats/data/KZStatEvaluate.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    connect(m_edit, &QLineEdit::textChanged, m_preview, qOverload<>(&QWidget::update));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CColFormula::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_label, 0, 0);
    layout->addWidget(m_edit, 0, 1);
    layout->addWidget(m_check, 1, 1);
    layout->addWidget(m_preview, 2, 0, 1, 2);
    layout->addWidget(buttons, 3, 0, 1, 2);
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
            return;
        }
    }
    formula = typed;
    formulaColumn = m_check->isChecked();
    EndOK();
}

QString CColFormula::ConvertFormula(const QString &typed)
{
    const KZSOptions options(kFormulaPreset);
    KZSEquation equation;
    equation.SetText(typed.toLower(), options);
    return equation.ToFunctionText(false);
}

void CColFormula::DrawPreview(KZDC &dc, const QRect &area)
{
    KZSOptions options(kFormulaPreset);
    KZSEquation equation;
    equation.SetText((m_label->text() + QLatin1Char(' ') + KZText::FromTyped(m_edit->text()))
                         .toLower(),
                     options);
    dc.SetMapMode(MM_HIMETRIC);
    const QPoint origin = dc.DPtoLP(area.topLeft() + QPoint(4, 4));
    equation.Measure(dc, options);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    equation.Draw(dc, origin.x(), origin.y(), options);
}
