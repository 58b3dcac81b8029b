#include "stats/graphs/CGOptKindPages.h"

#include "core/KZShellServices.h"
#include "stats/data/KZOptionStat2.h"
#include "stats/graphs/KZStatGraph.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

const QStringList kFrequencyKinds = {"Absolute Frequencies (Actual f)",
                                     "Percentage Frequencies (0 to 100)",
                                     "Relative Frequencies (0 to 1)"};

} // namespace

CGOptKindPage::CGOptKindPage(const QString &caption)
    : CGOptPage(caption), m_layout(new QVBoxLayout(this))
{
}

QCheckBox *CGOptKindPage::AddCheck(int id, const char *text, bool KZOptionStat2::*option,
                                   bool inverted)
{
    auto *box = new QCheckBox(QLatin1String(text));
    box->setObjectName(QString::number(id));
    m_layout->addWidget(box);
    m_checks.push_back({box, option, inverted});
    return box;
}

QButtonGroup *CGOptKindPage::AddRadios(int first, const char *title, const QStringList &texts,
                                       int32_t KZOptionStat2::*option)
{
    auto *frame = new QGroupBox(QLatin1String(title));
    auto *column = new QVBoxLayout(frame);
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < texts.size(); ++i) {
        auto *radio = new QRadioButton(texts[i]);
        radio->setObjectName(i == 0 ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(i));
        group->addButton(radio, i);
        column->addWidget(radio);
    }
    m_layout->addWidget(frame);
    m_radios.push_back({group, option});
    return group;
}

void CGOptKindPage::CopyIn(const KZOptionStat2 &options)
{
    for (const CheckBinding &check : m_checks)
        check.box->setChecked(options.*check.option != check.inverted);
    for (const RadioBinding &radio : m_radios) {
        // No radio shows for a stored index without one.
        radio.group->setExclusive(false);
        for (QAbstractButton *button : radio.group->buttons())
            button->setChecked(radio.group->id(button) == options.*radio.option);
        radio.group->setExclusive(true);
    }
}

void CGOptKindPage::CopyBack(KZOptionStat2 &options) const
{
    for (const CheckBinding &check : m_checks)
        options.*check.option = check.box->isChecked() != check.inverted;
    for (const RadioBinding &radio : m_radios)
        if (radio.group->checkedId() >= 0)
            options.*radio.option = radio.group->checkedId();
}

CGOptBarGraph::CGOptBarGraph() : CGOptKindPage(QStringLiteral("Bar Graphs"))
{
    AddCheck(21142, "Show Legend", &KZOptionStat2::BarLegend);
    QCheckBox *backToBack = AddCheck(21143, "Back to Back Graphs with Two Data Columns",
                                     &KZOptionStat2::BarBack2Back);
    backToBack->setEnabled(false);
    backToBack->hide();
    AddCheck(21061, "Show Gaps Between Bars/Columns", &KZOptionStat2::BarDeleteGap, true);
    Layout()->addStretch();
}

CGOptColumnGraph::CGOptColumnGraph() : CGOptKindPage(QStringLiteral("Column Graph"))
{
    AddCheck(21142, "Show Legend", &KZOptionStat2::ColumnLegend);
    // Bar and column graphs share their gap option.
    AddCheck(21061, "Show Gaps Between Bars/Columns", &KZOptionStat2::BarDeleteGap, true);
    Layout()->addStretch();
}

CGOptBoxPlot::CGOptBoxPlot() : CGOptKindPage(QStringLiteral("Box && Whisker Plot"))
{
    AddRadios(21134, "Orientation", {"Horizontal", "Vertical"}, &KZOptionStat2::BoxOrientate);
    AddRadios(21137, "Statistics", {"Median / Interquartile Range", "Mean / Standard Deviation"},
              &KZOptionStat2::BoxStatType);
    AddCheck(21310, "Show Outliers", &KZOptionStat2::BoxShowOutliers);
    Layout()->addStretch();
}

CGOptPie::CGOptPie() : CGOptKindPage(QStringLiteral("Pie (Circle) Graph"))
{
    AddRadios(21132, "In Sectors Show", {"Nothing", "Data", "Percentages"}, &KZOptionStat2::PieType);
    Layout()->addStretch();
}

CGOptHistogram::CGOptHistogram()
    : CGOptKindPage(QStringLiteral("Histogram")), m_groups(new QSlider(Qt::Horizontal))
{
    m_groups->setObjectName(QStringLiteral("21148"));
    Layout()->addWidget(new QLabel(QStringLiteral("Number of Groups for Automatic Grouping")));
    Layout()->addWidget(m_groups);
    AddRadios(21300, "Show", kFrequencyKinds + QStringList{"Frequency Density (h = f/w)"},
              &KZOptionStat2::HistogramShowFreq);
    Layout()->addStretch();
}

void CGOptHistogram::CopyIn(const KZOptionStat2 &options)
{
    CGOptKindPage::CopyIn(options);
    m_groupCount = options.HistogramNumberGroups;
}

void CGOptHistogram::InitPage()
{
    m_groups->setRange(1, 100);
    m_groups->setValue(m_groupCount);
    KZShellServices::Instance().EnableKeyboardWindow();
}

void CGOptHistogram::CopyBack(KZOptionStat2 &options) const
{
    CGOptKindPage::CopyBack(options);
    options.HistogramNumberGroups = WasShown() ? m_groups->value() : m_groupCount;
}

CGOptCFPlot::CGOptCFPlot() : CGOptKindPage(QStringLiteral("Cumulative Frequency Plot"))
{
    AddCheck(21142, "Show Legend", &KZOptionStat2::CumulativeLegend);
    QCheckBox *percentage = AddCheck(21145, "Show Frequencies as Percentages",
                                     &KZOptionStat2::CumulativePercentage);
    percentage->setEnabled(false);
    percentage->hide();
    AddRadios(21301, "Show", kFrequencyKinds, &KZOptionStat2::CumulativeShowFreq);
    Layout()->addStretch();
}

CGOptFreqPoly::CGOptFreqPoly() : CGOptKindPage(QStringLiteral("Frequency Polygon"))
{
    AddCheck(21142, "Show Legend", &KZOptionStat2::PolygonLegend);
    QCheckBox *percentage = AddCheck(21145, "Show Frequencies as Percentages",
                                     &KZOptionStat2::PolygonPercentage);
    percentage->setEnabled(false);
    percentage->hide();
    AddRadios(21299, "Show", kFrequencyKinds, &KZOptionStat2::PolygonShowFreq);
    AddCheck(21061, "Join Polygon to x Axis", &KZOptionStat2::PolygonShowEnds);
    Layout()->addStretch();
}

std::unique_ptr<CGOptKindPage> CreateKindPage(int graphType)
{
    switch (graphType) {
    case kzGraphBar:
        return std::make_unique<CGOptBarGraph>();
    case kzGraphBox:
        return std::make_unique<CGOptBoxPlot>();
    case kzGraphPie:
        return std::make_unique<CGOptPie>();
    case kzGraphHistogram:
        return std::make_unique<CGOptHistogram>();
    case kzGraphCumulative:
        return std::make_unique<CGOptCFPlot>();
    case kzGraphColumn:
        return std::make_unique<CGOptColumnGraph>();
    case kzGraphFrequencyPolygon:
        return std::make_unique<CGOptFreqPoly>();
    default:
        return nullptr;
    }
}
