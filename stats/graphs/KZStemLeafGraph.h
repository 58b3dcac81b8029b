#pragma once

#include "stats/graphs/KZStatGraphBase.h"

#include <QString>

#include <array>

// The values of one column as a stem-and-leaf display, or of two columns back to back (the
// first column's leaves left of the stems, the second's right). The stem width comes from the
// data range and the wanted number of stems; stems may be split into a low and a high half.
// Reads the series slots 1 and 2 as they stand: drawings rely on it.
class KZStemLeafGraph : public KZStatGraphBase
{
public:
    static constexpr int kMaxStems = 40;
    // The wanted number of stems is held to this range.
    static constexpr int kMinWantedStems = 1;
    static constexpr int kMaxWantedStems = 35;

    KZStemLeafGraph() = default;
    void Draw(KZDC &dc, const KZRect &rect) override;

    // The digits of x above 10^k, written with the decimal point given: 234.5 with k = -1 is
    // "234.", with k = 0 "23".
    static QString StemText(double x, int k, QChar point);

    // The stem width chosen for a range: the width, the leaf digits' exponents and whether the
    // stems are split halves.
    struct Width
    {
        double w = 1;
        int leafMode = 1;
        int e = 0;
        int e2 = 0;
        bool split = false;
    };
    static Width ChooseWidth(double low, double high, int wantedStems, bool allowSplit);

    // After a Draw: the stems built, for tests.
    int StemCount() const { return m_count; }
    const QString &StemLabel(int i) const { return m_texts[size_t(i)]; }
    double StemValue(int i) const { return m_values[size_t(i)]; }

private:
    enum Side { Left, Right };
    struct Leaf
    {
        int stem;
        Side side;
        QString text;
    };

    void BuildStems(double low, double high, QChar point);
    int FindStem(double v) const;
    // The leaves of a column in drawing order, appended.
    void CollectLeaves(const KZStatColumn &column, Side side, std::vector<Leaf> &leaves) const;
    int Row(int stem) const;

    int m_count = 0;
    std::array<double, kMaxStems> m_values{};
    std::array<QString, kMaxStems> m_texts;
    std::array<QString, kMaxStems> m_marks;
    std::array<int, kMaxStems> m_right{};
    std::array<int, kMaxStems> m_left{};
    Width m_width;
};
