/*
 * Edits one tangent line: its function, its position and its pen. OnInitDialog chooses the
 * starting record and lists the functions that qualify, with m_map translating list positions into
 * the graph's function numbers. ExchangeToControls fills the controls from the members, and
 * ExchangeFromControls checks the input before it writes the members back. A FunctionIndex of -1
 * stands for no function, whether the list is empty or the user chose to delete.
 */
#include "graph/KZDerivativeDlg.h"

#include "core/KZColourButton.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZPreviewArea.h"
#include "core/KZSpecialCombos.h"
#include "graph/KZCalculusDialogs.h"
#include "graph/KZGraphDialogKit.h"
#include "graph/KZGraph3.h"
#include "graph/KZOptionDerivative.h"
#include "platform/KZMessageBox.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

KZDerivativeDlg::KZDerivativeDlg()
    : KZPropertyDialog(QStringLiteral("KZDerivativeDlg"), QStringLiteral("Tangent Line")),
      m_function(new QComboBox), m_x(MakeEdit(20179)),
      m_pen(KZPenRow::Make({20151, 20139, 20153}, KZLineStyleNames, true)),
      m_preview(new KZPreviewArea(20220, QSize(320, 60),
                                  [this](KZDC &dc, const QRect &area) { PaintPreview(dc, area); }))
{
    NameControl(m_function, 20169);
    auto *layout = new QVBoxLayout(this);
    auto *where = new QHBoxLayout;
    where->addWidget(new QLabel(QStringLiteral("Show the Tangent Line of")));
    where->addWidget(m_function, 1);
    where->addWidget(new QLabel(QStringLiteral("at")));
    where->addWidget(m_x);
    layout->addLayout(where);
    layout->addWidget(m_preview);
    auto *line = new QGroupBox(QStringLiteral("Tangent Line"));
    auto *lineLayout = new QHBoxLayout(line);
    lineLayout->addWidget(new QLabel(QStringLiteral("Style")));
    lineLayout->addWidget(m_pen.style);
    lineLayout->addWidget(new QLabel(QStringLiteral("Weight")));
    lineLayout->addWidget(m_pen.weight);
    lineLayout->addWidget(m_pen.colour);
    layout->addWidget(line);
    const KZCalculusActions actions = AddCalculusActions(layout);
    AddButtons(layout, 0);

    connect(m_function, &QComboBox::currentIndexChanged, this, [this](int position) {
        // Qt reports position -1 when nothing is selected, which must not reach m_map as an index.
        FunctionIndex = position >= 0 && position < kPositions ? m_map[size_t(position)] : -1;
        m_preview->update();
    });
    connect(m_x, &QLineEdit::textChanged, m_preview, qOverload<>(&QWidget::update));
    connect(actions.remove, &QPushButton::clicked, this, &KZDerivativeDlg::OnDelete);
    connect(actions.setDefault, &QPushButton::clicked, this, &KZDerivativeDlg::OnSetAsDefault);
}

bool KZDerivativeDlg::OnInitDialog()
{
    // Unused entries stay -1, so with an empty list m_map[0] yields a FunctionIndex of -1.
    m_map.fill(-1);
    KZDerivativeFunction record =
        Options != nullptr ? KZDerivativeFunction(*Options) : KZDerivativeFunction();
    // The graph's current tangent, if there is one, takes precedence over the defaults from
    // Options.
    if (Graph != nullptr && Graph->Data.Derivatives.IsIndex(Graph->Data.Derivatives.Current))
        record = Graph->Data.Derivatives.At(Graph->Data.Derivatives.Current);
    int remembered = -1;
    for (int i = 0; Graph != nullptr && i < KZGraphData3::kUserFunctions; ++i) {
        const KZFunction3 &function = Graph->Data.Functions[size_t(i)];
        if (!IsExplicitInX(function) || function.data.rightText.isEmpty())
            continue;
        // The count before adding is the position the new entry will get. If only functions 0 and
        // 2 qualify, m_map starts with 0, 2.
        const int n = m_function->count();
        m_function->addItem(function.data.rightText);
        m_map[size_t(n)] = i;
        if (record.FunctionIndex == i)
            remembered = n;
    }
    XText = record.XText;
    // When the record's function is not in the list, the first entry is taken.
    m_position = remembered >= 0 ? remembered : 0;
    // Set here because the combo box reports its first entry while it is being added, before m_map
    // holds that entry's function number.
    FunctionIndex = m_map[size_t(m_position)];
    return KZPropertyDialog::OnInitDialog();
}

void KZDerivativeDlg::ExchangeToControls()
{
    {
        // FunctionIndex already matches m_position, so the change handler need not run.
        const QSignalBlocker block(m_function);
        m_function->setCurrentIndex(m_position);
    }
    m_pen.style->SelectByData(LineStyle);
    m_pen.UpdateWeightEnabling();
    m_x->setText(XText);
    m_pen.weight->setCurrentText(Weight);
    m_pen.colour->SetColour(Colour);
}

// Shared by ExchangeFromControls and OnSetAsDefault. On a bad weight it shows the message and puts
// the focus on the box, so callers only have to return.
bool KZDerivativeDlg::CheckWeight()
{
    double width = 0;
    if (ReadPenWeight(m_pen.weight->currentText(), width))
        return true;
    KZMessageBox::Show(QStringLiteral("Enter a weight of 0 or more for \"Weight\": \"%1\" is not one.")
                           .arg(m_pen.weight->currentText()));
    m_pen.weight->setFocus();
    return false;
}

bool KZDerivativeDlg::ExchangeFromControls()
{
    // Without a function there is no position to evaluate, so the x text is left unchecked; the
    // weight is checked in either case.
    if (FunctionIndex >= 0 && !CheckMathValue(m_x, QStringLiteral("at"), Substitutions))
        return false;
    if (!CheckWeight())
        return false;
    LineStyle = m_pen.style->GetSelectedData();
    XText = m_x->text();
    Weight = m_pen.weight->currentText();
    Colour = m_pen.colour->Colour();
    return true;
}

QString KZDerivativeDlg::PreviewText() const
{
    // Built from the controls rather than the members, so the preview follows typing that has not
    // been accepted yet.
    return QStringLiteral("d/dx ") + PreviewExpression(m_function->currentText()) +
           QStringLiteral(" at x = ") + m_x->text();
}

void KZDerivativeDlg::PaintPreview(KZDC &dc, const QRect &area)
{
    m_lastPreview = PreviewText();
    dc.SetBkMode(TRANSPARENT);
    PaintFittedFunctionText(dc, area, m_lastPreview, true);
}

void KZDerivativeDlg::OnDelete()
{
    // Ends through EndOK rather than as a cancel, with -1 carrying the deletion. The input checks
    // are not called here, so a bad position or weight does not hold it up.
    FunctionIndex = -1;
    EndOK();
}

void KZDerivativeDlg::OnSetAsDefault()
{
    // Only the pen becomes the default; the function and position in Options stay as they are.
    if (Options == nullptr || !CheckWeight())
        return;
    LineStyle = m_pen.style->GetSelectedData();
    KZLogPen pen;
    m_pen.Read(m_pen.colour->Colour(), pen);
    // Options must take the pen before WriteToPreferences runs, because the preferences are
    // written from it. The new default is saved at once and does not wait for OK.
    Options->Pen.SetValue(pen);
    KZPreferenceStore &store = KZPreferenceStore::Main();
    Options->WriteToPreferences(store,
                                QString::fromLatin1(kzGraphSection) + QStringLiteral(" Derivative"));
    store.SavePreferences();
}
