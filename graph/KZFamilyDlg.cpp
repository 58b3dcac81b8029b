/*
 * Sets up the constant-range dialog for curve families, limited to kMaxMembers.
 */
#include "graph/KZFamilyDlg.h"

KZFamilyDlg::KZFamilyDlg(QWidget *parent)
    : KZConstantRangeDlg(QStringLiteral("KZFamilyDlg"), QStringLiteral("Family"), kMaxMembers,
                         parent)
{
}
