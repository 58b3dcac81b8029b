#pragma once

#include "graph/KZConstantRangeDlg.h"

// "Family": the range and step of the constant over which a family of curves is drawn.
class KZFamilyDlg : public KZConstantRangeDlg
{
    Q_OBJECT

public:
    // The most curves one family draws.
    static constexpr int kMaxMembers = 1000;

    explicit KZFamilyDlg(QWidget *parent = nullptr);
};
