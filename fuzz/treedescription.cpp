// Reads any text as a probability tree's description, as the tree diagram and its dialog's
// picture do, and lays its branches out in a box. A crash, a hang, a leak, or a layout whose
// branches do not account for the tree's lines is a failure.
#include "figures/annotation/KZTreeDescription.h"

#include <QString>

#include <cstdlib>

namespace {

constexpr qsizetype kMaxText = 4096;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size)).left(kMaxText);
    const KZTreeDescription tree = KZTreeDescription::Parse(text);
    if (tree.Depth() < 1 || tree.Depth() > KZTreeDescription::kMaxLevels + 1 ||
        tree.LineCount() < 0 || tree.LineCount() > KZTreeDescription::kMaxLines + 1)
        std::abort();
    int64_t branches = 0;
    tree.ForEachBranch(1000.0, 1000.0, 0.3, [&](const KZTreeDescription::Branch &branch) {
        if (branch.branches < 1 || branch.branches > KZTreeDescription::kMaxBranches ||
            !(branch.end.y >= 0.0 && branch.end.y <= 1000.0))
            std::abort();
        ++branches;
    });
    if (!tree.IsTooLarge() && 2 * branches != tree.LineCount())
        std::abort();
    return 0;
}
