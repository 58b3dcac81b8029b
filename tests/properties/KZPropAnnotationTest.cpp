/*
 * Checks how the annotation dialog splits its text into lines and maths tick boxes, and how it
 * offers the values of an anchored figure. In the stored text a leading hash marks a maths line;
 * the dialog takes it off, ticks the box of that line, and puts it back on OK. One test works on a
 * line and an annotation registered with a factory, to follow a variable from the dialog to the
 * expanded text. The others set the members of a dialog directly.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "core/KZColourButton.h"
#include "dialogs/properties/KZPropAnnotation.h"
#include "figures/annotation/KZFigAnnotation.h"
#include "figures/geometry/KZFigLine.h"
#include "model/GADFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

using kztest::PropertiesTest;

// Tick box ids in line order: the entry at index n belongs to line n. The ids do not run in
// sequence, so they cannot be computed from the line number.
constexpr int kEquationIds[] = {1006, 1073, 1074, 1007, 1060, 1061, 1062, 1063, 1064, 1065};

class KZPropAnnotationTest : public PropertiesTest
{
};

TEST_F(KZPropAnnotationTest, MathsLinesAreTickedWithoutTheirHashAndComeBackWithIt)
{
    KZPropAnnotation dialog;
    dialog.text = QStringLiteral("Length\n#x^2\nend");
    dialog.justify = 1;
    dialog.anchorType = 2;
    dialog.anchorLineWidth = QStringLiteral("1.5pt");
    dialog.Initialise();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Annotation Properties"));
    auto *edit = Find<QTextEdit>(dialog, 1021);
    const QStringList lines = edit->toPlainText().split(QLatin1Char('\n'));
    // The three lines given are padded to ten, one for each tick box. The check is an ASSERT
    // because lines[1] is read next.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[1], QStringLiteral("x^2"));
    EXPECT_FALSE(Find<QCheckBox>(dialog, 1006)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1073)->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(dialog, 1008)->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(dialog, 1082)->isChecked());
    auto *width = Find<QComboBox>(dialog, 1067);
    EXPECT_EQ(width->currentText(), QStringLiteral("1.5pt"));
    EXPECT_EQ(width->count(), 16);
    EXPECT_EQ(width->itemText(15), QStringLiteral("4pt"));
    // Nothing anchored: no variables to offer.
    EXPECT_TRUE(Find<QPlainTextEdit>(dialog, 1070)->toPlainText().isEmpty());

    edit->setPlainText(QStringLiteral("a\nb"));
    Find<QCheckBox>(dialog, kEquationIds[1])->setChecked(false);
    Find<QCheckBox>(dialog, kEquationIds[9])->setChecked(true);
    Find<QRadioButton>(dialog, 1025)->click();
    Find<QRadioButton>(dialog, 1081)->click();
    dialog.OnOK();
    // Ten lines joined by nine breaks: a, b, seven empty lines, and a hash alone for the ticked
    // but empty last line.
    EXPECT_EQ(dialog.text, QStringLiteral("a\nb\n\n\n\n\n\n\n\n#"));
    EXPECT_EQ(dialog.justify, 2);
    EXPECT_EQ(dialog.anchorType, 0);
}

TEST_F(KZPropAnnotationTest, TheAnchoredFiguresVariablesAreListedAndOkReexpandsTheText)
{
    GADFactory factory;
    auto *line = new KZFigLine;
    factory.RegisterFigure(line);
    // The end is written through a reference, so Recalculate follows to bring the line up to date.
    // With the other end left as created, 4000 units are listed as a $length of 40.
    line->GetControlPoints().GetPointRef(1) = KZPoint(4000, 0);
    line->Recalculate();
    auto *annotation = new KZFigAnnotation;
    factory.RegisterFigure(annotation);
    // The annotation refers to the line by id, not by pointer; both are registered with the
    // factory by then.
    annotation->GetAnnotationData().anchoredId = line->GetId();
    annotation->SetTemplate(QStringLiteral("old"));

    AnswerNextDialog([](QWidget &shown) {
        const QString variables = Find<QPlainTextEdit>(shown, 1070)->toPlainText();
        EXPECT_TRUE(variables.contains(QStringLiteral("$length = 40"))) << variables.toStdString();
        EXPECT_TRUE(variables.contains(QStringLiteral("$u = "))) << variables.toStdString();
        Find<QTextEdit>(shown, 1021)->setPlainText(QStringLiteral("L=$length"));
        Find<QRadioButton>(shown, 1024)->click();
        dynamic_cast<KZPropertyDialog &>(shown).OnOK();
    });
    EXPECT_EQ(annotation->EditProperties(KZPoint(0, 0)), 0);
    const KZEditDataAnnotation &data = annotation->GetAnnotationData();
    EXPECT_EQ(data.anchorType, 3);
    EXPECT_TRUE(data.text.GetTemplate().startsWith(QStringLiteral("L=$length")));
    EXPECT_EQ(data.text.GetLineCount(), 1);
    EXPECT_TRUE(data.text.GetLine(0).startsWith(QStringLiteral("L=40")))
        << data.text.GetLine(0).toStdString();

    AnswerNextDialog([](QWidget &shown) {
        Find<QRadioButton>(shown, 1081)->click();
        dynamic_cast<QDialog &>(shown).reject();
    });
    annotation->EditProperties(KZPoint(0, 0));
    EXPECT_EQ(annotation->GetAnnotationData().anchorType, 3);
    // Comes last because the annotation is still read just above.
    factory.DeleteAll();
}

TEST_F(KZPropAnnotationTest, SetAsDefaultWritesTheAnnotationKeys)
{
    KZPropAnnotation dialog;
    dialog.justify = 2;
    dialog.anchorType = 3;
    dialog.anchorLineStyle = 2;
    dialog.anchorLineWidth = QStringLiteral("2pt");
    dialog.anchorLineColour = KZRGB(0, 0, 255);
    dialog.Initialise();
    // The button stores the values by itself, with no OnOK before it.
    Find<QPushButton>(dialog, KZPropAnnotation::kSetAsDefaultId)->click();
    LoadStore();
    const QString s = QStringLiteral("Annotation");
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Justify")), 2);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("AnchorType")), 3);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("AnchorPenStyle")), 2);
    EXPECT_EQ(Store().GetString(s, QStringLiteral("AnchorPenWidth")), QStringLiteral("2pt"));
    EXPECT_EQ(Store().GetColour(s, QStringLiteral("AnchorPenColor")), KZRGB(0, 0, 255));
}

} // namespace
