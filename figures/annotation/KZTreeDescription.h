#pragma once

#include "core/KZPoint.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// A probability tree as its description gives it: the numbers of branches from every node of
// each level ("2,3,3": two from the root, three from each of those, three again), and where
// its branches lie in a box. Both the tree diagram and its dialog's picture use it.
class KZTreeDescription
{
public:
    static constexpr int kMaxLevels = 29;
    // Counts above this are lowered to it.
    static constexpr int kMaxBranches = 50;
    // The most lines (branches and their continuations) a tree may have.
    static constexpr int64_t kMaxLines = 20000;

    // Each leading run of digits is the next level's count and the characters between runs
    // are ignored; numbers past the 29th are ignored. Without any digit the tree is a single
    // branch.
    static KZTreeDescription Parse(const QString &text);

    int BranchCount(int level) const { return m_branches[size_t(level)]; }
    // Levels counting the root: 1 (the first count is 0, no lines) to 30.
    int Depth() const { return m_depth; }
    // Nodes at a level below Depth(), at most kMaxLines + 1 (more count as that).
    int64_t NodeCount(int level) const { return m_nodes[size_t(level)]; }
    // Twice the nodes below the root, at most kMaxLines + 1.
    int64_t LineCount() const { return m_lines; }
    bool IsTooLarge() const { return m_lines > kMaxLines; }

    // One branch from a node: where it leaves the node, where it ends (the end of its column
    // less the spacing), where its continuation reaches the next column, and the branch count
    // and node count of its level.
    struct Branch
    {
        KZPoint start;
        KZPoint end;
        KZPoint next;
        int branches;
        int64_t nodes;
    };
    // The branches in a box of width by height from (0, 0), the root's level at x = 0 and
    // band 0 of each level at y = 0: the deepest level first, in each its nodes in order, in
    // each node its branches in order. spacing is the fraction of each column left to the
    // continuations. Columns are whole units wide, the last reaching the width. Nothing for
    // a tree that is too large.
    void ForEachBranch(double width, double height, double spacing,
                       const std::function<void(const Branch &)> &visit) const;

private:
    std::array<int, kMaxLevels> m_branches{};
    std::array<int64_t, kMaxLevels + 1> m_nodes{};
    int m_depth = 1;
    int64_t m_lines = 0;
};
