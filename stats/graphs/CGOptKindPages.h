#pragma once

#include "stats/graphs/CGOptPages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KZOptionStat2;
class QButtonGroup;
class QCheckBox;
class KZColourButton;
class QComboBox;
class QLineEdit;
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

    // How a radio group reaches its option.
    struct OptionAccess
    {
        std::function<int32_t(const KZOptionStat2 &)> get;
        std::function<void(KZOptionStat2 &, int32_t)> set;
    };
    static OptionAccess Field(int32_t KZOptionStat2::*option)
    {
        return {[=](const KZOptionStat2 &o) { return o.*option; },
                [=](KZOptionStat2 &o, int32_t v) { o.*option = v; }};
    }
    template <size_t N>
    static OptionAccess Entry(std::array<int32_t, N> KZOptionStat2::*array, int index)
    {
        return {[=](const KZOptionStat2 &o) { return (o.*array)[size_t(index)]; },
                [=](KZOptionStat2 &o, int32_t v) { (o.*array)[size_t(index)] = v; }};
    }

    // A check box; inverted: checked while the option is false.
    QCheckBox *AddCheck(int id, const char *text, bool KZOptionStat2::*option, bool inverted = false);
    // A radio group whose index is the option; radios named first, first-1, ...
    QButtonGroup *AddRadios(int first, const char *title, const QStringList &texts,
                            int32_t KZOptionStat2::*option);
    QButtonGroup *AddRadios(int first, const char *title, const QStringList &texts,
                            OptionAccess option);

    // Six point-type radios for data set `set` (1-10); the option holds the row + 1, 0 for none.
    void AddPointTypes(int set, OptionAccess option);
    // The regression list; it edits the results pane's regression kind.
    void AddRegressionList();
    void InitPage() override;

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
        OptionAccess option;
        int offset; // stored value of the first radio
    };

    QVBoxLayout *m_layout;
    std::vector<CheckBinding> m_checks;
    std::vector<RadioBinding> m_radios;
    QComboBox *m_regression = nullptr;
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

// Dot plot.
class CGOPTBox : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOPTBox();
};

class CGOptScatterGraph : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOptScatterGraph();
};

class CGOptGraphResidual : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOptGraphResidual();
};

class CGOptLineGraph : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOptLineGraph();
    void CopyIn(const KZOptionStat2 &options) override;
    void CopyBack(KZOptionStat2 &options) const override;

private:
    QComboBox *m_cycleLength;
};

class CGOptStemLeaf : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOptStemLeaf();
    void CopyIn(const KZOptionStat2 &options) override;
    void CopyBack(KZOptionStat2 &options) const override;
    bool Validate() override;
    // The split marks can be edited only while split stems are allowed.
    void OnAllowSplit();

protected:
    void InitPage() override;

private:
    QCheckBox *m_allowSplit;
    QLineEdit *m_high;
    QLineEdit *m_low;
    QLineEdit *m_stems;
    QWidget *m_highLabel;
    QWidget *m_lowLabel;
    int m_stemCount = 0;
};

class CGOptTriangular : public CGOptKindPage
{
    Q_OBJECT
public:
    CGOptTriangular();
    void CopyIn(const KZOptionStat2 &options) override;
    void CopyBack(KZOptionStat2 &options) const override;

private:
    KZColourButton *m_colour;
    std::array<QLineEdit *, 3> m_titles;
};

// The page of the graph type, or null for a type without one.
std::unique_ptr<CGOptKindPage> CreateKindPage(int graphType);
