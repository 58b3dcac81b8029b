/*
 * Checks how a figure's "$name" variables and the unit tokens are expanded into text, and how that
 * text reaches a tip window. Small figure kinds publish names by index and values by name, and
 * pass names they don't know to the KZFigure base, which answers the units. The fixture rebuilds
 * both process-wide preference stores before each test: one holds the length unit, the other the
 * tip templates. ShowTip joins the parts: it finds the figure's template, expands it and hands the
 * lines to the window.
 */
#include "model/KZFigure.h"

#include "core/KZPreferenceStore.h"
#include "model/KZParameter.h"
#include "model/KZTipInfo.h"
#include "model/KZWindowTip.h"
#include "tests/common/TestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Figure");

// A kind that publishes a centre, a radius, an area, and one value that depends on the
// position along the figure. "$r" shares the start of "$radius" but is listed after it.
class MeasuredFigure : public KZFigure
{
public:
    // The type text matches the key under which SetUp registers this kind's template.
    MeasuredFigure() { SetTypeText(QStringLiteral("Measured")); }

    int GetVariableCount(const KZParameter &) const override { return int(kNames.size()); }
    QString GetVariableName(int index, const KZParameter &) const override
    {
        // An index outside the list gives an empty name, so asking for the value at index 9 yields
        // an empty string rather than reading past the array.
        return index >= 0 && index < int(kNames.size()) ? QString::fromLatin1(kNames[index])
                                                        : QString();
    }
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override
    {
        if (name == QLatin1String("$centre"))
            return QStringLiteral("(1, 2)");
        if (name == QLatin1String("$radius"))
            return QStringLiteral("2.5");
        if (name == QLatin1String("$r"))
            return QStringLiteral("R");
        if (name == QLatin1String("$area"))
            return QStringLiteral("19.63");
        if (name == QLatin1String("$at"))
            return QString::number(parameter.t);
        // "$u", "$su" and "$cu" are not in this kind's list and get their values only through this
        // call.
        return KZFigure::GetVariableValue(name, parameter);
    }

private:
    // The order matters to the test: if "$r" were replaced first, "$radius" would turn into
    // "Radius" instead of "2.5".
    static constexpr std::array<const char *, 5> kNames = {"$centre", "$radius", "$r", "$area",
                                                           "$at"};
};

// A kind whose count runs past the names it gives.
class CountPastNamesFigure : public KZFigure
{
public:
    // Indexes 1 and 2 are counted but have empty names, so expansion has to pass over them and
    // still turn "x=$x" into "x=7".
    int GetVariableCount(const KZParameter &) const override { return 3; }
    QString GetVariableName(int index, const KZParameter &) const override
    {
        return index == 0 ? QStringLiteral("$x") : QString();
    }
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override
    {
        return name == QLatin1String("$x") ? QStringLiteral("7")
                                           : KZFigure::GetVariableValue(name, parameter);
    }
};

class KZFigureVariablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &main = KZPreferenceStore::Main();
        main.DefineInt(QStringLiteral("Measurement"), QStringLiteral("Length"), 1, 0, 5);
        main.CloseRegistration();
        main.LoadPreferences();

        KZPreferenceStore::ResetInternationalForTesting();
        KZPreferenceStore &templates = KZPreferenceStore::International();
        templates.DefineString(kSection, QStringLiteral("Generic"), QString());
        templates.DefineString(kSection, QStringLiteral("Measured"),
                               QStringLiteral("Centre $centre\nRadius = $radius$u\n"
                                              "#Area = $area$su at $at"));
        templates.CloseRegistration();
        templates.LoadPreferences();

        m_tip.Create(&m_view);
    }
    // The stores are shared by the whole process, so a unit or template left here would carry over
    // into later tests.
    void TearDown() override
    {
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore::ResetInternationalForTesting();
    }

    static void SetUnit(int unit)
    {
        KZPreferenceStore::Main().SetInt(QStringLiteral("Measurement"), QStringLiteral("Length"),
                                         unit);
    }

    // Members are built in this order and destroyed in reverse: the config home outlasts both
    // widgets, and the tip goes before the view it was created on.
    kztest::ScopedConfigHome m_home;
    QWidget m_view;
    KZWindowTip m_tip;
};

TEST_F(KZFigureVariablesTest, ExpandsVariablesThenUnitTokensInEachLengthUnit)
{
    const std::pair<int, QString> units[] = {{1, "mm"}, {2, "cm"}, {3, "pt"}, {4, "\""}};
    MeasuredFigure figure;
    for (const auto &[unit, suffix] : units) {
        SetUnit(unit);
        // With unit 2 this becomes "R: 2.5cm, 19.63cm²", then "cm³". "$other" and the lone "$"
        // name nothing known and must stay as they are.
        QString text = QStringLiteral("$r: $radius$u, $area$su, $cu, $other, $");
        figure.ExpandVariables(text, KZParameter());
        const QString expected = QStringLiteral("R: 2.5") + suffix + QStringLiteral(", 19.63") +
                                 suffix + QChar(0xB2) + QStringLiteral(", ") + suffix +
                                 QChar(0xB3) + QStringLiteral(", $other, $");
        EXPECT_EQ(text.toStdString(), expected.toStdString()) << unit;
    }
}

TEST_F(KZFigureVariablesTest, ValuesByIndexAndByNameFollowTheParameter)
{
    MeasuredFigure figure;
    const KZParameter along(0.25, 0, 0);
    EXPECT_EQ(figure.GetVariableValueAt(1, along), QStringLiteral("2.5"));
    // Index 4 is "$at", the one value read from the parameter, so it returns the 0.25 given above.
    EXPECT_EQ(figure.GetVariableValueAt(4, along), QStringLiteral("0.25"));
    EXPECT_EQ(figure.GetVariableValueAt(9, along), QString());
    // Every kind answers the unit tokens it does not know itself.
    SetUnit(2);
    EXPECT_EQ(figure.GetVariableValue(QStringLiteral("$su"), along),
              QStringLiteral("cm") + QChar(0xB2));
    QString text = QStringLiteral("t = $at");
    figure.ExpandVariables(text, along);
    EXPECT_EQ(text, QStringLiteral("t = 0.25"));

    // The base knows only the units; an empty name replaces nothing.
    KZFigure plain;
    EXPECT_EQ(plain.GetVariableCount(along), 0);
    EXPECT_EQ(plain.GetVariableName(0, along), QString());
    QString kept = QStringLiteral("no variables here");
    plain.ExpandVariables(kept, along);
    EXPECT_EQ(kept, QStringLiteral("no variables here"));
    QString past = QStringLiteral("x=$x");
    CountPastNamesFigure().ExpandVariables(past, along);
    EXPECT_EQ(past, QStringLiteral("x=7"));
}

TEST_F(KZFigureVariablesTest, ShowTipHandsTheExpandedTemplateToTheWindow)
{
    SetUnit(2);
    MeasuredFigure figure;
    figure.SetTipTag(31);
    EXPECT_TRUE(figure.ShowTip(&m_tip, KZPoint(1000.75, -200.5), 350));

    const KZTipInfo tip = m_tip.GetTipInfo();
    ASSERT_EQ(tip.GetLineCount(), 3);
    EXPECT_EQ(tip.GetLine(0), QStringLiteral("Centre (1, 2)"));
    EXPECT_EQ(tip.GetLineStyle(0), kzTipPlainLine);
    EXPECT_EQ(tip.GetLine(1), QStringLiteral("Radius = 2.5cm"));
    // Tips are expanded at the start of the figure.
    EXPECT_EQ(tip.GetLine(2),
              QStringLiteral("Area = 19.63cm") + QChar(0xB2) + QStringLiteral(" at 0"));
    // The leading "#" selects the math style and is dropped from the line's text, while the stored
    // template keeps it.
    EXPECT_EQ(tip.GetLineStyle(2), kzTipMathLine);
    EXPECT_EQ(tip.GetTemplate(),
              QStringLiteral("Centre $centre\nRadius = $radius$u\n#Area = $area$su at $at"));
    // The rect is the point plus and minus 350, cut toward zero after the sum: -200.5 + 350 =
    // 149.5 gives 149, where cutting the point first would give 150. Likewise -550.5 gives -550,
    // not -551.
    EXPECT_EQ(tip.GetRect(), (KZRect{650, -550, 1350, 149}));
    EXPECT_EQ(tip.GetTag(), 31);
}

TEST_F(KZFigureVariablesTest, PlainFigureShowsNoTip)
{
    KZFigure plain;
    EXPECT_EQ(plain.GetStatusText(), QStringLiteral("GENERIC Figure report"));
    EXPECT_FALSE(plain.ShowTip(&m_tip, KZPoint(100, 100), 350));
    EXPECT_EQ(m_tip.GetTipInfo().GetLineCount(), 0);
    // A refused tip leaves this small rect, not the {-250, -250, 450, 450} that the point and 350
    // would give.
    EXPECT_EQ(m_tip.GetTipInfo().GetRect(), (KZRect{0, 0, 1, 1}));

    // A kind whose template was never registered shows none either.
    MeasuredFigure unknown;
    // The category text takes part in the template lookup: the type text is still "Measured", but
    // SetUp defined that key only under "Figure".
    unknown.SetCategoryText(QStringLiteral("Elsewhere"));
    EXPECT_FALSE(unknown.ShowTip(&m_tip, KZPoint(100, 100), 350));
    EXPECT_FALSE(unknown.ShowTip(nullptr, KZPoint(100, 100), 350));
    MeasuredFigure measured;
    // The result tells whether the figure has a tip to show, not whether a window received it, so
    // a null window still gives true here.
    EXPECT_TRUE(measured.ShowTip(nullptr, KZPoint(100, 100), 350));
}

} // namespace
