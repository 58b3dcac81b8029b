#include "stats/data/KZStatEvaluate.h"

#include "algebra/IntPower.h"
#include "core/KZNormalDistribution.h"
#include "core/KZNumeric.h"
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatEvaluateCodes.h"
#include "stats/data/KZStatRandom.h"
#include "stats/data/KZStatTwoColumnData.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace KZStatCode;

constexpr double kDegree = 0.017453292520882225;
constexpr double kHalfPi = 1.570796327;
constexpr double kPiValue = 3.141592654;
constexpr int kRowTag = kzRowNumberColumn;
constexpr int kComputedTag = -1;
// A random function that needs more draws than this for one row gives no value.
constexpr int64_t kMaxDrawsPerRow = 100000;
constexpr int64_t kMaxDrawLoop = 1000000;

bool IsEmpty(double value)
{
    return value == kEmptyValue;
}

int WholePart(double value)
{
    return SaturateToInt(value);
}

bool IsWhole(double value)
{
    return std::floor(value) == value;
}

// The denominators with which a negative base still has a real odd root.
bool IsOddRootFraction(double exponent, int &numerator)
{
    static constexpr struct {
        double value;
        int numerator;
    } fractions[] = {
        {0.3333333333333, 1},  {0.6666666666667, 2},  {0.2, 1},
        {0.4, 2},              {0.6, 3},              {0.8, 4},
        {0.14285714285714, 1}, {0.28571428571428, 2}, {0.42857142857142, 3},
        {0.57142857142857, 4}, {0.71428571428571, 5}, {0.85714285714285, 6},
        {0.11111111111111, 1}, {0.22222222222222, 2}, {0.44444444444444, 4},
        {0.55555555555555, 5}, {0.77777777777777, 7}, {0.88888888888888, 8},
    };
    for (const auto &f : fractions) {
        if (std::fabs(exponent - f.value) <= 1e-9) {
            numerator = f.numerator;
            return true;
        }
    }
    return false;
}

// e^(ln|a| |b|), or the out-of-domain value when that would pass e^20.
double GuardedPower(double a, double b)
{
    const double exponent = std::log(std::fabs(a)) * std::fabs(b);
    return exponent <= 20 ? std::exp(exponent) : kzStatOutOfDomain;
}

double Reciprocal(double r)
{
    return std::fabs(r) <= 1e-9 ? kzStatOutOfDomain : 1 / r;
}

double RaisePower(double a, double b)
{
    const double absB = std::fabs(b);
    double r;
    if (absB == 2)
        r = a * a;
    else if (a == 0)
        r = 0;
    else if (absB == kzStatOutOfDomain)
        r = kzStatOutOfDomain;
    else
        r = GuardedPower(a, b);
    if (a < 0 && !(absB == 2) && !IsWhole(absB)) {
        int numerator = 0;
        if (!IsOddRootFraction(absB, numerator))
            return kzStatOutOfDomain;
        r = GuardedPower(a, b);
        if (r == kzStatOutOfDomain)
            return r;
        if (numerator % 2 == 1)
            r = -r;
        return b < 0 ? Reciprocal(r) : r;
    }
    if (b < 0)
        r = Reciprocal(r);
    if (a < 0 && IsWhole(absB) && std::fmod(absB, 2) == 1)
        r = -r;
    return r;
}

double OneValue(int code, double x)
{
    switch (code) {
    case Sin:
        return std::sin(x * kDegree);
    case Cos:
        return std::cos(x * kDegree);
    case Tan:
        return std::sin(x * kDegree) / std::cos(x * kDegree);
    case Sec: {
        const double c = std::cos(x * kDegree);
        return c == 0 ? kzStatOutOfDomain : 1 / c;
    }
    case Cosec: {
        const double s = std::sin(x * kDegree);
        return s == 0 ? kzStatOutOfDomain : 1 / s;
    }
    case Cot: {
        const double s = std::sin(x * kDegree);
        return s == 0 ? kzStatOutOfDomain : std::cos(x * kDegree) / s;
    }
    case Asin:
        if (std::fabs(x) >= 1)
            return std::copysign(kHalfPi, x) / kDegree;
        return std::atan(x / std::sqrt(1 - x * x)) / kDegree;
    case Acos:
        // The true arccosine, held at 0 and 180 degrees beyond +1 and -1.
        if (x >= 1)
            return 0;
        if (x <= -1)
            return 2 * kHalfPi / kDegree;
        return std::acos(x) / kDegree;
    case Atan:
        return std::atan(x) / kDegree;
    case Abs:
        return std::fabs(x);
    case Gint:
        return std::floor(x);
    case Ln:
        return x <= 0 ? -kzStatOutOfDomain : std::log(x);
    case Log:
        return x <= 0 ? -kzStatOutOfDomain : std::log(x) / std::log(10.0);
    case Sqrt:
        return x < 0 ? -kzStatOutOfDomain : std::sqrt(x);
    case Exp:
        return std::exp(x);
    case Cosh:
        return std::fabs(x) > 200 ? kzStatOutOfDomain : std::cosh(x);
    case Sinh:
        return std::fabs(x) > 200 ? kzStatOutOfDomain : std::sinh(x);
    case Tanh:
        return std::fabs(x) > 200 ? kzStatOutOfDomain : std::tanh(x);
    case Fisher:
        return x <= -1 || x >= 1 ? kzStatOutOfDomain : 0.5 * std::log((1 + x) / (1 - x));
    case Normal:
        return NormalLowerTail(x);
    case NormQ:
        return NormalUpperTail(x);
    case NormPdf:
        return StandardNormalDensity(x);
    default:
        return kEmptyValue;
    }
}

bool IsColumn(int tag, bool rowNumberToo)
{
    return tag >= 0 && (tag < kzStatDataColumns || (rowNumberToo && tag == kRowTag));
}

} // namespace

// One row's evaluation of the postfix list.
class KZStatEvaluate::RowEvaluation
{
public:
    RowEvaluation(KZStatEvaluate &evaluate, KZStatData &data, int row, int column, bool build)
        : m_e(evaluate), m_stack(evaluate.m_stack), m_data(data), m_row(row), m_column(column),
          m_build(build)
    {
        m_stack.clear();
    }

    KZStatCell Run();

private:
    void Push(double value, int tag = kComputedTag, const QString &text = QString())
    {
        m_stack.push_back(StackEntry{tag, text, value});
    }
    void PushCell(int column)
    {
        const KZStatCell &cell = m_data.Column(column).Cell(m_row);
        Push(cell.value, column, cell.text);
        if (IsEmpty(cell.value))
            m_emptyOperand = true;
    }
    // An empty stack pops as 0 that came from no column.
    StackEntry Pop()
    {
        if (m_stack.empty())
            return StackEntry{kComputedTag, QString(), 0};
        StackEntry top = std::move(m_stack.back());
        m_stack.pop_back();
        return top;
    }
    // The arguments of a function, in written order.
    void PopArguments(int count)
    {
        m_args.resize(size_t(count));
        for (int i = count - 1; i >= 0; --i)
            m_args[size_t(i)] = Pop();
    }
    bool AnyEmptyArgument(size_t from = 0) const
    {
        return std::any_of(m_args.begin() + ptrdiff_t(from), m_args.end(),
                           [](const StackEntry &e) { return IsEmpty(e.value); });
    }
    double Arg(size_t i) const { return m_args[i].value; }
    int Tag(size_t i) const { return m_args[i].tag; }

    ItemState &State(size_t item)
    {
        std::unique_ptr<ItemState> &state = m_e.m_states[item];
        if (!state || m_build)
            state = std::make_unique<ItemState>();
        return *state;
    }
    static KZStatColumn &Work(std::unique_ptr<KZStatColumn> &column)
    {
        if (!column)
            column = std::make_unique<KZStatColumn>();
        return *column;
    }
    double WorkValue(const ItemState &state) const
    {
        return state.valid && state.work1 ? state.work1->Cell(m_row).value : kEmptyValue;
    }
    bool CanWriteRight(int col, int offset) const
    {
        return m_column + offset < kzStatDataColumns && col + offset < kzStatDataColumns;
    }
    void WriteRight(int offset, double value)
    {
        KZStatColumn &right = m_data.Column(m_column + offset);
        right.SetCell(m_row, value, IsEmpty(value) ? 0 : 1);
    }
    void MarkFrequencyColumn(int offset)
    {
        if (m_column + offset < kzStatDataColumns)
            m_data.Column(m_column + offset).SetColumnType(kzColumnFrequency);
    }

    void Operator(int code);
    void ColumnFunction(size_t item, int code);
    void SortedEntry(size_t item, int code);
    void SortRows(size_t item, int code);
    void ValueTable(size_t item, int code);
    void Grouping(size_t item, int code);
    void Sequence(size_t item, int code);
    void Random(size_t item, int code);
    double RandomDraws(int code);
    double NormalData(ItemState &state);
    void TwoColumn(size_t item, int code);
    void Generator(size_t item, int code);

    KZStatEvaluate &m_e;
    std::vector<StackEntry> &m_stack;
    std::vector<StackEntry> m_args;
    KZStatData &m_data;
    const int m_row;
    const int m_column;
    const bool m_build;
    bool m_emptyOperand = false;
};

KZStatCell &KZStatEvaluate::EvaluateRow(KZStatCell &result, KZStatData &data, int row, int column)
{
    if (!m_compileResult.ok || m_postfix.empty() || row < 0 || row >= kzStatRows || column < 0 ||
        column >= kzStatDataColumns) {
        result = KZStatCell{kzStatNoRowValue, 0, QString()};
        return result;
    }
    const bool build = row == 0 || !m_tablesBuilt;
    m_tablesBuilt = true;
    result = RowEvaluation(*this, data, row, column, build).Run();
    return result;
}

KZStatCell KZStatEvaluate::RowEvaluation::Run()
{
    const std::vector<KZStatFormulaToken> &postfix = m_e.m_postfix;
    for (size_t item = 0; item < postfix.size(); ++item) {
        const int code = postfix[item].code;
        const int column = ColumnIndex(code);
        if (column >= 0) {
            PushCell(column);
            continue;
        }
        switch (code) {
        case Row:
            PushCell(kzRowNumberColumn);
            break;
        case Number:
            Push(postfix[item].value);
            break;
        case Pi:
            Push(kPiValue);
            break;
        case Implicit:
            Push(kEmptyValue, Implicit);
            break;
        case Multiply:
        case Divide:
        case Plus:
        case Minus:
        case Power:
            Operator(code);
            break;
        case Round: {
            PopArguments(2);
            if (AnyEmptyArgument()) {
                Push(kEmptyValue);
                break;
            }
            const double scale = IntPower(10, WholePart(Arg(1)));
            Push(std::floor(Arg(0) * scale + 0.5) / scale);
            break;
        }
        case ZScore:
        case Standardize:
        case Deviation:
        case Mpa:
        case Percentile:
        case Decile:
        case Stanine:
        case RankA:
        case Rank:
            ColumnFunction(item, code);
            break;
        case SortCol:
        case SortColD:
            SortedEntry(item, code);
            break;
        case Sort:
        case SortD:
            SortRows(item, code);
            break;
        case FreqTable:
        case CumFreqTable:
            ValueTable(item, code);
            break;
        case Group:
        case GroupW:
        case GroupE:
            Grouping(item, code);
            break;
        case Inc:
        case Fibonacci:
        case Tribonacci:
        case Triangular:
            Sequence(item, code);
            break;
        case Rand:
        case RandBetween:
        case RandNormal:
        case RandBernoulli:
        case RandBinomial:
        case RandHypergeometric:
        case RandGeometric:
        case RandNegBinomial:
            Random(item, code);
            break;
        case PredictX:
        case PredictY:
        case ResidualX:
        case ResidualY:
        case Seasonalise:
            TwoColumn(item, code);
            break;
        case BiDataGen:
        case TsdGen:
            Generator(item, code);
            break;
        default:
            if (ArgumentCount(code) == 1) {
                const double x = Pop().value;
                Push(IsEmpty(x) ? kEmptyValue : OneValue(code, x));
            }
            break;
        }
    }

    KZStatCell cell;
    cell.text = m_stack.empty() ? QString() : m_stack.back().text;
    cell.value = Pop().value;
    if (!std::isfinite(cell.value))
        cell.value = kzStatOutOfDomain;
    if (m_emptyOperand)
        cell.value = kEmptyValue;
    cell.frequency = IsEmpty(cell.value) ? 0 : 1;
    return cell;
}

void KZStatEvaluate::RowEvaluation::Operator(int code)
{
    const double b = Pop().value;
    const double a = Pop().value;
    if (IsEmpty(a) || IsEmpty(b)) {
        Push(kEmptyValue);
        return;
    }
    switch (code) {
    case Plus:
        Push(a + b);
        break;
    case Minus:
        Push(a - b);
        break;
    case Multiply:
        Push(a * b);
        break;
    case Divide:
        Push(std::fabs(b) <= 1e-9 ? kzStatOutOfDomain : a / b);
        break;
    default:
        Push(RaisePower(a, b));
        break;
    }
}

void KZStatEvaluate::RowEvaluation::ColumnFunction(size_t item, int code)
{
    PopArguments(ArgumentCount(code));
    const int col = Tag(0);
    const bool rowNumberToo = code != Percentile && code != Decile && code != Stanine;
    if (!IsColumn(col, rowNumberToo)) {
        Push(kEmptyValue);
        return;
    }
    KZStatColumn &column = m_data.Column(col);
    const double cell = Arg(0);
    switch (code) {
    case ZScore:
    case Deviation:
    case Standardize: {
        const double sd = column.GetPopulationSD();
        const double mean = column.GetMean();
        if (IsEmpty(cell) || AnyEmptyArgument() || (code != Deviation && sd == 0)) {
            Push(kEmptyValue);
        } else if (code == Deviation) {
            Push(cell - mean);
        } else {
            const double z = (cell - mean) / sd;
            Push(code == ZScore ? z : z * Arg(2) + Arg(1));
        }
        break;
    }
    case Mpa: {
        const int n = IsEmpty(Arg(1)) ? 0 : WholePart(Arg(1));
        const int h = n / 2;
        if (n < 2 || m_row < h || m_row >= kzStatRows - h) {
            Push(kEmptyValue);
            break;
        }
        auto at = [&](int row) {
            const double v = column.Cell(row).value;
            if (IsEmpty(v))
                m_emptyOperand = true;
            return v;
        };
        double sum = at(m_row - h) + at(m_row + h);
        if (n % 2 == 0)
            sum /= 2;
        for (int row = m_row - h + 1; row <= m_row + h - 1; ++row)
            sum += at(row);
        Push(sum / n);
        break;
    }
    case Percentile:
    case Decile:
    case Stanine: {
        if (m_build) {
            column.Recalculate();
            column.ComputePercentiles();
        }
        if (IsEmpty(cell)) {
            Push(kEmptyValue);
            break;
        }
        const KZStatResults &results = column.Results();
        int k;
        if (code == Stanine) {
            const auto &bounds = results.StanineBounds;
            k = 1;
            if (cell > bounds[0]) {
                while (k < 9 && bounds[size_t(k)] < cell)
                    ++k;
            }
        } else {
            const auto &p = results.Percentiles;
            k = 0;
            if (cell > p[0]) {
                k = 1;
                while (k < 100 && p[size_t(k)] < cell)
                    ++k;
            }
        }
        Push(code == Decile ? k / 10.0 : k);
        break;
    }
    default: { // ranks
        ItemState &state = State(item);
        if (m_build) {
            KZStatColumn &ranks = Work(state.work1);
            ranks.Clear();
            column.Recalculate();
            column.SortValues();
            const KZStatSortedTable &sorted = column.Sorted();
            const int n = column.Results().PositiveCount;
            int rank = 0;
            double previous = 0;
            for (int i = 0; i < n; ++i) {
                const KZStatSortedEntry &entry = sorted[size_t(code == RankA ? i : n - 1 - i)];
                if (i == 0 || entry.value != previous)
                    rank = i + 1;
                previous = entry.value;
                ranks.SetCell(entry.row, rank, 1);
            }
            state.valid = true;
        }
        Push(WorkValue(state));
        break;
    }
    }
}

void KZStatEvaluate::RowEvaluation::SortedEntry(size_t item, int code)
{
    PopArguments(1);
    m_emptyOperand = false;
    const int col = Tag(0);
    if (!IsColumn(col, false)) {
        Push(kEmptyValue);
        return;
    }
    KZStatColumn &column = m_data.Column(col);
    ItemState &state = State(item);
    if (m_build) {
        column.Recalculate();
        column.SortValues();
        state.count = column.Results().PositiveCount;
    }
    int index = m_row;
    if (code == SortColD)
        index = m_row < state.count ? state.count - 1 - m_row : -1;
    if (index < 0) {
        Push(kEmptyValue);
        return;
    }
    const KZStatSortedEntry &entry = column.Sorted()[size_t(index)];
    const bool empty = entry.value == kzSortedFree || IsEmpty(entry.value);
    if (CanWriteRight(col, 1) && m_data.Column(col + 1).ColumnType() == kzColumnFrequency) {
        WriteRight(1, empty ? kEmptyValue : entry.frequency);
        MarkFrequencyColumn(1);
    }
    Push(empty ? kEmptyValue : entry.value, kComputedTag, entry.text);
}

void KZStatEvaluate::RowEvaluation::SortRows(size_t item, int code)
{
    PopArguments(1);
    m_emptyOperand = false;
    const int col = Tag(0);
    if (!IsColumn(col, true)) {
        Push(kEmptyValue);
        return;
    }
    ItemState &state = State(item);
    if (m_build) {
        KZStatColumn &column = m_data.Column(col);
        column.Recalculate();
        column.SortValues();
        state.count = code == SortD ? column.Results().PositiveCount : kzStatRows;
        state.rows.resize(kzStatRows);
        for (int i = 0; i < kzStatRows; ++i)
            state.rows[size_t(i)] = column.Sorted()[size_t(i)].row;
    }
    if (m_row < state.count) {
        const int entry = code == SortD ? state.count - 1 - m_row : m_row;
        const int s = state.rows[size_t(entry)];
        if (s != m_row) {
            for (int c = 0; c < kzStatDataColumns; ++c) {
                KZStatColumn &column = m_data.Column(c);
                const KZStatCell here = column.Cell(m_row);
                column.SetCell(m_row, column.Cell(s));
                column.SetCell(s, here);
            }
            // The entries still to come must find their cells where they now are.
            const int from = code == SortD ? 0 : entry + 1;
            const int to = code == SortD ? entry : state.count;
            for (int k = from; k < to; ++k) {
                if (state.rows[size_t(k)] == m_row)
                    state.rows[size_t(k)] = s;
            }
        }
    }
    const KZStatCell &own = m_data.Column(m_column).Cell(m_row);
    Push(own.value, kComputedTag, own.text);
}

void KZStatEvaluate::RowEvaluation::ValueTable(size_t item, int code)
{
    PopArguments(1);
    const int col = Tag(0);
    if (!IsColumn(col, false)) {
        Push(kEmptyValue);
        return;
    }
    KZStatColumn &column = m_data.Column(col);
    ItemState &state = State(item);
    if (m_build) {
        column.BuildValueTable(0);
        state.running[0] = 0;
    }
    const KZStatCell &entry = column.ValueTable()[size_t(m_row)];
    const bool empty = IsEmpty(entry.value);
    if (code == FreqTable && CanWriteRight(col, 1)) {
        WriteRight(1, empty ? kEmptyValue : entry.frequency);
        MarkFrequencyColumn(1);
    } else if (code == CumFreqTable && CanWriteRight(col, 2)) {
        if (!empty)
            state.running[0] += entry.frequency;
        WriteRight(1, empty ? kEmptyValue : entry.frequency);
        WriteRight(2, empty ? kEmptyValue : state.running[0]);
        MarkFrequencyColumn(1);
    }
    Push(entry.value);
}

void KZStatEvaluate::RowEvaluation::Grouping(size_t item, int code)
{
    PopArguments(ArgumentCount(code));
    const int col = Tag(0);
    if (!IsColumn(col, false)) {
        Push(kEmptyValue);
        return;
    }
    KZStatColumn &column = m_data.Column(col);
    ItemState &state = State(item);
    if (m_build) {
        if (code == Group) {
            const int groups = Tag(1) == Implicit ? 10 : WholePart(Arg(1));
            state.valid = !IsEmpty(Arg(1)) || Tag(1) == Implicit;
            state.valid = state.valid && groups >= 1 && column.GroupIntoClasses(groups);
        } else if (code == GroupW) {
            state.valid = !IsEmpty(Arg(1)) && column.GroupIntoClassesOfWidth(Arg(1));
        } else {
            // Class labels typed as "lower-upper" become class cells.
            KZStatColumn &own = m_data.Column(m_column);
            own.SetColumnType(kzColumnGroup);
            for (int row = 0; row < kzStatRows; ++row) {
                const KZStatCell &cell = own.Cell(row);
                if (!IsEmpty(cell.value) || cell.text.isEmpty())
                    continue;
                const KZGroupLabelParts parts = SplitGroupLabel(cell.text);
                own.SetCell(row, ParseNumber(own.ParseFormat(), parts.lower), cell.frequency,
                            parts.upper);
            }
            own.Recalculate();
            own.SortValues();
            column.CountIntoClasses(own.Sorted());
            state.valid = true;
        }
        if (state.valid) {
            m_data.Column(m_column).SetColumnType(kzColumnGroup);
            MarkFrequencyColumn(1);
        }
    }
    if (!state.valid) {
        Push(kEmptyValue);
        return;
    }
    const KZStatCell &entry = column.ValueTable()[size_t(m_row)];
    if (CanWriteRight(col, 1)) {
        const bool counted = !IsEmpty(entry.value) ||
                             (code == GroupE && entry.text == QLatin1String("Other"));
        WriteRight(1, counted ? entry.frequency : kEmptyValue);
    }
    Push(entry.value, kComputedTag, entry.text);
}

void KZStatEvaluate::RowEvaluation::Sequence(size_t item, int code)
{
    const int argumentCount = ArgumentCount(code);
    PopArguments(argumentCount);
    ItemState &state = State(item);
    const double count = Arg(size_t(argumentCount - 1));
    if (AnyEmptyArgument() || m_row >= count) {
        Push(kEmptyValue);
        return;
    }
    const double r = m_row;
    double value = 0;
    switch (code) {
    case Inc:
        value = Arg(0) + r * Arg(1);
        break;
    case Triangular:
        value = (r + 1) * (r + 2) / 2;
        break;
    default: {
        // The terms before this row, newest first.
        double *terms = state.running;
        const int seeds = code == Fibonacci ? 2 : 3;
        if (m_row < seeds)
            value = Arg(size_t(m_row));
        else
            value = terms[0] + terms[1] + (code == Tribonacci ? terms[2] : 0);
        terms[2] = terms[1];
        terms[1] = terms[0];
        terms[0] = value;
        break;
    }
    }
    Push(code != Inc && value >= 1e9 ? kEmptyValue : value);
}

void KZStatEvaluate::RowEvaluation::Random(size_t item, int code)
{
    const int argumentCount = ArgumentCount(code);
    PopArguments(argumentCount);
    ItemState &state = State(item);
    if (m_build && code == RandNormal) {
        state.running[0] = 0;
        state.running[1] = WholePart(Arg(2));
    }
    const double count = Arg(size_t(argumentCount - 1));
    if (AnyEmptyArgument() || m_row >= count) {
        Push(kEmptyValue);
        return;
    }
    Push(code == RandNormal ? NormalData(state) : RandomDraws(code));
}

double KZStatEvaluate::RowEvaluation::RandomDraws(int code)
{
    KZStatRandom &random = KZStatRandom::Global();
    auto probability = [](double p, double low) { return p >= low && p <= 1; };
    switch (code) {
    case Rand:
        return random.Uniform();
    case RandBetween: {
        const double low = Arg(0), high = Arg(1);
        if (high < low)
            return kEmptyValue;
        const int draw = random.Draw();
        if (draw == KZStatRandom::kMaxDraw)
            return high;
        return std::floor(low + (high - low + 1) * (draw / double(KZStatRandom::kMaxDraw)));
    }
    case RandBernoulli:
        if (!probability(Arg(0), 0))
            return kEmptyValue;
        return random.Uniform() <= Arg(0) ? 1 : 0;
    case RandBinomial: {
        const double trials = std::floor(Arg(0)), p = Arg(1);
        if (!probability(p, 0) || trials > kMaxDrawsPerRow)
            return kEmptyValue;
        int successes = 0;
        for (int i = 1; i <= trials; ++i)
            successes += random.Uniform() <= p ? 1 : 0;
        return successes;
    }
    case RandHypergeometric: {
        const double n = std::floor(Arg(0));
        double total = std::floor(Arg(1)), hits = std::floor(Arg(2));
        if (total < hits || total < n || n > kMaxDrawsPerRow)
            return kEmptyValue;
        int k = 0;
        for (int i = 0; i < n; ++i) {
            if (random.Uniform() <= hits / total) {
                ++k;
                hits -= 1;
            }
            total -= 1;
        }
        return k;
    }
    default: { // geometric and negative binomial: draws until enough successes
        const bool geometric = code == RandGeometric;
        const double p = geometric ? Arg(0) : Arg(1);
        const double wanted = geometric ? 1 : std::floor(Arg(0));
        if (!probability(p, geometric ? 0.001 : 0.01) || wanted < (geometric ? 1 : 4) ||
            wanted > 100)
            return kEmptyValue;
        int successes = 0;
        for (int64_t draws = 1; draws <= kMaxDrawLoop; ++draws) {
            if (random.Uniform() <= p && ++successes == wanted)
                return double(draws);
        }
        return kEmptyValue;
    }
    }
}

// Values that together have exactly the given mean and population standard deviation: each
// row follows a rough normal draw, and the last two rows close the sums.
double KZStatEvaluate::RowEvaluation::NormalData(ItemState &state)
{
    double &s = state.running[0];
    double &q = state.running[1];
    const double mean = Arg(0), sd = Arg(1);
    const int n = WholePart(Arg(2));
    double value;
    if (m_row < n - 2) {
        KZStatRandom &random = KZStatRandom::Global();
        double z = 0;
        for (int i = 0; i < 6; ++i)
            z += random.Draw();
        z = (z / KZStatRandom::kMaxDraw - 3) * 1.46;
        if (std::fabs(s - z) > 2.5)
            z = -z;
        if ((s - z) * (s - z) > 2 * (q - z * z))
            z /= 2;
        if (z * z > 6)
            z /= 4;
        s -= z;
        q -= z * z;
        value = z * sd + mean;
    } else if (m_row == n - 2) {
        const double root = 8 * q - 4 * s * s;
        if (q < 0 || root < 0)
            return kzStatNoRowValue;
        const double t = std::sqrt(root);
        value = (2 * s + t) / 4 * sd + mean;
        s = (2 * s - t) / 4;
    } else {
        value = s * sd + mean;
    }
    return std::floor(value * 100 + 0.5) / 100;
}

void KZStatEvaluate::RowEvaluation::TwoColumn(size_t item, int code)
{
    PopArguments(ArgumentCount(code));
    ItemState &state = State(item);
    if (m_build) {
        const KZOptionStat2 &options = m_data.Options();
        auto columnArgument = [&](size_t i, int implicit) {
            return Tag(i) == Implicit ? implicit : Tag(i);
        };
        KZStatColumn &out = Work(state.work1);
        auto pair = std::make_unique<KZStatTwoColumnData>();
        pair->SetData(m_data);
        if (code == Seasonalise) {
            const int col = columnArgument(0, options.PaneCol1);
            const int period = Tag(1) == Implicit ? 4 : WholePart(Arg(1));
            state.valid = IsColumn(col, false) && (Tag(1) == Implicit || !IsEmpty(Arg(1)));
            if (state.valid)
                pair->FillSeasonalised(period, col, out);
        } else {
            const int x = columnArgument(0, options.PaneCol1);
            const int y = columnArgument(1, options.PaneCol2);
            const int kind = Tag(2) == Implicit ? options.PaneRegType : WholePart(Arg(2));
            state.valid = IsColumn(x, true) && IsColumn(y, true);
            if (state.valid) {
                if (code == PredictX)
                    pair->FillPredictedX(x, y, kind, out);
                else if (code == PredictY)
                    pair->FillPredictedY(x, y, kind, out);
                else if (code == ResidualX)
                    pair->FillResidualsX(x, y, kind, out);
                else
                    pair->FillResidualsY(x, y, kind, out);
            }
        }
    }
    Push(WorkValue(state));
}

void KZStatEvaluate::RowEvaluation::Generator(size_t item, int code)
{
    PopArguments(9);
    m_emptyOperand = false;
    ItemState &state = State(item);
    const bool bivariate = code == BiDataGen;
    // The parameters after the y column of the bivariate generator.
    const size_t p = bivariate ? 1 : 0;
    if (m_build) {
        const int n = std::min(WholePart(Arg(8)), kzStatRows);
        const int kind = WholePart(Arg(bivariate ? 6 : 4));
        const double a = Arg(bivariate ? 3 : 1), b = Arg(bivariate ? 4 : 2),
                     c = Arg(bivariate ? 5 : 3);
        state.count = n;
        state.valid = !AnyEmptyArgument(p) && n >= 1 && !(a == 0 && b == 0 && c == 0) &&
                      kind >= kzRegressionLinear && kind <= kzRegressionReciprocal;
        if (bivariate) {
            const double low = Arg(1), high = Arg(2), r = Arg(7);
            state.valid = state.valid && IsColumn(Tag(0), false) && low < high && r > 0 && r <= 1;
            if (state.valid) {
                auto pair = std::make_unique<KZStatTwoColumnData>();
                pair->SetData(m_data);
                pair->GenerateBivariateData(low, high, a, b, c, kind, r, n, Work(state.work1),
                                            Work(state.work2));
            }
        } else {
            const int period = WholePart(Arg(0));
            state.valid = state.valid && period >= 1 && period <= kzStatRows;
            if (state.valid)
                Work(state.work1).GenerateTimeSeries(period, a, b, c, kind, Arg(5), Arg(6), n);
        }
    }
    if (bivariate && state.valid && m_row < state.count)
        m_data.Column(Tag(0)).SetCell(m_row, state.work2->Cell(m_row));
    Push(WorkValue(state));
}
