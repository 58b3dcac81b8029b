/*
 * Lets the user edit the graph's functions one at a time, with live previews of function and
 * domain. The dialog works on its own Data, in which FunctionNumber says which function the
 * controls show: LoadFunction fills the controls from it, and StoreFunction checks them and writes
 * them back. Moving to another number stores the present function first, and a failed check keeps
 * the dialog where it is. Accepting stores the last one shown, after which the caller takes Data;
 * "Set As Default" instead writes to GraphOptions and the preferences at once.
 */
#include "graph/KZFunctionDlg.h"

#include "core/KZColourButton.h"
#include "core/KZLocaleSeparators.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZPreviewArea.h"
#include "core/KZSpecialCombos.h"
#include "core/KZValidation.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Function numbers shown to the user start at 1; array indices are one lower.
constexpr int kFirstNumber = 1;
constexpr int kLastNumber = KZGraphData3::kUserFunctions;

struct MarkControl
{
    int id;
    const char *text;
};
// The order matters: the first five entries line up with SharedMarks, and LoadFunction and
// StoreFunction pair them by index. The two derivative marks follow and are kept outside the
// function's options.
constexpr MarkControl kMarkControls[] = {
    {20101, "Vertical Asymptotes"}, {20106, "Horizontal Asymptotes"},
    {20113, "Show Arrows"},         {20116, "Show Domain Low"},
    {20119, "Show Domain High"},    {20122, "Show 1st Derivative"},
    {20125, "Show 2nd Derivative"},
};

// The five marks that "Set As Default" gives every function.
std::array<KZOptionBool *, 5> SharedMarks(KZOptionFunction3 &options)
{
    // Returns pointers into options, so they are valid only as long as that object and writes
    // through them change it directly.
    return {&options.VAsym, &options.HAsym, &options.ShowFunctionArrows, &options.ShowLow,
            &options.ShowHigh};
}

} // namespace

// Builds the controls, lays them out and connects them; values come later through
// ExchangeToControls. The preview painters read the edit fields each time they paint, so a repaint
// is enough to show new text.
KZFunctionDlg::KZFunctionDlg()
    : KZPropertyDialog(QStringLiteral("KZFunctionDlg"), QStringLiteral("Function Properties")),
      m_function(MakeEdit(20086)), m_domain(MakeEdit(20091)), m_number(MakeEdit(20096)),
      m_numberBar(new QScrollBar(Qt::Vertical)),
      m_line(KZPenRow::Make({20151, 20139, 20153}, KZLineStyleNames)),
      m_functionPreview(new KZPreviewArea(20220, QSize(240, 40),
                                          [this](KZDC &dc, const QRect &area) {
                                              PaintFittedFunctionText(dc, area, m_function->text());
                                          })),
      m_domainPreview(new KZPreviewArea(20221, QSize(240, 30), [this](KZDC &dc, const QRect &area) {
          PaintFittedFunctionText(dc, area, m_domain->text());
      }))
{
    NameControl(m_numberBar, 20158);
    m_numberBar->setRange(kFirstNumber, kLastNumber);
    m_numberBar->setPageStep(1);
    m_numberBar->setTracking(false); // the thumb moves to a function only when let go

    auto *layout = new QVBoxLayout(this);
    auto *texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("Function")), 0, 0);
    texts->addWidget(m_function, 0, 1);
    texts->addWidget(m_functionPreview, 1, 1);
    texts->addWidget(new QLabel(QStringLiteral("Domain")), 2, 0);
    texts->addWidget(m_domain, 2, 1);
    texts->addWidget(m_domainPreview, 3, 1);
    layout->addLayout(texts);

    auto *marks = new QGridLayout;
    // Fills columns of four from top to bottom: mark 5 goes to row 1 of the second column.
    for (size_t i = 0; i < m_marks.size(); ++i) {
        m_marks[i] = MakeCheckBox(kMarkControls[i].id, QLatin1String(kMarkControls[i].text));
        marks->addWidget(m_marks[i], int(i % 4), int(i / 4));
    }
    layout->addLayout(marks);

    auto *lower = new QHBoxLayout;
    auto *number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Function Number")));
    number->addWidget(m_number);
    number->addWidget(m_numberBar);
    lower->addLayout(number);
    auto *line = new QGroupBox(QStringLiteral("Line"));
    auto *lineLayout = new QGridLayout(line);
    lineLayout->addWidget(new QLabel(QStringLiteral("Style")), 0, 0);
    lineLayout->addWidget(m_line.style, 0, 1);
    lineLayout->addWidget(new QLabel(QStringLiteral("Weight")), 1, 0);
    lineLayout->addWidget(m_line.weight, 1, 1);
    lineLayout->addWidget(m_line.colour, 0, 2, 2, 1);
    lower->addWidget(line);
    layout->addLayout(lower);

    QDialogButtonBox *buttons = AddButtons(layout, 0);
    auto *remove = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::ActionRole);
    auto *setDefault =
        buttons->addButton(QStringLiteral("Set As Default"), QDialogButtonBox::ActionRole);
    NameControl(remove, 20050);
    NameControl(setDefault, 20061);
    // In a Qt dialog an auto-default button can be triggered by Enter; turning this off keeps
    // Enter from deleting a function or changing the defaults.
    for (QPushButton *button : {remove, setDefault})
        button->setAutoDefault(false);

    connect(remove, &QPushButton::clicked, this, &KZFunctionDlg::OnDelete);
    connect(setDefault, &QPushButton::clicked, this, &KZFunctionDlg::OnSetAsDefault);
    connect(m_function, &QLineEdit::textChanged, m_functionPreview, qOverload<>(&QWidget::update));
    connect(m_domain, &QLineEdit::textChanged, m_domainPreview, qOverload<>(&QWidget::update));
    // textEdited is sent for typing but not for setText, so ShowNumber can write the number
    // without starting another move.
    connect(m_number, &QLineEdit::textEdited, this, [this](const QString &text) {
        int number = 0;
        // A number still being typed, or one outside the ten, moves nowhere.
        if (ReadIntText(text, number) && number >= kFirstNumber && number <= kLastNumber)
            MoveTo(number);
    });
    // The bar runs backwards because its smallest value is at the top: with ten functions,
    // function 1 sits at position 10, and the up arrow goes to position 9, which is function 2.
    connect(m_numberBar, &QScrollBar::valueChanged, this,
            [this](int position) { MoveTo(kLastNumber + 1 - position); });
}

// Builds the single text that Define works from. A domain of one character or none is left out.
// Where the decimal separator is a point, x^2 and its domain are joined by "; ", otherwise by ":
// ".
QString KZFunctionDlg::JoinDefinition(const QString &function, const QString &domain)
{
    if (domain.size() <= 1)
        return function;
    KZLocaleSeparators separators;
    separators.ReadDecimalSeparator();
    const QString separator = separators.decimalSeparator == QLatin1Char('.')
                                  ? QStringLiteral("; ")
                                  : QStringLiteral(": ");
    return function + separator + domain;
}

// Gets the editable text back from the defined pieces, without the domain. Point lists show their
// stored definition whole; parametric functions, and explicit ones with a second piece, show both
// halves joined by "; ".
QString KZFunctionDlg::FunctionTextOf(const KZFunction3 &function)
{
    const KZFunctionBitList &bits = function.bits;
    if (bits.kind == KZFK_POINTS || bits.kind == KZFK_POINTS_MARKED)
        return function.data.definitionText;
    const QString first = bits.GetBitOfKind(KZFB_EXECUTE1, 1).GetSecondText();
    if (bits.kind == KZFK_PARAMETRIC ||
        (bits.kind == KZFK_EXPLICIT && bits.CountOfKind(KZFB_EXECUTE2) > 0))
        return first + QStringLiteral("; ") + bits.GetBitOfKind(KZFB_EXECUTE2, 1).GetSecondText();
    return first;
}

QString KZFunctionDlg::DomainTextOf(const KZFunction3 &function)
{
    return function.bits.GetBitOfKind(KZFB_DOMAIN, 1).GetSecondText();
}

bool KZFunctionDlg::OnInitDialog()
{
    // Done before the base class starts the dialog, since FunctionNumber - 1 serves as an array
    // index and must lie within the functions.
    FunctionNumber = std::clamp(FunctionNumber, kFirstNumber, kLastNumber);
    return KZPropertyDialog::OnInitDialog();
}

void KZFunctionDlg::ExchangeToControls()
{
    LoadFunction();
    ShowNumber();
}

// Shows the current function in the controls and leaves the number field and bar to ShowNumber.
void KZFunctionDlg::LoadFunction()
{
    KZFunction3 &function = Current();
    // A copy that was never defined has no pieces to show its text from.
    if (function.bits.count() == 0 && !function.data.definitionText.isEmpty())
        function.Define();
    m_function->setText(FunctionTextOf(function));
    m_domain->setText(DomainTextOf(function));
    // For point lists the function field already holds the complete definition, so a separate
    // domain cannot be entered.
    m_domain->setEnabled(function.bits.kind != KZFK_POINTS &&
                         function.bits.kind != KZFK_POINTS_MARKED);
    KZOptionFunction3 &options = function.data.options;
    const std::array<KZOptionBool *, 5> shared = SharedMarks(options);
    for (size_t i = 0; i < shared.size(); ++i)
        m_marks[i]->setChecked(shared[i]->GetValue());
    m_marks[kFirst]->setChecked(function.data.showFirstDerivative);
    m_marks[kSecond]->setChecked(function.data.showSecondDerivative);
    m_line.Show(options.Pen.GetValue());
    UpdatePreviews();
}

// Checks the pen and the definition before changing anything, so on false the function in Data is
// as it was. The controls always belong to FunctionNumber, which must not change before this has
// run.
bool KZFunctionDlg::StoreFunction()
{
    KZLogPen pen;
    if (!ReadGraphPen(m_line, QStringLiteral("Line"), m_line.colour->Colour(), pen))
        return false;
    const QString definition = JoinDefinition(m_function->text(), m_domain->text());
    if (!CheckGraphDefinition(FunctionNumber, definition, m_function))
        return false;
    KZFunction3 &function = Current();
    // Define takes no argument and works from the function's own data, so the text has to be in
    // place first.
    function.data.definitionText = definition;
    function.Define();
    KZOptionFunction3 &options = function.data.options;
    const std::array<KZOptionBool *, 5> shared = SharedMarks(options);
    for (size_t i = 0; i < shared.size(); ++i)
        shared[i]->SetValue(m_marks[i]->isChecked());
    function.data.showFirstDerivative = m_marks[kFirst]->isChecked();
    function.data.showSecondDerivative = m_marks[kSecond]->isChecked();
    options.Pen.SetValue(pen);
    Data.RecalcPending = 2;
    return true;
}

// Stores the function shown before loading the other one, so edits survive the move. If storing
// fails, FunctionNumber stays.
void KZFunctionDlg::MoveTo(int number)
{
    if (number != FunctionNumber && StoreFunction()) {
        FunctionNumber = number;
        LoadFunction();
    }
    // Runs even when no move took place, which puts the bar and the number field back on the
    // function still shown.
    ShowNumber();
}

void KZFunctionDlg::ShowNumber()
{
    // Without the blocker setValue would send valueChanged and call MoveTo again from within the
    // move.
    const QSignalBlocker blockBar(m_numberBar);
    m_numberBar->setValue(kLastNumber + 1 - FunctionNumber);
    // Written only if different, because setText moves the cursor to the end and would disturb
    // someone typing the number.
    if (m_number->text() != QString::number(FunctionNumber))
        m_number->setText(QString::number(FunctionNumber));
}

void KZFunctionDlg::UpdatePreviews()
{
    m_functionPreview->update();
    m_domainPreview->update();
}

// Deleting means storing an empty definition through the usual checks. It changes only the
// dialog's Data, so Cancel brings the function back, and the dialog stays open.
void KZFunctionDlg::OnDelete()
{
    m_function->clear();
    m_domain->clear();
    StoreFunction();
}

// Makes the present pen the default for this function number alone, and the five shared marks the
// default for every function. Without GraphOptions, or with a pen that cannot be read, nothing
// changes.
void KZFunctionDlg::OnSetAsDefault()
{
    if (!GraphOptions)
        return;
    KZLogPen pen;
    if (!ReadGraphPen(m_line, QStringLiteral("Line"), m_line.colour->Colour(), pen))
        return;
    GraphOptions->Functions[size_t(FunctionNumber - 1)].Pen.SetValue(pen);
    // The marks also go into the dialog's own functions; otherwise moving to another function
    // would still show its old marks. The derivative marks are not included.
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
        for (KZOptionFunction3 *options :
             {&GraphOptions->Functions[size_t(i)], &Data.Functions[size_t(i)].data.options}) {
            const std::array<KZOptionBool *, 5> shared = SharedMarks(*options);
            for (size_t m = 0; m < shared.size(); ++m)
                shared[m]->SetValue(m_marks[m]->isChecked());
        }
    KZPreferenceStore &store = KZPreferenceStore::Main();
    // Saved at once, so the defaults remain even if the dialog is then cancelled.
    GraphOptions->WriteToPreferences(store, QStringLiteral("Graph"));
    store.SavePreferences();
}

// The number is only checked for range here; its value is not used, because a valid one typed
// earlier has already gone through MoveTo. The function shown is then stored under FunctionNumber.
bool KZFunctionDlg::ExchangeFromControls()
{
    int number = 0;
    if (!ExchangeInt(m_number, number, kFirstNumber, kLastNumber))
        return false;
    return StoreFunction();
}
