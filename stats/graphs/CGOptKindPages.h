#pragma once

#include "stats/graphs/CGOptPages.h"

#include <cstdint>
#include <memory>
#include <vector>

class KZOptionStat2;
class QButtonGroup;
class QCheckBox;
class QSlider;
class QVBoxLayout;

// The page of one graph kind's own options, in front of the common pages. Its controls are
// bound to option fields: copying in shows the fields, copying back stores the controls.
class CGOptKindPage : public CGOptPage
{
    Q_OBJECT

public:
    virtual void CopyIn(const KZOptionStat2 &options);
    virtual void CopyBack(KZOptionStat2 &options) const;

protected:
    explicit CGOptKindPage(const QString &caption);

    // A check box; inverted: checked while the option is false.
    QCheckBox *AddCheck(int id, const char *text, bool KZOptionStat2::*option, bool inverted = false);
    // A radio group whose index is the option; radios named first, first-1, ...
    QButtonGroup *AddRadios(int first, const char *title, const QStringList &texts,
                            int32_t KZOptionStat2::*option);

    QVBoxLayout *Layout() const { return m_layout; }

private:
    struct CheckBinding
    {
        QCheckBox *box;
        bool KZOptionStat2::*option;
        bool inverted;
    };
    struct RadioBinding
    {
        QButtonGroup *group;
        int32_t KZOptionStat2::*option;
    };

    QVBoxLayout *m_layout;
    std::vector<CheckBinding> m_checks;
    std::vector<RadioBinding> m_radios;
};

class CGOptBarGraph : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOptBarGraph();
};

class CGOptColumnGraph : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOptColumnGraph();
};

class CGOptBoxPlot : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOptBoxPlot();
};

class CGOptPie : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOptPie();
};

class CGOptHistogram : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOptHistogram();
    void CopyIn(const KZOptionStat2 &options) override;
    void CopyBack(KZOptionStat2 &options) const override;

protected:
    void InitPage() override;

private:
    QSlider *m_groups;
    int m_groupCount = 0;
};

class CGOptCFPlot : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOptCFPlot();
};

class CGOptFreqPoly : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOptFreqPoly();
};

// The page of the graph type, or null for a type without one.
std::unique_ptr<CGOptKindPage> CreateKindPage(int graphType);
