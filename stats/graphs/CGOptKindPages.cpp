/*
 * Builds the option page for each graph type and moves values between its widgets and a
 * KZOptionStat2. Constructors create the widgets and record check boxes and radio groups as
 * bindings; the shared CopyIn and CopyBack walk those bindings, and pages with sliders, text or
 * colours extend both. CopyIn has to run before InitPage, because the histogram slider and the
 * enabled state of the stem page's marks are set from what it loaded. The stem page also needs
 * Validate before CopyBack, which writes the kept count and not the text of the field.
 */
#include "stats/graphs/CGOptKindPages.h"

#include "core/KZColourButton.h"
#include "core/KZNumberFormat.h"
#include "core/KZShellServices.h"
#include "core/KZValidation.h"
#include "stats/data/KZGeneratorFields.h"
#include "stats/data/KZOptionStat2.h"
#include "stats/graphs/CGOptPictoGram.h"
#include "stats/graphs/KZStatGraph.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A text's position is the value stored: 0 absolute, 1 percentage, 2 relative. Reordering the list
// would change the meaning of stored options; the histogram appends its own entry as 3.
const QStringList kFrequencyKinds = {"Absolute Frequencies (Actual f)",
                                     "Percentage Frequencies (0 to 100)",
                                     "Relative Frequencies (0 to 1)"};

} // namespace

// The layout is installed on the page, so widgets created without a parent become the page's
// children, and are deleted with it, once they are added.
CGOptKindPage::CGOptKindPage(const QString &caption)
    : CGOptPage(caption), m_layout(new QVBoxLayout(this))
{
}

// Binds a check box to a bool member; an inverted box shows the opposite of the option. The id
// becomes the object name, and ids repeat between pages (21061 is the gap box for bars but the
// legend box for dots), so a lookup by name has to start from the right page. The box is returned
// for pages that hide it or keep it.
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
    return AddRadios(first, title, texts, Field(option));
}

// Button i stands for option value i, so the binding's offset is 0 and the order of the texts
// fixes the stored values.
QButtonGroup *CGOptKindPage::AddRadios(int first, const char *title, const QStringList &texts,
                                       OptionAccess option)
{
    auto *frame = new QGroupBox(QLatin1String(title));
    auto *column = new QVBoxLayout(frame);
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < texts.size(); ++i) {
        auto *radio = new QRadioButton(texts[i]);
        // Only the first button has the bare id as its name; with first = 21134 the names are
        // 21134 and 21134-1.
        radio->setObjectName(i == 0 ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(i));
        group->addButton(radio, i);
        column->addWidget(radio);
    }
    m_layout->addWidget(frame);
    m_radios.push_back({group, std::move(option), 0});
    return group;
}

// Binds six marks to stored values 1 to 6, leaving 0 for no choice. The set number counts from 1.
void CGOptKindPage::AddPointTypes(int set, OptionAccess option)
{
    static const char *const kMarks[] = {"Plus", "Dot", "Circle", "Cross", "Square", "Diamond"};
    // Set 1 has ids 21144 to 21149; later sets follow each other in blocks of six from 21152, so
    // set 3 starts at 21152 + 6 = 21158.
    const int first = set == 1 ? 21144 : 21152 + 6 * (set - 2);
    auto *frame = new QGroupBox(QStringLiteral("Set %1").arg(set));
    auto *row = new QHBoxLayout(frame);
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        auto *radio = new QRadioButton(QLatin1String(kMarks[i]));
        radio->setObjectName(QString::number(first + i));
        group->addButton(radio, i);
        row->addWidget(radio);
    }
    m_layout->addWidget(frame);
    // The offset of 1 maps button 0 (Plus) to stored value 1 and button 5 (Diamond) to 6.
    m_radios.push_back({group, std::move(option), 1});
}

// To be called at most once per page, since m_regression holds a single list; it stays null on
// pages without one, which the other methods test. Entry positions are not stored:
// RegressionEntryOfKind and RegressionKindOfEntry translate them, so the order here has to agree
// with those two.
void CGOptKindPage::AddRegressionList()
{
    m_regression = new QComboBox;
    m_regression->setObjectName(QStringLiteral("21105"));
    m_regression->addItems({"Linear Regression", "Quadratic Regression", "Exponential Regression",
                            "Logarithmic Regression", "Power Regression", "Reciprocal Regression",
                            "Median Line"});
    m_layout->addWidget(m_regression);
}

void CGOptKindPage::InitPage()
{
    if (m_regression)
        KZShellServices::Instance().EnableKeyboardWindow();
}

void CGOptKindPage::CopyIn(const KZOptionStat2 &options)
{
    // Comparing with the inverted flag flips the value only for inverted boxes: BarDeleteGap true
    // gives true != true, so Show Gaps is unchecked.
    for (const CheckBinding &check : m_checks)
        check.box->setChecked(options.*check.option != check.inverted);
    for (const RadioBinding &radio : m_radios) {
        // No radio shows for a stored index without one.
        const int index = radio.option.get(options) - radio.offset;
        // An exclusive group does not let its checked button be unchecked, so a previous choice
        // would stay visible when no button matches. A stored point type 0 gives index -1, which
        // matches no id and clears all six.
        radio.group->setExclusive(false);
        for (QAbstractButton *button : radio.group->buttons())
            button->setChecked(radio.group->id(button) == index);
        // Exclusivity returns so that the user's clicks again leave one button chosen.
        radio.group->setExclusive(true);
    }
    if (m_regression)
        m_regression->setCurrentIndex(RegressionEntryOfKind(options.PaneRegType));
}

void CGOptKindPage::CopyBack(KZOptionStat2 &options) const
{
    // The same comparison undoes itself: an unchecked inverted box gives false != true and stores
    // true.
    for (const CheckBinding &check : m_checks)
        options.*check.option = check.box->isChecked() != check.inverted;
    for (const RadioBinding &radio : m_radios) {
        // checkedId is -1 when nothing is chosen. A group without an offset then leaves the option
        // as it was, so a stored value that no button represents survives.
        if (radio.group->checkedId() >= 0)
            radio.option.set(options, radio.group->checkedId() + radio.offset);
        else if (radio.offset > 0)
            radio.option.set(options, 0); // no point type chosen
    }
    // With no current entry the stored regression kind is kept.
    if (m_regression && m_regression->currentIndex() >= 0)
        options.PaneRegType = RegressionKindOfEntry(m_regression->currentIndex());
}

CGOptBarGraph::CGOptBarGraph() : CGOptKindPage(QStringLiteral("Bar Graphs"))
{
    AddCheck(21142, "Show Legend", &KZOptionStat2::BarLegend);
    QCheckBox *backToBack = AddCheck(21143, "Back to Back Graphs with Two Data Columns",
                                     &KZOptionStat2::BarBack2Back);
    // Hidden and disabled but still bound, so the stored option passes through CopyIn and CopyBack
    // unchanged.
    backToBack->setEnabled(false);
    backToBack->hide();
    // Inverted, because the option records that gaps are deleted while the box offers to show
    // them.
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
    // Stored as 0 for horizontal and 1 for vertical; the statistics choice below likewise stores 0
    // for the median form and 1 for the mean form.
    AddRadios(21134, "Orientation", {"Horizontal", "Vertical"}, &KZOptionStat2::BoxOrientate);
    AddRadios(21137, "Statistics", {"Median / Interquartile Range", "Mean / Standard Deviation"},
              &KZOptionStat2::BoxStatType);
    AddCheck(21310, "Show Outliers", &KZOptionStat2::BoxShowOutliers);
    Layout()->addStretch();
}

CGOptPie::CGOptPie() : CGOptKindPage(QStringLiteral("Pie (Circle) Graph"))
{
    // Stored as 0, 1 or 2 in the order of the texts.
    AddRadios(21132, "In Sectors Show", {"Nothing", "Data", "Percentages"}, &KZOptionStat2::PieType);
    Layout()->addStretch();
}

CGOptHistogram::CGOptHistogram()
    : CGOptKindPage(QStringLiteral("Histogram")), m_groups(new QSlider(Qt::Horizontal))
{
    m_groups->setObjectName(QStringLiteral("21148"));
    Layout()->addWidget(new QLabel(QStringLiteral("Number of Groups for Automatic Grouping")));
    Layout()->addWidget(m_groups);
    // The density entry follows the three shared kinds and is stored as 3.
    AddRadios(21300, "Show", kFrequencyKinds + QStringList{"Frequency Density (h = f/w)"},
              &KZOptionStat2::HistogramShowFreq);
    Layout()->addStretch();
}

void CGOptHistogram::CopyIn(const KZOptionStat2 &options)
{
    CGOptKindPage::CopyIn(options);
    // Kept in a member and not put in the slider yet, because the slider gets its range only in
    // InitPage.
    m_groupCount = options.HistogramNumberGroups;
}

void CGOptHistogram::InitPage()
{
    // The range goes in before the value because a slider clamps to its current range, and the
    // default one ends at 99: a count of 100 would otherwise become 99.
    m_groups->setRange(1, 100);
    m_groups->setValue(m_groupCount);
    KZShellServices::Instance().EnableKeyboardWindow();
}

void CGOptHistogram::CopyBack(KZOptionStat2 &options) const
{
    CGOptKindPage::CopyBack(options);
    // Until the page has been shown the slider does not hold the option, so the kept count goes
    // back instead. A stored 250 stays 250 if the page is never opened, but comes back as 100 once
    // the slider has clamped it.
    options.HistogramNumberGroups = WasShown() ? m_groups->value() : m_groupCount;
}

CGOptCFPlot::CGOptCFPlot() : CGOptKindPage(QStringLiteral("Cumulative Frequency Plot"))
{
    AddCheck(21142, "Show Legend", &KZOptionStat2::CumulativeLegend);
    QCheckBox *percentage = AddCheck(21145, "Show Frequencies as Percentages",
                                     &KZOptionStat2::CumulativePercentage);
    // Out of the user's reach but still bound, so the stored percentage flag is carried through;
    // the radios below offer the choice of frequency kind.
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
    // Handled as on the cumulative page: the flag is carried through unseen.
    percentage->setEnabled(false);
    percentage->hide();
    AddRadios(21299, "Show", kFrequencyKinds, &KZOptionStat2::PolygonShowFreq);
    AddCheck(21061, "Join Polygon to x Axis", &KZOptionStat2::PolygonShowEnds);
    Layout()->addStretch();
}

CGOPTBox::CGOPTBox() : CGOptKindPage(QStringLiteral("Dot Plot"))
{
    AddCheck(21061, "Show Legend", &KZOptionStat2::DotLegend);
    // Sets count from 1 for the captions and ids, while the entries of the option array count from
    // 0.
    for (int set = 1; set <= kzStatSeriesSlots; ++set)
        AddPointTypes(set, Entry(&KZOptionStat2::DotPointTypes, set - 1));
    Layout()->addStretch();
}

CGOptScatterGraph::CGOptScatterGraph() : CGOptKindPage(QStringLiteral("Scatter Graph"))
{
    // The list edits PaneRegType, the same option that the residuals and line pages edit, so the
    // graph kinds do not keep separate regression choices.
    AddRegressionList();
    AddCheck(21061, "Show Line", &KZOptionStat2::ScatterLineOfReg);
    AddCheck(21063, "Show Residuals", &KZOptionStat2::ScatterResiduals);
    // Five sets are offered here, whereas the dot and line pages run to kzStatSeriesSlots.
    for (int set = 1; set <= 5; ++set)
        AddPointTypes(set, Entry(&KZOptionStat2::ScatterPointTypes, set - 1));
    Layout()->addStretch();
}

CGOptGraphResidual::CGOptGraphResidual() : CGOptKindPage(QStringLiteral("Residuals Graph"))
{
    AddRegressionList();
    AddCheck(21061, "Fill Gaps in Data", &KZOptionStat2::ResidualsFillGaps);
    AddCheck(21063, "Join Points", &KZOptionStat2::ResidualsJoinPoints);
    for (int set = 1; set <= 5; ++set)
        AddPointTypes(set, Entry(&KZOptionStat2::ResidualsPointTypes, set - 1));
    Layout()->addStretch();
}

CGOptLineGraph::CGOptLineGraph()
    : CGOptKindPage(QStringLiteral("Line Graph")), m_cycleLength(new QComboBox)
{
    AddCheck(21061, "Show Legend", &KZOptionStat2::LineLegend);
    AddCheck(21248, "Show Data Points", &KZOptionStat2::LineDataPoints);
    AddCheck(21247, "Fill Gaps in Data", &KZOptionStat2::LineFillGaps);
    AddCheck(21246, "Use Labels for x Axis", &KZOptionStat2::LineUseLabels);
    m_cycleLength->setObjectName(QStringLiteral("21249"));
    // The entries 2 to 12 are suggestions; being editable, the box also takes other typed lengths,
    // which is why CopyBack parses its text and ignores the current index.
    m_cycleLength->setEditable(true);
    for (int length = 2; length <= 12; ++length)
        m_cycleLength->addItem(QString::number(length));
    auto *cycleRow = new QHBoxLayout;
    cycleRow->addWidget(new QLabel(QStringLiteral("Cycle Length")));
    cycleRow->addWidget(m_cycleLength);
    cycleRow->addStretch();
    Layout()->addLayout(cycleRow);
    AddRegressionList();
    for (int series = 1; series <= kzStatSeriesSlots; ++series) {
        AddPointTypes(series, Entry(&KZOptionStat2::LinePointTypes, series - 1));
        // Each series takes four ids, so series 1 starts at 21206 and series 2 at 21210. The
        // stored values run from 0 for None to 3 for Regression.
        AddRadios(21206 + 4 * (series - 1), "Smoothing",
                  {"None", "Moving Point Ave", "Seasonalised", "Regression"},
                  Entry(&KZOptionStat2::LineSM, series - 1));
    }
    Layout()->addStretch();
}

void CGOptLineGraph::CopyIn(const KZOptionStat2 &options)
{
    CGOptKindPage::CopyIn(options);
    KZNumberFormat format;
    // Setting the edit text, not an index, lets a stored length outside the listed 2 to 12 be
    // shown.
    m_cycleLength->setEditText(FormatNumber(format, options.LineCycleLen, 6));
}

void CGOptLineGraph::CopyBack(KZOptionStat2 &options) const
{
    CGOptKindPage::CopyBack(options);
    // The fraction is cut off toward zero, so 7.9 gives 7.
    const double length = std::trunc(ParseNumber(KZNumberFormat(), m_cycleLength->currentText()));
    // The clamp comes before the cast because converting a double beyond the int32_t range is
    // undefined; a parsed 3000000000 is stored as 2147483647.
    options.LineCycleLen = int32_t(std::clamp(length, double(std::numeric_limits<int32_t>::min()),
                                              double(std::numeric_limits<int32_t>::max())));
}

CGOptStemLeaf::CGOptStemLeaf()
    : CGOptKindPage(QStringLiteral("Stem & Leaf")), m_high(new QLineEdit), m_low(new QLineEdit),
      m_stems(new QLineEdit)
{
    AddCheck(21312, "Sort Data on Branches", &KZOptionStat2::StemSortData);
    AddCheck(21313, "Round Data", &KZOptionStat2::StemRoundLeaf);
    // Kept in a member because its state decides whether the two mark fields are enabled.
    m_allowSplit = AddCheck(21314, "Allow Split Stems", &KZOptionStat2::StemAllowSplit);
    AddCheck(21061, "Reverse Stem Order", &KZOptionStat2::StemReverse);
    m_high->setObjectName(QStringLiteral("21315"));
    m_low->setObjectName(QStringLiteral("21311"));
    m_stems->setObjectName(QStringLiteral("21091"));
    auto *fields = new QFormLayout;
    m_highLabel = new QLabel(QStringLiteral("High Mark"));
    m_highLabel->setObjectName(QStringLiteral("21316"));
    m_lowLabel = new QLabel(QStringLiteral("Low Mark"));
    m_lowLabel->setObjectName(QStringLiteral("21317"));
    fields->addRow(m_highLabel, m_high);
    fields->addRow(m_lowLabel, m_low);
    fields->addRow(QStringLiteral("Max Number of Stems"), m_stems);
    Layout()->addLayout(fields);
    Layout()->addStretch();
    // The clicked signal comes from user clicks and not from setChecked, so CopyIn does not
    // trigger the slot; InitPage calls it to match the loaded state.
    connect(m_allowSplit, &QCheckBox::clicked, this, &CGOptStemLeaf::OnAllowSplit);
}

void CGOptStemLeaf::CopyIn(const KZOptionStat2 &options)
{
    CGOptKindPage::CopyIn(options);
    m_high->setText(options.StemHigh);
    m_low->setText(options.StemLow);
    m_stemCount = options.StemNumStems;
    m_stems->setText(QString::number(m_stemCount));
}

void CGOptStemLeaf::InitPage()
{
    OnAllowSplit();
    KZShellServices::Instance().EnableKeyboardWindow();
}

void CGOptStemLeaf::OnAllowSplit()
{
    // The labels are greyed together with their fields; disabling keeps the text, so the marks are
    // still there when the box is checked again.
    for (QWidget *control : {static_cast<QWidget *>(m_high), static_cast<QWidget *>(m_low),
                             m_highLabel, m_lowLabel})
        control->setEnabled(m_allowSplit->isChecked());
}

// Takes the stem count from its field into m_stemCount, with 1 to 35 as the limits. CopyBack
// relies on this, since it does not read the field itself.
bool CGOptStemLeaf::Validate()
{
    return ExchangeInt(m_stems, m_stemCount, 1, 35);
}

void CGOptStemLeaf::CopyBack(KZOptionStat2 &options) const
{
    CGOptKindPage::CopyBack(options);
    // The marks travel as plain text in both directions, without parsing, and are written back
    // even while their fields are disabled.
    options.StemHigh = m_high->text();
    options.StemLow = m_low->text();
    options.StemNumStems = m_stemCount;
}

CGOptTriangular::CGOptTriangular()
    : CGOptKindPage(QStringLiteral("Triangular Graph")), m_colour(new KZColourButton)
{
    // GridStyle lies in the nested TriangularTitles, which a pointer to a member of KZOptionStat2
    // cannot reach, so a getter and setter pair is bound instead. The values are 0 None, 1 Dotted
    // and 2 Solid.
    AddRadios(21264, "Line Type", {"None", "Dotted", "Solid"},
              {[](const KZOptionStat2 &o) { return o.TriangularTitles.GridStyle; },
               [](KZOptionStat2 &o, int32_t v) { o.TriangularTitles.GridStyle = v; }});
    m_colour->setObjectName(QStringLiteral("21266"));
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QStringLiteral("Color")));
    colourRow->addWidget(m_colour);
    colourRow->addStretch();
    Layout()->addLayout(colourRow);
    auto *titles = new QGroupBox(QStringLiteral("Axes Descriptions"));
    auto *form = new QFormLayout(titles);
    const int ids[] = {21091, 21095, 21098};
    // The ids array has three entries, so m_titles must not grow without it; the row labels count
    // up from A.
    for (size_t i = 0; i < m_titles.size(); ++i) {
        m_titles[i] = new QLineEdit;
        m_titles[i]->setObjectName(QString::number(ids[i]));
        form->addRow(QString(QChar(u'A' + int(i))), m_titles[i]);
    }
    Layout()->addWidget(titles);
    Layout()->addStretch();
}

void CGOptTriangular::CopyIn(const KZOptionStat2 &options)
{
    CGOptKindPage::CopyIn(options);
    const KZTriangularAxesTitles &t = options.TriangularTitles;
    m_colour->SetColour(t.GridColour);
    m_titles[0]->setText(t.TitleA);
    m_titles[1]->setText(t.TitleB);
    m_titles[2]->setText(t.TitleC);
}

void CGOptTriangular::CopyBack(KZOptionStat2 &options) const
{
    // The line style is written by this call through its bound setter; only the colour and the
    // three titles remain to be copied here.
    CGOptKindPage::CopyBack(options);
    KZTriangularAxesTitles &t = options.TriangularTitles;
    t.GridColour = m_colour->Colour();
    t.TitleA = m_titles[0]->text();
    t.TitleB = m_titles[1]->text();
    t.TitleC = m_titles[2]->text();
}

// The caller owns the new page and has to expect null, which a graph type without a page of its
// own gives.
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
    case kzGraphDot:
        return std::make_unique<CGOPTBox>();
    case kzGraphScatter:
        return std::make_unique<CGOptScatterGraph>();
    case kzGraphResiduals:
        return std::make_unique<CGOptGraphResidual>();
    case kzGraphLine:
        return std::make_unique<CGOptLineGraph>();
    case kzGraphStemLeaf:
        return std::make_unique<CGOptStemLeaf>();
    case kzGraphPictogram:
        return std::make_unique<CGOptPictoGram>();
    case kzGraphTriangular:
        return std::make_unique<CGOptTriangular>();
    default:
        return nullptr;
    }
}
