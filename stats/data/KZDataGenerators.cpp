/*
 * Two dialogs collect the settings of a data generator and write them as a function call,
 * bidatagen or tsdgen, in the evaluator's formula text. OnInitDialog loads the public fields into
 * the controls, and OnOK writes them back once the entries pass its checks. The kind is the
 * exception: it follows the equation list at once. Formula reads only the fields, never the
 * controls, so it is meant to be called after OK.
 */
#include "stats/data/KZDataGenerators.h"

#include "core/KZShellServices.h"
#include "platform/KZMessageBox.h"
#include "stats/data/KZGeneratorFields.h"
#include "stats/data/KZStatEvaluate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Columns count from 0, so there are 26 of them.
constexpr int kLastColumn = 25;

QSlider *MakeTrackbar(int id)
{
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QString::number(id));
    // Positions 1 to 100 stand for fractions from 0.01 to 1, and the slider starts at one half.
    slider->setRange(1, 100);
    slider->setValue(50);
    return slider;
}

// A slider position as the fraction the formula takes.
QString PositionFraction(int position, const KZStatFormulaSyntax &syntax)
{
    // Divided by 100.0 and not 100, as whole-number division would turn position 50 into 0 instead
    // of 0.5.
    return KZStatEvaluate::NumberText(position / 100.0, syntax);
}

} // namespace

CBiDataGen::CBiDataGen(QWidget *parent)
    : KZDialogEx(QStringLiteral("CBiDataGen"), parent), m_equation(MakeEquationList()),
      m_xList(MakeColumnList(21296)), m_yList(MakeColumnList(21297)),
      m_a(MakeGeneratorEdit(21292)), m_b(MakeGeneratorEdit(21293)), m_c(MakeGeneratorEdit(21294)),
      m_lowX(MakeGeneratorEdit(21290)), m_highX(MakeGeneratorEdit(21291)),
      m_count(MakeGeneratorEdit(21283)), m_targetR(MakeGeneratorEdit(21295))
{
    setWindowTitle(QStringLiteral("Bivariate Data Generator"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Regression Equation"), m_equation);
    form->addRow(QStringLiteral("a"), m_a);
    form->addRow(QStringLiteral("b"), m_b);
    form->addRow(QStringLiteral("c"), m_c);
    form->addRow(QStringLiteral("Low x"), m_lowX);
    form->addRow(QStringLiteral("High x"), m_highX);
    form->addRow(QStringLiteral("Number of data points to generate"), m_count);
    form->addRow(QStringLiteral("Target  r (absolute value) "), m_targetR);
    form->addRow(QStringLiteral("x Data goes into"), m_xList);
    form->addRow(QStringLiteral("y Data goes into"), m_yList);
    layout->addLayout(form);
    AddOkCancel(*this, layout);
    // Connected before OnInitDialog selects the entry, so that selection already reaches
    // OnEquationChange if it changes the index.
    connect(m_equation, &QComboBox::currentIndexChanged, this, &CBiDataGen::OnEquationChange);
}

bool CBiDataGen::OnInitDialog()
{
    const bool result = KZDialogEx::OnInitDialog();
    m_a->setText(a);
    m_b->setText(b);
    m_c->setText(c);
    m_lowX->setText(lowX);
    m_highX->setText(highX);
    m_count->setText(count);
    m_targetR->setText(targetR);
    // Set here as well as in OnEquationChange, because the list sends no signal when it already
    // stands at the entry selected next.
    m_c->setEnabled(kind == 2);
    // The list's order and the kind numbers are separate numberings: this converts one way, and
    // OnEquationChange converts back.
    m_equation->setCurrentIndex(RegressionEntryOfKind(kind));
    // A column of 40 becomes 25, and the field is corrected too, since the y column is worked out
    // from it.
    xColumn = std::clamp(xColumn, 0, kLastColumn);
    m_xList->setCurrentIndex(xColumn);
    // The y data are offered the column after x: x in 3 gives y in 4. After column 25 there is
    // none, so -1 leaves the list without a selection and OnOK asks for one.
    m_yList->setCurrentIndex(xColumn < kLastColumn ? xColumn + 1 : -1);
    KZShellServices::Instance().EnableKeyboardWindow();
    return result;
}

void CBiDataGen::OnEquationChange(int entry)
{
    // The list reports -1 when it has no selection; kind then keeps its last value.
    if (entry < 0)
        return;
    // Takes effect at once, while the other fields wait for OnOK.
    kind = RegressionKindOfEntry(entry);
    m_c->setEnabled(kind == 2);
}

void CBiDataGen::OnOK()
{
    // Checked before any field is assigned, so a refused entry leaves the earlier values whole.
    if (!CheckGeneratorFields({{m_a, QStringLiteral("a")},
                               {m_b, QStringLiteral("b")},
                               {m_c, QStringLiteral("c")},
                               {m_lowX, QStringLiteral("Low x")},
                               {m_highX, QStringLiteral("High x")},
                               {m_count, QStringLiteral("the number of data points")},
                               {m_targetR, QStringLiteral("the target r")}}))
        return;
    // Without a selection the list's text is empty, and the call would have no y column as its
    // first argument.
    if (m_yList->currentIndex() < 0) {
        KZMessageBox::Show(QStringLiteral("Please choose the column the y data go into."),
                           QString(), kzMB_OK | kzMB_ICONWARNING);
        m_yList->setFocus();
        return;
    }
    xColumn = m_xList->currentIndex();
    a = m_a->text();
    b = m_b->text();
    c = m_c->text();
    lowX = m_lowX->text();
    highX = m_highX->text();
    count = m_count->text();
    targetR = m_targetR->text();
    // Kept as the list's text because it goes into the call as it stands; xColumn stays an index
    // and is not one of the arguments.
    yColumn = m_yList->currentText();
    EndOK();
}

QString CBiDataGen::Formula(const KZStatFormulaSyntax &syntax) const
{
    // The arguments go by position: the y column and the x range come before a, b and c, unlike
    // the order on the form. The edits' texts are passed as typed, without being turned into
    // numbers.
    return KZStatEvaluate::CallText(QStringLiteral("bidatagen"), {yColumn, lowX, highX, a, b, c, RegressionKindArgument(kind),
                                   targetR, count}, syntax);
}

CTimeSeriesGen::CTimeSeriesGen(QWidget *parent)
    : KZDialogEx(QStringLiteral("CTimeSeriesGen"), parent), m_equation(MakeEquationList()),
      m_columnList(MakeColumnList(21296)), m_noise(MakeTrackbar(21308)),
      m_volatility(MakeTrackbar(21309)), m_a(MakeGeneratorEdit(21292)),
      m_b(MakeGeneratorEdit(21293)), m_c(MakeGeneratorEdit(21294)),
      m_count(MakeGeneratorEdit(21283)), m_cycleLength(MakeGeneratorEdit(21307))
{
    setWindowTitle(QStringLiteral("Time Series Data Generator"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Regression Equation"), m_equation);
    form->addRow(QStringLiteral("a"), m_a);
    form->addRow(QStringLiteral("b"), m_b);
    form->addRow(QStringLiteral("c"), m_c);
    form->addRow(QStringLiteral("Number of data points to generate"), m_count);
    form->addRow(QStringLiteral("Cycle Length"), m_cycleLength);
    form->addRow(QStringLiteral("Noise (Random Component)"), m_noise);
    form->addRow(QStringLiteral("Volatility (Cycle Component)"), m_volatility);
    form->addRow(QStringLiteral("Data goes into"), m_columnList);
    layout->addLayout(form);
    AddOkCancel(*this, layout);
    connect(m_equation, &QComboBox::currentIndexChanged, this,
            &CTimeSeriesGen::OnEquationChange);
}

bool CTimeSeriesGen::OnInitDialog()
{
    const bool result = KZDialogEx::OnInitDialog();
    m_a->setText(a);
    m_b->setText(b);
    m_c->setText(c);
    m_count->setText(count);
    m_cycleLength->setText(cycleLength);
    // As in the bivariate dialog, c is open only for kind 2, and selecting the entry below may
    // send no signal to set this.
    m_c->setEnabled(kind == 2);
    m_equation->setCurrentIndex(RegressionEntryOfKind(kind));
    // Brought into 0 to 25 so that the list is given an existing column.
    column = std::clamp(column, 0, kLastColumn);
    m_columnList->setCurrentIndex(column);
    KZShellServices::Instance().EnableKeyboardWindow();
    return result;
}

void CTimeSeriesGen::OnEquationChange(int entry)
{
    if (entry < 0)
        return;
    kind = RegressionKindOfEntry(entry);
    m_c->setEnabled(kind == 2);
}

void CTimeSeriesGen::OnOK()
{
    // Only typed entries need checking, as the sliders cannot leave their range.
    if (!CheckGeneratorFields({{m_a, QStringLiteral("a")},
                               {m_b, QStringLiteral("b")},
                               {m_c, QStringLiteral("c")},
                               {m_count, QStringLiteral("the number of data points")},
                               {m_cycleLength, QStringLiteral("the cycle length")}}))
        return;
    column = m_columnList->currentIndex();
    // Both sliders are kept as whole positions; Formula turns them into fractions.
    noise = m_noise->value();
    volatility = m_volatility->value();
    a = m_a->text();
    b = m_b->text();
    c = m_c->text();
    count = m_count->text();
    cycleLength = m_cycleLength->text();
    EndOK();
}

QString CTimeSeriesGen::Formula(const KZStatFormulaSyntax &syntax) const
{
    // Noise 25 and volatility 50 go in as 0.25 and 0.5, the sixth and seventh arguments, written
    // in the same syntax as the call. The eighth is the same text in every call, and the number of
    // points comes last.
    return KZStatEvaluate::CallText(QStringLiteral("tsdgen"),
                                    {cycleLength, a, b, c, RegressionKindArgument(kind),
                                     PositionFraction(noise, syntax),
                                     PositionFraction(volatility, syntax),
                                     QString(38, QLatin1Char('0')), count},
                                    syntax);
}
