/*
 * Lets the user choose a function, a second function or an axis, and two bounds for an integral,
 * with a live preview. OnInitDialog fills both boxes and, alongside, two maps from box position to
 * function index; the change slots use these maps to keep Function1 and Function2 current.
 * ExchangeToControls puts the remembered choice and texts into the controls, and
 * ExchangeFromControls takes the bounds, colour and area flag back. The second box has the two
 * axes ahead of the functions, so a function stands two places later there than in the first.
 */
#include "graph/KZIntegralDlg.h"

#include "core/KZColourButton.h"
#include "core/KZPreferenceStore.h"
#include "core/KZPreviewArea.h"
#include "graph/GraphStrings.h"
#include "graph/KZCalculusDialogs.h"
#include "graph/KZGraphDialogKit.h"
#include "graph/KZGraph3.h"
#include "graph/KZOptionIntegral.h"
#include "platform/KZString.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

KZIntegralDlg::KZIntegralDlg()
    : KZPropertyDialog(QStringLiteral("KZIntegralDlg"), QStringLiteral("Calculate Integral")),
      m_function1(new QComboBox), m_function2(new QComboBox), m_from(MakeEdit(20179)),
      m_to(MakeEdit(20186)), m_swapFunctions(new QPushButton(QStringLiteral("Swap"))),
      m_showArea(MakeCheckBox(20044, QStringLiteral("Show Area if Different"))),
      m_shade(new KZColourButton),
      m_preview(new KZPreviewArea(20220, QSize(320, 60),
                                  [this](KZDC &dc, const QRect &area) { PaintPreview(dc, area); }))
{
    NameControl(m_function1, 20169);
    NameControl(m_function2, 20172);
    NameControl(m_swapFunctions, 20058);
    NameControl(m_shade, 20055);
    m_shade->setText(QStringLiteral("Shade"));
    m_shade->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *swapBounds = new QPushButton(QStringLiteral("Swap"));
    NameControl(swapBounds, 20064);
    for (QPushButton *button : {m_swapFunctions, swapBounds})
        button->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    auto *functions = new QHBoxLayout;
    functions->addWidget(new QLabel(QStringLiteral("Calculate the integral between")));
    functions->addWidget(m_function1, 1);
    functions->addWidget(new QLabel(QStringLiteral("and")));
    functions->addWidget(m_function2, 1);
    functions->addWidget(m_swapFunctions);
    layout->addLayout(functions);
    auto *bounds = new QHBoxLayout;
    bounds->addWidget(new QLabel(QStringLiteral("from")));
    bounds->addWidget(m_from);
    bounds->addWidget(new QLabel(QStringLiteral("to")));
    bounds->addWidget(m_to);
    bounds->addWidget(swapBounds);
    layout->addLayout(bounds);
    layout->addWidget(m_preview);
    auto *shading = new QHBoxLayout;
    shading->addWidget(m_showArea);
    shading->addWidget(m_shade);
    shading->addStretch();
    layout->addLayout(shading);
    const KZCalculusActions actions = AddCalculusActions(layout);
    AddButtons(layout, 0);

    connect(m_function1, &QComboBox::currentIndexChanged, this, [this](int position) {
        // A box without a selection reports position -1, which becomes function -1 instead of a
        // map lookup.
        Function1 = position >= 0 && position < kPositions ? m_firstMap[size_t(position)] : -1;
        m_preview->update();
    });
    connect(m_function2, &QComboBox::currentIndexChanged, this, [this](int position) {
        Function2 = position >= 0 && position < kPositions ? m_secondMap[size_t(position)] : -1;
        // Positions 0 and 1 are the axes, which the first box does not offer, so they cannot be
        // swapped into it.
        m_swapFunctions->setEnabled(position > 1);
        m_preview->update();
    });
    connect(m_from, &QLineEdit::textChanged, m_preview, qOverload<>(&QWidget::update));
    connect(m_to, &QLineEdit::textChanged, m_preview, qOverload<>(&QWidget::update));
    connect(m_swapFunctions, &QPushButton::clicked, this, &KZIntegralDlg::OnSwapFunctions);
    connect(swapBounds, &QPushButton::clicked, this, &KZIntegralDlg::OnSwapBounds);
    connect(actions.remove, &QPushButton::clicked, this, &KZIntegralDlg::OnDelete);
    connect(actions.setDefault, &QPushButton::clicked, this, &KZIntegralDlg::OnSetAsDefault);
}

bool KZIntegralDlg::OnInitDialog()
{
    m_function2->addItem(KZString(kzIDS_X_AXIS));
    m_function2->addItem(KZString(kzIDS_Y_AXIS));
    // Both maps start at -1, so the x axis at position 0 maps to -1 and only the y axis gets a
    // value of its own.
    m_firstMap.fill(-1);
    m_secondMap.fill(-1);
    m_secondMap[1] = kzIntegralYAxis;

    // The graph's current integral wins over the defaults; Options only seeds a dialog opened
    // without one.
    KZIntegralFunction record = Options != nullptr ? KZIntegralFunction(*Options) : KZIntegralFunction();
    if (Graph != nullptr && Graph->Data.Integrals.IsIndex(Graph->Data.Integrals.Current))
        record = Graph->Data.Integrals.At(Graph->Data.Integrals.Current);
    int remembered1 = -1;
    int remembered2 = -1;
    for (int i = 0; Graph != nullptr && i < KZGraphData3::kUserFunctions; ++i) {
        const KZFunction3 &function = Graph->Data.Functions[size_t(i)];
        if (!IsExplicitInX(function) || function.data.rightText.isEmpty())
            continue;
        // If only functions 0 and 3 qualify, function 3 gets position 1 in the first box and 3 in
        // the second, so m_firstMap[1] and m_secondMap[3] are both 3.
        const int n = m_function1->count();
        m_function1->addItem(function.data.rightText);
        m_function2->addItem(function.data.rightText);
        m_firstMap[size_t(n)] = i;
        m_secondMap[size_t(n + 2)] = i;
        if (record.Function1 == i)
            remembered1 = n;
        if (record.Function2 == i)
            remembered2 = n + 2;
    }
    FromText = record.LowerText;
    ToText = record.UpperText;
    ShadeColor = record.ShadeColor;
    ShowArea = record.ShowArea;
    m_position1 = remembered1 >= 0 ? remembered1 : 0;
    // A remembered second function that is not listed falls back to an axis chosen by
    // AgainstYAxis, where the first box falls back to its first entry.
    m_position2 = remembered2 >= 0 ? remembered2 : (record.AgainstYAxis ? 1 : 0);
    // Set here from the finished maps: adding the first item to an empty box already makes it
    // current and runs the slot, before its map entry is written.
    Function1 = m_firstMap[size_t(m_position1)];
    Function2 = m_secondMap[size_t(m_position2)];
    return KZPropertyDialog::OnInitDialog();
}

void KZIntegralDlg::ExchangeToControls()
{
    {
        // With signals blocked the change slots do not run, so the Swap button is set by hand
        // below.
        const QSignalBlocker block1(m_function1), block2(m_function2);
        m_function1->setCurrentIndex(m_position1);
        m_function2->setCurrentIndex(m_position2);
    }
    m_swapFunctions->setEnabled(m_position2 > 1);
    m_from->setText(FromText);
    m_to->setText(ToText);
    m_shade->SetColour(ShadeColor);
    m_showArea->setChecked(ShowArea);
}

bool KZIntegralDlg::ExchangeFromControls()
{
    // With Function1 at -1, as when no function is listed or after OnDelete, the bounds are taken
    // as typed and cannot hold the dialog open.
    if (Function1 >= 0 && (!CheckMathValue(m_from, QStringLiteral("from"), Substitutions) ||
                           !CheckMathValue(m_to, QStringLiteral("to"), Substitutions)))
        return false;
    FromText = m_from->text();
    ToText = m_to->text();
    ShadeColor = m_shade->Colour();
    ShowArea = m_showArea->isChecked();
    return true;
}

QString KZIntegralDlg::PreviewText() const
{
    const QString xAxis = KZString(kzIDS_X_AXIS);
    const QString yAxis = KZString(kzIDS_Y_AXIS);
    const QString first = PreviewExpression(m_function1->currentText());
    const QString second = PreviewExpression(m_function2->currentText());
    QString text = QStringLiteral("int(") + m_from->text() + QLatin1Char(',') + m_to->text() +
                   QStringLiteral(") ") + first;
    // An axis adds no subtraction. With bounds 0 and 1 and expressions x^2 and x the text becomes
    // "int(0,1) x^2- [x] dx". The axis test compares texts, so it relies on PreviewExpression
    // leaving the axis names unchanged.
    if (second != xAxis && second != yAxis)
        text += QStringLiteral("- [") + second + QLatin1Char(']');
    text += QStringLiteral(" dx");
    if (second == yAxis)
        text += KZString(kzIDS_MSG_Y_AXIS);
    return text;
}

void KZIntegralDlg::PaintPreview(KZDC &dc, const QRect &area)
{
    m_lastPreview = PreviewText();
    dc.SetBkMode(TRANSPARENT);
    PaintFittedFunctionText(dc, area, m_lastPreview);
}

void KZIntegralDlg::OnDelete()
{
    // Function2 at -1 also stands for the x axis, so it cannot mark a removal alone; a listed
    // function never leaves Function1 negative.
    Function1 = -1;
    Function2 = -1;
    EndOK();
}

void KZIntegralDlg::OnSwapFunctions()
{
    // Both positions are read before either box changes. First 0 and second 3 become first 1 and
    // second 2; the change slots then update the function numbers and the preview.
    const int p1 = m_function1->currentIndex();
    const int p2 = m_function2->currentIndex();
    m_function1->setCurrentIndex(p2 - 2);
    m_function2->setCurrentIndex(p1 + 2);
}

void KZIntegralDlg::OnSwapBounds()
{
    const QString from = m_from->text();
    m_from->setText(m_to->text());
    m_to->setText(from);
}

void KZIntegralDlg::OnSetAsDefault()
{
    if (Options == nullptr)
        return;
    KZLogBrush brush;
    brush.kind = 0;
    brush.style = 1;
    // The colour comes from the button because ShadeColor is not updated until
    // ExchangeFromControls. Functions and bounds do not become defaults.
    brush.colour = m_shade->Colour();
    Options->Brush.SetValue(brush);
    Options->ShowArea.SetValue(m_showArea->isChecked());
    KZPreferenceStore &store = KZPreferenceStore::Main();
    Options->WriteToPreferences(store, QString::fromLatin1(kzGraphSection) + QStringLiteral(" Integral"));
    store.SavePreferences();
}
