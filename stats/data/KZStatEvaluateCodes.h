#pragma once

#include "stats/data/KZStatColumn.h"
#include "stats/data/KZStatEvaluate.h"

#include <memory>
#include <vector>

// Token codes of the column formula language; shared by its compiler and its evaluator.
namespace KZStatCode {

enum : int {
    End = 0,
    ColumnX = 1,
    Multiply = 2,
    Divide = 3,
    Plus = 4,
    Minus = 5,
    Power = 6,
    Sin = 7,
    Cos = 8,
    Tan = 9,
    Asin = 10,
    Acos = 11,
    Atan = 12,
    Abs = 13,
    Gint = 14,
    Open = 15,
    Close = 16,
    Number = 17,
    Ln = 18,
    Log = 19,
    Sqrt = 20,
    Cosh = 21,
    Sinh = 22,
    Tanh = 23,
    Sec = 24,
    Cosec = 25,
    Cot = 26,
    Equals = 27,
    Pi = 28,
    ColumnE = 29,
    ColumnT = 30,
    ColumnY = 31,
    ColumnR = 32,
    ColumnA = 40,
    ColumnZ = 59,
    ColumnQ = 60,
    Exp = 100,
    GreaterOrEqual = 101,
    Less = 102,
    LessOrEqual = 103,
    Semicolon = 104,
    Greater = 105,
    Separator = 110,
    Fisher = 200,
    Normal = 201,
    ZScore = 202,
    Inc = 203,
    Rand = 204,
    NormQ = 205,
    NormPdf = 206,
    RandBetween = 207,
    Standardize = 208,
    Mpa = 209,
    SortCol = 210,
    SortColD = 211,
    Deviation = 212,
    FreqTable = 213,
    RandNormal = 214,
    Round = 215,
    Sort = 216,
    SortD = 217,
    RankA = 218,
    Rank = 219,
    Percentile = 220,
    Stanine = 221,
    Decile = 222,
    CumFreqTable = 223,
    Group = 224,
    GroupW = 225,
    GroupE = 226,
    RandBinomial = 227,
    RandHypergeometric = 228,
    RandGeometric = 229,
    RandBernoulli = 230,
    RandNegBinomial = 231,
    PredictX = 232,
    PredictY = 233,
    ResidualX = 234,
    ResidualY = 235,
    Implicit = 236,
    Seasonalise = 237,
    Row = 238,
    BiDataGen = 239,
    Fibonacci = 240,
    Tribonacci = 241,
    Triangular = 242,
    TsdGen = 243,
};

// The column index 0 to 25 of a column operand code, -1 for any other code.
int ColumnIndex(int code);
bool IsOperand(int code);
bool IsRelation(int code);
// How many values a code takes from the evaluation stack; -1 for codes evaluation ignores.
int ArgumentCount(int code);
// Functions that build a table on the first row or draw random numbers.
bool IsWholeColumn(int code);

} // namespace KZStatCode

// The tables and running values that one function of a formula keeps through a pass.
struct KZStatEvaluate::ItemState
{
    bool valid = false; // the function's parameters held when its table was built
    std::unique_ptr<KZStatColumn> work1;
    std::unique_ptr<KZStatColumn> work2;
    std::vector<int> rows; // SORT: the row each sorted entry is at now
    int count = 0;
    double running[3] = {0, 0, 0};
};
