#pragma once

#include "stats/data/KZStatCell.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KZStatColumn;
class KZStatData;

// The two characters that split a column formula: the decimal separator inside numbers and
// the separator between function arguments.
struct KZStatFormulaSyntax
{
    QChar decimalSeparator = QLatin1Char('.');
    QChar argumentSeparator = QLatin1Char(',');

    // The separators of the statistics-formula maths-text options.
    static KZStatFormulaSyntax FromOptions();
};

// What compiling a formula found: on failure a message for the user and the 0-based position
// in the formula text that it is about.
struct KZStatCompileResult
{
    bool ok = false;
    QString message;
    int position = 0;
};

// One token or postfix item of a column formula.
struct KZStatFormulaToken
{
    int code = 0;
    double value = 0;
    int position = 0; // where the token starts in the formula text
    int length = 0;
};

// Row results with a meaning beyond their number.
inline constexpr double kzStatOutOfDomain = 1000000000001.5;
inline constexpr double kzStatNoRowValue = 1000000000001.3; // keep the old cell

// A column formula such as "2*A+B", "SORT(C)" or "RANDNORMAL(50,10,30)": compiled once into
// postfix order, then evaluated row by row for one pass over one column, rows in increasing
// order (the whole-column functions build their tables on the first row evaluated).
class KZStatEvaluate
{
public:
    explicit KZStatEvaluate(KZStatFormulaSyntax syntax = KZStatFormulaSyntax::FromOptions());
    ~KZStatEvaluate();
    KZStatEvaluate(const KZStatEvaluate &) = delete;
    KZStatEvaluate &operator=(const KZStatEvaluate &) = delete;

    void SetFormula(const QString &formula);
    QString Formula() const { return m_formula; }
    const KZStatFormulaSyntax &Syntax() const { return m_syntax; }

    // Tokenizes, adds the implicit arguments and converts to postfix. A formula that does not
    // compile leaves no postfix list, and every row then gives kzStatNoRowValue.
    KZStatCompileResult Compile();
    const KZStatCompileResult &CompileResult() const { return m_compileResult; }
    // True when the formula uses a whole-column, generator, sequence or random function, so
    // that it must be evaluated from row 0 for all rows rather than for the rows it reads.
    bool NeedsWholeColumn() const;

    // The cell of the given row (0 to 499) for the formula column (0 to 25); the functions
    // that fill, reorder or write right change the data set as they go.
    KZStatCell &EvaluateRow(KZStatCell &result, KZStatData &data, int row, int column);

    // The code of one token text, any case; 0 when unknown.
    static int TokenCode(const QString &text);
    const std::vector<KZStatFormulaToken> &Tokens() const { return m_tokens; }
    const std::vector<KZStatFormulaToken> &Postfix() const { return m_postfix; }

    // A call written in this syntax, e.g. "MPA(B,4)": program-built formulas use it so that
    // they split into their arguments in every setting.
    static QString CallText(const QString &keyword, const QStringList &arguments,
                            const KZStatFormulaSyntax &syntax = KZStatFormulaSyntax::FromOptions());
    // A number written with the syntax's decimal separator.
    static QString NumberText(double value,
                              const KZStatFormulaSyntax &syntax = KZStatFormulaSyntax::FromOptions());

    // Formulas beyond this many tokens are refused as too long.
    static constexpr int kMaxTokens = 2000;

private:
    struct ItemState;
    class RowEvaluation;
    // An evaluation stack entry; the tag tells which column a value came from (0 to 25, the
    // row-number column 26, the implicit argument 236), -1 for a computed value.
    struct StackEntry
    {
        int tag = -1;
        QString text;
        double value = 0;
    };

    void Tokenize(const QString &text);
    void InsertImplicitArguments();
    void ConvertToPostfix();
    void CheckValueCounts();
    void Fail(const QString &message, int position);

    KZStatFormulaSyntax m_syntax;
    QString m_formula;
    KZStatCompileResult m_compileResult;
    std::vector<KZStatFormulaToken> m_tokens;
    std::vector<KZStatFormulaToken> m_postfix;
    // Per postfix item, the tables and running values of the functions that keep them.
    std::vector<std::unique_ptr<ItemState>> m_states;
    std::vector<StackEntry> m_stack;
    bool m_tablesBuilt = false;
};
