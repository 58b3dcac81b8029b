/*
 * Builds the tabbed random number dialog, in which each tab is a sentence with edit fields and a
 * column list set into it. The derived page classes hold no logic of their own: each passes its
 * tables of fields, argument order and sentence pieces to the CRandPage constructor, which makes
 * the widgets. Both the argument and sentence tables refer to fields by index, so reordering a
 * field table means changing both. On OK the sheet checks the page in front and then closes; the
 * formula is built separately from that page's texts, in the function's argument order.
 */
#include "stats/data/KZRandomPages.h"

#include "core/KZShellServices.h"
#include "stats/data/KZGeneratorFields.h"
#include "stats/data/KZStatEvaluate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kCount = 21283;
constexpr int kProbability = 21284;

// Formatted at run time by the evaluator's number formatter, while the whole-number defaults are
// plain literals.
QString Probability()
{
    return KZStatEvaluate::NumberText(0.5);
}

} // namespace

// The function name is kept as a bare pointer, so it must outlive the page; the derived classes
// pass string literals.
CRandPage::CRandPage(const char *caption, const char *function, std::vector<Field> fields,
                     std::vector<int> arguments, const std::vector<std::vector<Piece>> &lines)
    : m_caption(QString::fromLatin1(caption)), m_function(function), m_fields(std::move(fields)),
      m_arguments(std::move(arguments)), m_columnList(MakeColumnList(21105))
{
    // Reads m_fields because the parameter has been moved from. One edit is added per field, so
    // m_edits and m_fields share their indices.
    for (const Field &field : m_fields) {
        m_edits.push_back(MakeGeneratorEdit(field.id));
        m_edits.back()->setText(field.text);
    }
    auto *layout = new QVBoxLayout(this);
    for (const std::vector<Piece> &line : lines) {
        auto *row = new QHBoxLayout;
        for (const Piece &piece : line) {
            // Text is tested first: a text piece leaves its field at -2, which would be a wild
            // index into m_edits.
            if (piece.text)
                row->addWidget(new QLabel(QString::fromLatin1(piece.text)));
            else if (piece.field == kColumnList)
                row->addWidget(m_columnList);
            else
                row->addWidget(m_edits[size_t(piece.field)]);
        }
        // The stretch takes up the spare width, so the pieces stay together at the left.
        row->addStretch();
        layout->addLayout(row);
    }
    layout->addStretch();
}

QString CRandPage::FieldText(int index) const
{
    return m_edits[size_t(index)]->text();
}

void CRandPage::SetFieldText(int index, const QString &text)
{
    m_edits[size_t(index)]->setText(text);
}

int CRandPage::Column() const
{
    // The list reports -1 when nothing is selected; that counts as column 0.
    const int column = m_columnList->currentIndex();
    return column >= 0 && column < 26 ? column : 0;
}

void CRandPage::SetColumn(int column)
{
    // Out-of-range columns go to the nearest end: -1 selects 0 and 30 selects 25.
    m_columnList->setCurrentIndex(std::clamp(column, 0, 25));
}

bool CRandPage::CheckFields() const
{
    std::vector<KZGeneratorField> fields;
    // Pairs each edit with its name by the shared index.
    for (size_t i = 0; i < m_fields.size(); ++i)
        fields.push_back({m_edits[i], QString::fromLatin1(m_fields[i].name)});
    return CheckGeneratorFields(fields);
}

// Takes the texts as typed, without checking them, so CheckFields should have passed first. The
// randbetween page starts with the texts 50, 1, 10; its order {1, 2, 0} passes 1, 10, 50.
QString CRandPage::Formula(const KZStatFormulaSyntax &syntax) const
{
    QStringList arguments;
    for (int field : m_arguments)
        arguments << FieldText(field);
    return KZStatEvaluate::CallText(QLatin1String(m_function), arguments, syntax);
}

// The literal 0 in a sentence table becomes a field index, not a null text, because int matches
// Piece(int) exactly.
CRandBetween::CRandBetween()
    : CRandPage("Integers", "randbetween",
                {{kCount, "the count", QStringLiteral("50")},
                 {21093, "the lowest integer", QStringLiteral("1")},
                 {21096, "the highest integer", QStringLiteral("10")}},
                {1, 2, 0},
                {{"In column", kColumnList, "generate", 0},
                 {"random integers than are uniformally "},
                 {"distributed between (and including)", 1, "and", 2}})
{
}

CRandUniform::CRandUniform()
    : CRandPage("Uniform", "rand", {{21091, "the count", QStringLiteral("50")}}, {0},
                {{"In column", kColumnList, "generate", 0},
                 {"random numbers that are uniformly "},
                 {"distributed between 0 and 1."}})
{
}

CRandNormal::CRandNormal()
    : CRandPage("Normal", "randnormal",
                {{kCount, "the count", QStringLiteral("50")},
                 {21285, "the mean", QStringLiteral("50")},
                 {21286, "the standard deviation", QStringLiteral("10")}},
                {1, 2, 0},
                {{"In column", kColumnList, "generate", 0},
                 {"random numbers that are normally "},
                 {"distributed with a mean of ", 1},
                 {"and a standard deviation of ", 2}})
{
}

CRandBernoulli::CRandBernoulli()
    : CRandPage("Bernoulli", "randbernoulli",
                {{kCount, "the count", QStringLiteral("50")},
                 {kProbability, "the probability", Probability()}},
                {1, 0},
                {{"In column", kColumnList, "generate", 0},
                 {"Bernoulli trials (results of 0 and 1) where"},
                 {"the probability of a success is", 1}})
{
}

// The sentence shows the count, field 1, before the attempts, field 0. The order {0, 2, 1} passes
// attempts, probability, count: at first 10, one half, 50.
CRandBinomial::CRandBinomial()
    : CRandPage("Binomial", "randbinomial",
                {{21287, "the attempts", QStringLiteral("10")},
                 {kCount, "the count", QStringLiteral("50")},
                 {kProbability, "the probability", Probability()}},
                {0, 2, 1},
                {{"In column", kColumnList, "generate", 1},
                 {"binomial trials by recording the number of "},
                 {"successes when", 0, "attempts are"},
                 {"made and the probability of success on"},
                 {"each attempt is", 2}})
{
}

// The fields already stand in the function's order, so the argument list is simply 0 to 3.
CRandHyperGeometric::CRandHyperGeometric()
    : CRandPage("HyperGeometric", "randhypergeometric",
                {{21287, "the items chosen", QStringLiteral("5")},
                 {21288, "the total items", QStringLiteral("10")},
                 {21289, "the successes", QStringLiteral("5")},
                 {kCount, "the count", QStringLiteral("50")}},
                {0, 1, 2, 3},
                {{"In column", kColumnList, "generate", 3},
                 {"hypergeometric trials where ", 0, "items"},
                 {"are chosen (without replacement) from a"},
                 {"total of ", 1, "items with ", 2},
                 {"of the original items representing successes."}})
{
}

CRandGeometric::CRandGeometric()
    : CRandPage("Geometric", "randgeometric",
                {{kCount, "the count", QStringLiteral("50")},
                 {kProbability, "the probability", Probability()}},
                {1, 0},
                {{"In column", kColumnList, "generate", 0},
                 {"geometric trials where the result is the"},
                 {"number of attempts necessary before the"},
                 {"first success and the probability of success is ", 1}})
{
}

CRandNegBinomial::CRandNegBinomial()
    : CRandPage("Negative Binomial", "randnegbinomial",
                {{21099, "the successes required", QStringLiteral("5")},
                 {kCount, "the count", QStringLiteral("50")},
                 {kProbability, "the probability", Probability()}},
                {0, 2, 1},
                {{"In column", kColumnList, "generate", 1},
                 {"negative binomial trials where ", 0},
                 {"successes are required and the probability"},
                 {"of success on each attempt is", 2}})
{
}

CRandomSheet::CRandomSheet(QWidget *parent)
    : KZDialogEx(QStringLiteral("CRandomSheet"), parent), m_tabs(new QTabWidget)
{
    setWindowTitle(QStringLiteral("Random Number Generators"));
    // This order fixes the indices Page takes: 0 is the integers page, 7 the negative binomial
    // one. The tab widget takes ownership of the pages.
    const std::vector<CRandPage *> pages = {
        new CRandBetween,  new CRandUniform,        new CRandNormal,    new CRandBernoulli,
        new CRandBinomial, new CRandHyperGeometric, new CRandGeometric, new CRandNegBinomial};
    for (CRandPage *page : pages)
        m_tabs->addTab(page, page->Caption());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    AddOkCancel(*this, layout);
}

bool CRandomSheet::OnInitDialog()
{
    const bool result = KZDialogEx::OnInitDialog();
    KZShellServices::Instance().EnableKeyboardWindow();
    return result;
}

void CRandomSheet::SetColumn(int column)
{
    for (int i = 0; i < m_tabs->count(); ++i)
        Page(i)->SetColumn(column);
}

// The cast relies on every tab being a CRandPage, so no other widget may be added through Tabs().
// An index out of range gives null.
CRandPage *CRandomSheet::Page(int index) const
{
    return static_cast<CRandPage *>(m_tabs->widget(index));
}

CRandPage *CRandomSheet::ActivePage() const
{
    return static_cast<CRandPage *>(m_tabs->currentWidget());
}

void CRandomSheet::OnOK()
{
    // Only the page in front is checked, so a bad text on a hidden page does not block OK. When
    // the check fails, EndOK is not called and the texts stay for correction.
    if (ActivePage()->CheckFields())
        EndOK();
}
