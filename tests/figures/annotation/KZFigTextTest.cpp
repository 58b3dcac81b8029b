/*
 * Checks plain and maths text boxes: their stored records, the fit of a box to its text, turning,
 * editing in place, and pictures drawn with and without kept results. The tests draw a box with
 * one of the tools, change its data through GetTextData, and read the outcome from the corners,
 * the stored bytes or a page image. The picture tests switch shared stores of glyph runs, strokes
 * and recorded calls, and each must switch them on again because later tests use the same ones.
 */
#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "figures/annotation/KZFigText.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "platform/KZDCFontTable.h"
#include "platform/KZKeptStrokes.h"
#include "platform/KZRecordedDrawing.h"
#include "tests/common/PictureTolerance.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QWidget>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using kztest::At;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

QByteArray FontBytes(const KZLogFont &font)
{
    // Serialize both reads and writes, so it cannot be called on the const font. The copy is
    // written instead.
    KZLogFont copy;
    copy.Copy(font);
    return Stored([&](KZArchive &ar) { copy.Serialize(ar); });
}

class KZFigTextTest : public kztest::AnnotationTest
{
protected:
    // The file generation is a setting shared by all figures. Resetting it here also covers a test
    // that stops at a failed ASSERT before its end.
    void TearDown() override
    {
        ModelSettings().fileGeneration = kzCurrentFileGeneration;
        AnnotationTest::TearDown();
    }

    // A box dragged from (1000, 9000) to (6000, 5000) with the tool.
    KZFigText *Box(uint32_t tool = KZFigText::kTypeId)
    {
        // The press becomes corner 0 and the release corner 2, so the box is 5000 wide and 4000
        // high, with its middle at (3500, 7000).
        return Draw<KZFigText>(tool, {At(1000, 9000), At(6000, 5000)});
    }

    // Twelve maths boxes as the repaint benchmark lays them out, at scattered sub-pixel places.
    std::vector<KZFigText *> BenchMathsBoxes()
    {
        std::vector<KZFigText *> boxes;
        for (int i = 0; i < 12; ++i) {
            // Three columns and four rows, each box pushed on by its own small amount so that they
            // start at different fractions of a pixel. Box 4 comes to x 200 + 2500 + 148 = 2848
            // and y 9500 - 1800 - 44 = 7656.
            const double x = 200 + (i % 3) * 2500 + i * 37;
            const double y = 9500 - (i / 3) * 1800 - i * 11;
            KZFigText *box =
                Draw<KZFigText>(KZFigText::kEquationTool, {At(x, y), At(x + 2500, y - 900)});
            // Two lines to a box make 24 lines in all, which the count of replays in the last test
            // relies on.
            box->GetTextData().text = QStringLiteral("x^2 + 1/2\r\ny = sqrt(x)");
            boxes.push_back(box);
        }
        return boxes;
    }

    // Measured along the edge from corner 0 to corner 1, so a turned box keeps its width: after a
    // quarter turn the edge runs 0 across and 5000 up, and the result is still 5000.
    static double Width(const KZFigText &box)
    {
        const KZControlPointArray &p = box.GetControlPoints();
        return std::hypot(p.GetPoint(1).x - p.GetPoint(0).x, p.GetPoint(1).y - p.GetPoint(0).y);
    }
    // Uses the edge from corner 0 to corner 3, which holds for a turned box in the same way.
    static double Height(const KZFigText &box)
    {
        const KZControlPointArray &p = box.GetControlPoints();
        return std::hypot(p.GetPoint(3).x - p.GetPoint(0).x, p.GetPoint(3).y - p.GetPoint(0).y);
    }

    // A context of the page at 100 %, hundredths of a millimetre with y up.
    struct Page
    {
        Page() : image(800, 800, QImage::Format_RGB32), dc(&image)
        {
            image.fill(Qt::white);
            dc.SetMapMode(MM_HIMETRIC);
            // With y up, this puts y 10000 on the top row of the image, and smaller values further
            // down.
            dc.SetWindowOrg(0, 10000);
        }
        // The image must be declared before the context that paints on it: members are made in
        // this order and destroyed in reverse, so the context never outlives its image.
        QImage image;
        KZDC dc;
    };
};

TEST_F(KZFigTextTest, RecordIsWrittenInStoredOrderAndReadBack)
{
    KZEditDataText data;
    data.mode = KZEditDataText::kMathsMode;
    data.text = QStringLiteral("x^2\r\ny");
    data.font.size = 500;
    data.justify = 2;
    data.rotatable = false;
    data.verticalJustify = 1;
    data.margin = 250;
    data.options.VariablesBold.SetValue(true);
    // The options write themselves, so their bytes are taken from their own Serialize. This test
    // only fixes their place at the end of the record.
    const QByteArray options = Stored([&](KZArchive &ar) { data.options.Serialize(ar); });
    // The order is fixed by the file format: common part, version 2, mode, text, font,
    // justification, the rotatable flag as one byte, vertical justification, margin, options.
    // Moving a field in Serialize makes stored drawings unreadable.
    const QByteArray expected = RecordBytes()
                                    .EditData()
                                    .Word(2)
                                    .Int(1)
                                    .Text("x^2\r\ny")
                                    .Append(FontBytes(data.font))
                                    .Int(2)
                                    .Byte(0)
                                    .Int(1)
                                    .Int(250)
                                    .Append(options);
    EXPECT_EQ(Stored([&](KZArchive &ar) { data.Serialize(ar); }), expected);

    KZEditDataText read;
    EXPECT_EQ(kztest::Load(expected, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(read.mode, 1);
    EXPECT_EQ(read.text, data.text);
    EXPECT_EQ(read.font.size, 500);
    EXPECT_EQ(read.justify, 2);
    EXPECT_FALSE(read.rotatable);
    EXPECT_EQ(read.verticalJustify, 1);
    EXPECT_EQ(read.margin, 250);
    EXPECT_TRUE(read.options.VariablesBold.GetValue());
}

TEST_F(KZFigTextTest, VersionOneTakesTheMathsFontFromTheTextFont)
{
    KZLogFont font;
    font.size = 777;
    font.logFont.faceName = QStringLiteral("Courier New");
    // A version 1 record ends after the rotatable byte. It has no vertical justification, margin
    // or options, so the maths font has to come from the text font.
    const QByteArray bytes =
        RecordBytes().EditData().Word(1).Int(0).Text("old").Append(FontBytes(font)).Int(1).Byte(1);
    KZEditDataText read;
    // Set before the load to show that a field missing from the record keeps the value it had.
    read.margin = 123;
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(read.text, QStringLiteral("old"));
    EXPECT_EQ(read.options.Font.GetValue().size, 777);
    EXPECT_EQ(read.options.Font.GetValue().logFont.faceName, QStringLiteral("Courier New"));
    EXPECT_EQ(read.margin, 123);
}

TEST_F(KZFigTextTest, PreviousGenerationFontIsFourFifthsAndTheBoxLosesItsBorder)
{
    KZLogFont font;
    font.size = 499;
    // The previous generation's common part: four ints and nothing more.
    const QByteArray bytes = RecordBytes()
                                 .Int(0)
                                 .Int(0)
                                 .Int(0)
                                 .Int(0)
                                 .Word(1)
                                 .Int(0)
                                 .Text("")
                                 .Append(FontBytes(font))
                                 .Int(0)
                                 .Byte(1);
    // This must be set before the load, because Serialize gets nothing else here that tells it to
    // expect the short common part and the larger font size.
    ModelSettings().fileGeneration = kzPreviousFileGeneration;
    KZFigText *box = Box();
    KZEditDataText &data = box->GetTextData();
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { data.Serialize(ar); }), 0);
    // 499 * 4 / 5 is 399.2, and the fraction is dropped.
    EXPECT_EQ(data.font.size, 399);
    // The border is settled in AfterLoad rather than by the record, so the line style is checked
    // only after this call.
    box->AfterLoad();
    EXPECT_EQ(data.lineStyle, KZLS_NOLINE);
    EXPECT_EQ(data.lineThickness, QStringLiteral("0.25pt"));
}

TEST_F(KZFigTextTest, TextToolsAllMakeTextBoxesAndTheEquationToolsMathsOnes)
{
    struct Case
    {
        uint32_t tool;
        int mode;
        bool bare;
    };
    for (const Case c : {Case{KZFigText::kTypeId, 0, true}, Case{KZFigText::kEquationTool, 1, true},
                         Case{KZFigText::kStyledTextTool, 0, false},
                         Case{KZFigText::kStyledEquationTool, 1, false}}) {
        KZFigText *box = Box(c.tool);
        ASSERT_NE(box, nullptr) << c.tool;
        // All four tools give the same type, so after the drag only the mode and the style tell
        // which tool was used.
        EXPECT_EQ(box->GetTypeId(), uint32_t(KZFigText::kTypeId)) << c.tool;
        EXPECT_EQ(box->GetTextData().mode, c.mode) << c.tool;
        // The "Current" style has a solid line and a solid fill.
        EXPECT_EQ(box->GetTextData().lineStyle == KZLS_NOLINE, c.bare) << c.tool;
        EXPECT_EQ(box->GetTextData().fillStyle == 0, c.bare) << c.tool;
    }
}

TEST_F(KZFigTextTest, AnEmptyTextFitsThreeByFiveMillimetresWithoutTheMargin)
{
    KZFigText *box = Box();
    // If the margin counted, it would add 800 to both sides, far outside the tolerance below.
    box->GetTextData().margin = 400;
    Page page;
    box->FitToText(&page.dc);
    EXPECT_NEAR(Width(*box), KZFigText::kEmptyWidth, 1e-6);
    EXPECT_NEAR(Height(*box), KZFigText::kEmptyHeight, 1e-6);
    // Corner 0 stays where the drag began, the box grows away from it as it was drawn.
    EXPECT_TRUE(kztest::PointNear(box->GetControlPoints().GetPoint(0), KZPoint(1000, 9000), 1e-6));
    // The drag went downwards, so the fitted box must still hang below corner 0 and not flip above
    // it.
    EXPECT_LT(box->GetControlPoints().GetPoint(2).y, 9000);
}

TEST_F(KZFigTextTest, PlainTextFitsItsLinesPlusTwiceTheMargin)
{
    KZFigText *box = Box();
    KZEditDataText &data = box->GetTextData();
    data.margin = 100;
    data.text = QStringLiteral("one\r\ntwo");
    Page page;
    // This fit also sets the width at which the longer text below has to wrap.
    box->FitToText(&page.dc);
    const double twoLines = Height(*box);
    const double narrow = Width(*box);
    data.text = QStringLiteral("one\r\ntwo\r\nthree three");
    box->FitToText(&page.dc);
    // The longer line wraps at the width the box already has: two more lines.
    EXPECT_GT(Height(*box), twoLines + 200);
    EXPECT_LE(Width(*box), narrow);
    EXPECT_GT(narrow, 200);
    // A refit of the same text keeps the box: the text wraps inside the margin as drawn.
    const double width = Width(*box);
    const double height = Height(*box);
    // If the text were wrapped at one width and the box sized by another, each refit would change
    // the box, for instance by twice the margin, which is 200 here.
    box->FitToText(&page.dc);
    EXPECT_NEAR(Width(*box), width, 1e-6);
    EXPECT_NEAR(Height(*box), height, 1e-6);
}

TEST_F(KZFigTextTest, AnEmptyMathsLineStillTakesALineHeight)
{
    KZFigText *box = Box(KZFigText::kEquationTool);
    KZEditDataText &data = box->GetTextData();
    // Without extra spacing, the difference in height comes from the lines alone.
    data.options.VerticalSpacing.SetValue(0);
    Page page;
    data.text = QStringLiteral("x\r\ny");
    box->FitToText(&page.dc);
    const double two = Height(*box);
    data.text = QStringLiteral("x\r\n\r\ny");
    box->FitToText(&page.dc);
    const double three = Height(*box);
    // Without its margins, two is the height of two lines, and a quarter of that is half a line.
    // With lines of 500 and a margin of 100, two is 1200 and three must be above 1450, so a blank
    // line that collapses fails.
    EXPECT_GT(three, two + (two - 2 * data.margin) / 4);
    // A larger maths font is typeset afresh.
    KZLogFont larger;
    larger.Copy(data.options.Font.GetValue());
    larger.size *= 2;
    data.options.Font.SetValue(larger);
    box->FitToText(&page.dc);
    // The text is the same as in the last fit, so lines kept from it would give the old height.
    // The factor is 1.5 and not 2 because the margins do not grow with the font.
    EXPECT_GT(Height(*box), three * 1.5);
    // An empty line becomes a single space, which gives the typesetter something to take a height
    // from.
    EXPECT_EQ(KZFigText::SplitLines(QStringLiteral("a\r\n\r\nb")),
              (QStringList{QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b")}));
}

TEST_F(KZFigTextTest, OnlyRotatablePlainTextTurnsOthersMoveTheirMiddle)
{
    struct Case
    {
        int mode;
        bool rotatable;
        bool turns;
    };
    // Both conditions are needed to turn: a plain box that is not rotatable stays level, and so
    // does a maths box even when its flag is set.
    for (const Case c : {Case{0, true, true}, Case{0, false, false}, Case{1, true, false}}) {
        KZFigText *box = Box();
        box->GetTextData().mode = c.mode;
        box->GetTextData().rotatable = c.rotatable;
        const double width = Width(*box);
        // A quarter turn about the origin takes (x, y) to (-y, x).
        box->Rotate(90, KZPoint(0, 0));
        const KZControlPointArray &p = box->GetControlPoints();
        // The middle (3500, 7000) turns to (-7000, 3500) either way.
        const KZPoint middle = p.GetPoint(0) + (p.GetPoint(2) - p.GetPoint(0)) * 0.5;
        EXPECT_TRUE(kztest::PointNear(middle, KZPoint(-7000, 3500), 0.5)) << c.mode;
        // The edge from corner 0 to corner 1 starts out level, so it is upright afterwards only if
        // the box itself has turned.
        const bool horizontal = std::abs(p.GetPoint(1).y - p.GetPoint(0).y) < 0.5;
        EXPECT_EQ(horizontal, !c.turns) << c.mode << c.rotatable;
        EXPECT_NEAR(Width(*box), width, 0.5);
    }
}

TEST_F(KZFigTextTest, VariablesGiveTheFontsFaceAndSizeInPoints)
{
    KZFigText *box = Box();
    box->GetTextData().font.logFont.faceName = QStringLiteral("Arial");
    box->GetTextData().font.size = 388;
    const KZParameter at;
    EXPECT_EQ(box->GetVariableCount(at), 2);
    EXPECT_EQ(box->GetVariableName(0, at), QStringLiteral("$font"));
    EXPECT_EQ(box->GetVariableName(1, at), QStringLiteral("$size"));
    EXPECT_EQ(box->GetVariableName(2, at), QString());
    EXPECT_EQ(box->GetVariableValue(QStringLiteral("$font"), at), QStringLiteral("Arial"));
    // 388 hundredths of a millimetre are 3.88 mm, and 3.88 * 72 / 25.4 is 10.998, shown as 11pt.
    EXPECT_EQ(box->GetVariableValue(QStringLiteral("$size"), at), QStringLiteral("11pt"));
}

TEST_F(KZFigTextTest, StyleFromAnotherTextBoxBringsItsFontJustificationAndMargin)
{
    KZFigText *source = Box();
    source->GetTextData().font.size = 999;
    source->GetTextData().justify = 2;
    source->GetTextData().margin = 5;
    source->GetTextData().text = QStringLiteral("not copied");
    KZFigText *target = Box();
    target->CopyStyleFrom(*source);
    EXPECT_EQ(target->GetTextData().font.size, 999);
    EXPECT_EQ(target->GetTextData().justify, 2);
    EXPECT_EQ(target->GetTextData().margin, 5);
    // The text is content and not style, so the target keeps its own, which is empty.
    EXPECT_TRUE(target->GetTextData().text.isEmpty());
}

TEST_F(KZFigTextTest, EditorHoldsTheLinesAndGivesThemBackWithCarriageReturns)
{
    KZFigText *box = Box();
    box->GetTextData().text = QStringLiteral("ab\r\ncd");
    QWidget host;
    host.resize(800, 800);
    Page page;
    box->Draw(page.dc, false, kzOutputScreen);
    EXPECT_EQ(box->BeginInPlaceEdit(), nullptr); // no view yet
    // The view becomes the parent of the editor, which is why the call before it gives no editor.
    box->SetView(&host);
    QPlainTextEdit *editor = box->BeginInPlaceEdit();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parent(), &host);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("ab\ncd"));
    EXPECT_TRUE(box->IsEditingInPlace());
    // A second call during editing returns the open editor, so text already typed is not lost to a
    // new one.
    EXPECT_EQ(box->BeginInPlaceEdit(), editor);
    editor->setPlainText(QStringLiteral("ab\n\ncd\u2013"));
    // The result tells whether the text has changed. The editor works with bare line feeds, and
    // the box gets them back as carriage return and line feed.
    EXPECT_TRUE(box->EndInPlaceEdit(nullptr));
    EXPECT_FALSE(box->IsEditingInPlace());
    // The en dash is stored as its Windows code.
    EXPECT_EQ(box->GetTextData().text, QStringLiteral("ab\r\n\r\ncd") + QChar(0x96));
    box->SetView(&host);
    box->BeginInPlaceEdit();
    // Nothing was typed this time, so the result is false. The stored dash code must survive the
    // way into the editor and back, or it would count as a change.
    EXPECT_FALSE(box->EndInPlaceEdit(nullptr));
}

TEST_F(KZFigTextTest, ASmallBoxStillOpensAnEditorTwoFontHeightsHighAndThreeWide)
{
    // The box is 1 mm wide and half a millimetre high, less than one line of text.
    KZFigText *box = Draw<KZFigText>(KZFigText::kTypeId, {At(1000, 9000), At(1100, 8950)});
    QWidget host;
    Page page;
    box->Draw(page.dc, false, kzOutputScreen);
    box->SetView(&host);
    QPlainTextEdit *editor = box->BeginInPlaceEdit();
    ASSERT_NE(editor, nullptr);
    // A length of 1000 units is converted instead of the font size itself to lose less in
    // rounding. If it came to 38 pixels, a font of 388 would be 14 pixels high, and the editor at
    // least 28 high and 42 wide. The height is taken without its sign because y points up on the
    // page.
    const QSize perThousand = page.dc.LPtoDP(QSize(1000, 1000));
    const int fontHeight =
        int(box->GetTextData().font.size * std::abs(perThousand.height()) / 1000.0);
    EXPECT_GE(editor->height(), 2 * fontHeight);
    EXPECT_GE(editor->width(), 3 * fontHeight);
    // With a font height of 0 the two checks above would hold for an editor of no size.
    EXPECT_GT(fontHeight, 5);
}

TEST_F(KZFigTextTest, EditingEndsSafelyWhenTheHostOrTheFigureGoesFirst)
{
    KZFigText *box = Box();
    Page page;
    box->Draw(page.dc, false, kzOutputScreen);
    {
        // The host owns the editor as its child, so leaving this block deletes both while the box
        // still believes it is being edited.
        auto host = std::make_unique<QWidget>();
        box->SetView(host.get());
        ASSERT_NE(box->BeginInPlaceEdit(), nullptr);
    }
    EXPECT_FALSE(box->IsEditingInPlace());
    // The view is gone as well, so the box must not open an editor on it.
    EXPECT_EQ(box->BeginInPlaceEdit(), nullptr);
    EXPECT_FALSE(box->EndInPlaceEdit(&page.dc));

    QWidget host;
    // Declared after the host, which therefore outlives the figure: the editor can only go away
    // here because the figure takes it along.
    auto owned = std::make_unique<KZFigText>();
    owned->Draw(page.dc, false, kzOutputScreen);
    owned->SetView(&host);
    // A QPointer becomes null when its widget is deleted, which makes the deletion visible without
    // touching the editor.
    QPointer<QPlainTextEdit> editor = owned->BeginInPlaceEdit();
    ASSERT_FALSE(editor.isNull());
    owned.reset();
    EXPECT_TRUE(editor.isNull());
}

TEST_F(KZFigTextTest, DrawingsWithTextBoxesOpenInBothGenerations)
{
    KZP3Doc &doc = UseDocument();
    // Boxes drawn after UseDocument belong to the document, so these two are the figures that
    // WriteContents stores.
    Box()->GetTextData().text = QStringLiteral("two\r\nlines");
    Box(KZFigText::kStyledEquationTool)->GetTextData().text = QStringLiteral("x^2");
    const QByteArray current = doc.WriteContents();

    KZLogFont font;
    font.size = 500;
    RecordBytes previous =
        kztest::PreviousDrawing("KZFigText", {{100, 900}, {900, 900}, {900, 200}, {100, 200}});
    previous.Word(1).Int(0).Text("old").Append(FontBytes(font)).Int(1).Byte(1);
    KZP3Doc read;
    // The test does not set the file generation: ReadContents has to find it from the contents
    // themselves.
    ASSERT_TRUE(read.ReadContents(previous, QStringLiteral("previous")));
    auto *old = dynamic_cast<KZFigText *>(read.GetFigureAt(0));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetTextData().text, QStringLiteral("old"));
    // Four fifths of 500, the same rule as for a record loaded on its own.
    EXPECT_EQ(old->GetTextData().font.size, 400);
    EXPECT_EQ(old->GetTextData().lineStyle, KZLS_NOLINE);

    // The number in each entry is the count of figures the drawing holds.
    kztest::ExpectDrawingSeedsOpen({
        {"contents-text-boxes", current, 2},
        {"contents-previous-text", previous, 1},
    });
}

} // namespace

// A maths box keeps its typeset lines, its strokes and the calls its lines made between
// paints; whatever changes its text, its maths options, its scale or its place must give the
// picture a fresh box with that change draws.
TEST_F(KZFigTextTest, MathsBoxDrawsEveryChangeAsAFreshBoxDoes)
{
    struct Change
    {
        const char *name;
        std::function<void(KZFigText &)> apply;
    };
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // changes would never reach the box.
    const auto options = [](KZFigText &box) -> KZSOptions & { return box.GetTextData().options; };
    // Each change touches something a kept result depends on. For the two moves, 2540 units are
    // one inch and so a whole number of pixels at a whole resolution, while 13 and 7 are less than
    // a pixel: at 96 pixels to the inch, one pixel is about 26 units.
    const Change changes[] = {
        {"text", [](KZFigText &box) { box.GetTextData().text = QStringLiteral("x^3 + 2*3"); }},
        {"maths font",
         [&](KZFigText &box) {
             KZLogFont larger;
             larger.Copy(options(box).Font.GetValue());
             larger.size = larger.size * 3 / 2;
             options(box).Font.SetValue(larger);
         }},
        {"variables upright",
         [&](KZFigText &box) { options(box).VariablesItalic.SetValue(false); }},
        {"multiplication sign", [&](KZFigText &box) { options(box).MultiplyStyle.SetValue(2); }},
        {"spaced operators", [&](KZFigText &box) { options(box).SpaceOperators = true; }},
        {"plus-minus shortcut", [&](KZFigText &box) { options(box).PlusMinusShortcut = false; }},
        {"scale", [](KZFigText &box) { box.SetScale(1.5); }},
        {"sign pen width",
         [&](KZFigText &box) {
             KZLogPen pen = options(box).GeneralPen.GetValue();
             pen.width *= 2;
             options(box).GeneralPen.SetValue(pen);
         }},
        {"colour",
         [&](KZFigText &box) {
             KZLogFont font;
             font.Copy(options(box).Font.GetValue());
             // Only the colour differs, so the shapes of the glyphs stay valid while anything that
             // remembers how they were painted does not.
             font.colour = 0x2040C0;
             options(box).Font.SetValue(font);
         }},
        {"moved by part of a pixel", [](KZFigText &box) { box.Offset(KZVector(13, -7)); }},
        {"moved by whole pixels", [](KZFigText &box) { box.Offset(KZVector(2540, -2540)); }},
        {"edited in place",
         [](KZFigText &box) {
             // The host lives only as long as this call, so the edit is ended before it goes.
             QWidget host;
             box.SetView(&host);
             box.BeginInPlaceEdit()->setPlainText(QStringLiteral("x^2 +- 2*3\ny = sqrt(x+1)"));
             box.EndInPlaceEdit(nullptr);
         }},
    };
    // Each picture starts on a new white page, so nothing from an earlier paint can show through.
    const auto picture = [](KZFigText &box) {
        Page page;
        box.DrawFigure(page.dc, 0);
        return page.image;
    };
    const auto mathsBox = [&] {
        KZFigText *box = Box(KZFigText::kEquationTool);
        box->GetTextData().text = QStringLiteral("x^2 +- 2*3\r\ny = sqrt(x)");
        // Both options are set here so that the changes that flip them have something to alter,
        // with +- and * in the text to show it.
        options(*box).PlusMinusShortcut = true;
        options(*box).SpaceOperators = false;
        return box;
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        KZFigText *drawn = mathsBox();
        // This paint has to come before the change, as it fills the box with the kept results that
        // the change must then make void.
        const QImage before = picture(*drawn);
        change.apply(*drawn);
        const QImage after = picture(*drawn);
        KZFigText *fresh = mathsBox();
        change.apply(*fresh);
        // A change that left no trace in the picture would pass the comparison below even with
        // stale results.
        EXPECT_NE(after, before) << "the change shows";
        // The fresh box strokes its signs afresh too, so that a stale kept stroke shows.
        KZKeptStrokes::SetEnabled(false);
        KZRecordedDrawing::SetEnabled(false);
        const QImage freshPicture = picture(*fresh);
        KZRecordedDrawing::SetEnabled(true);
        KZKeptStrokes::SetEnabled(true);
        EXPECT_EQ(after, freshPicture);
        // With nothing changed in between, this paint may use what the last one kept and must give
        // the same picture.
        EXPECT_EQ(picture(*drawn), after) << "drawn again unchanged";
    }
}

// The maths boxes of the repaint benchmark, small and four times larger, look the same drawn
// from kept glyph runs as shaped at every call.
TEST_F(KZFigTextTest, MathsBoxesLookAsWhenShapedAtEveryCall)
{
    // The boxes are shared by both scales and both ways of drawing, so only the setting differs
    // between two compared pictures.
    const std::vector<KZFigText *> boxes = BenchMathsBoxes();
    for (const double scale : {1.0, 4.0}) {
        SCOPED_TRACE(scale);
        const auto picture = [&](bool keepGlyphRuns) {
            // The setting holds for every font table, so it is put back before the picture is
            // returned.
            KZDCFontTable::SetKeepingGlyphRuns(keepGlyphRuns);
            Page page;
            for (KZFigText *box : boxes) {
                box->SetScale(scale);
                // Drawn twice, so that what the first call keeps can serve the second, as in a
                // repaint.
                box->DrawFigure(page.dc, 0);
                box->DrawFigure(page.dc, 0);
            }
            KZDCFontTable::SetKeepingGlyphRuns(true);
            return page.image;
        };
        const QImage shapedEachCall = picture(false);
        const QImage kept = picture(true);
        kztest::ExpectPictureWithinTolerance(shapedEachCall, kept);
        // A picture within the tolerance is not enough here: no change at all may be counted.
        EXPECT_EQ(
            kztest::PictureChangeBetween(shapedEachCall, kept, qRgb(255, 255, 255)).changed, 0);
    }
}

// The same boxes look the same with their signs and bars laid from kept strokes as stroked at
// every paint, drawn twice each as a repaint draws them, and moved by whole pixels.
TEST_F(KZFigTextTest, MathsBoxesLookAsWhenStrokedAtEveryPaint)
{
    const std::vector<KZFigText *> boxes = BenchMathsBoxes();
    for (const double scale : {1.0, 4.0}) {
        SCOPED_TRACE(scale);
        const auto picture = [&](bool keepStrokes) {
            KZKeptStrokes::SetEnabled(keepStrokes);
            Page page;
            for (const int shift : {0, 254}) {
                // The shift moves the page under the same boxes, so strokes kept at the first
                // place are asked for again at another.
                page.dc.SetWindowOrg(shift, 10000);
                for (KZFigText *box : boxes) {
                    box->SetScale(scale);
                    box->DrawFigure(page.dc, 0);
                    box->DrawFigure(page.dc, 0);
                }
            }
            KZKeptStrokes::SetEnabled(true);
            return page.image;
        };
        // Emptied first so that the count below covers only this scale and not strokes kept by an
        // earlier picture.
        KZKeptStrokes::Clear();
        const QImage stroked = picture(false);
        const QImage kept = picture(true);
        // Shows that strokes really were kept. Otherwise both pictures would have been stroked
        // afresh and their likeness would prove nothing.
        EXPECT_GT(KZKeptStrokes::KeptCount(), 0);
        kztest::ExpectPictureWithinTolerance(stroked, kept);
        EXPECT_EQ(kztest::PictureChangeBetween(stroked, kept, qRgb(255, 255, 255)).changed, 0);
    }
}

// The context a maths box is drawn in, changed between paints, gives the picture a fresh box
// draws in that context; the unchanged context gets the box drawn again from its calls.
TEST_F(KZFigTextTest, MathsBoxDrawsInEveryContextAsAFreshBoxDoes)
{
    struct Context
    {
        const char *name;
        std::function<void(KZDC &)> set;
    };
    // The unchanged context has to stay first, because contexts[0] also serves as the paint that
    // comes before each change.
    const Context contexts[] = {
        {"unchanged", [](KZDC &) {}},
        {"scrolled by whole pixels", [](KZDC &dc) { dc.SetViewportOrg(-37, 21); }},
        {"page moved by part of a pixel", [](KZDC &dc) { dc.SetWindowOrg(-51, 10013); }},
        {"zoomed",
         [](KZDC &dc) {
             // Replaces the fixed mapping with 150 pixels to 2540 units, which is one inch. The
             // negative extent keeps y pointing up.
             dc.SetMapMode(MM_ANISOTROPIC);
             dc.SetWindowExt(2540, -2540);
             dc.SetViewportExt(150, 150);
         }},
        {"aliased", [](KZDC &dc) { dc.SetAntialiasing(false); }},
        {"clipped", [](KZDC &dc) { dc.SelectClipRgn(QRegion(0, 0, 60, 800)); }},
    };
    // One box goes through all the contexts, so it carries its recorded calls from each paint into
    // the next.
    KZFigText *box = Box(KZFigText::kEquationTool);
    box->GetTextData().text = QStringLiteral("x^2 + 1/2\r\ny = sqrt(x)");
    const auto picture = [&](const Context &context) {
        Page page;
        context.set(page.dc);
        box->DrawFigure(page.dc, 0);
        return page.image;
    };
    // With recording off, the box is worked out anew and stands in for a fresh one.
    KZRecordedDrawing::SetEnabled(false);
    const QImage unchanged = picture(contexts[0]);
    KZRecordedDrawing::SetEnabled(true);
    for (const Context &context : contexts) {
        SCOPED_TRACE(context.name);
        KZRecordedDrawing::SetEnabled(false);
        const QImage fresh = picture(context);
        KZRecordedDrawing::SetEnabled(true);
        // Records the calls in the unchanged context, so that the next paint has a recording that
        // may no longer fit.
        picture(contexts[0]);
        // The count runs on from test to test, so only the difference is of use.
        const qint64 replays = KZRecordedDrawing::ReplayCount();
        const QImage drawn = picture(context);
        EXPECT_EQ(drawn, fresh);
        // The name is compared as a std::string because == on two char pointers would compare
        // addresses. The text has two lines and each is replayed once, hence the 2.
        if (context.name == std::string("unchanged"))
            EXPECT_EQ(KZRecordedDrawing::ReplayCount(), replays + 2) << "both lines drawn again";
        else
            EXPECT_NE(fresh, unchanged) << "the change shows";
    }
}

// The maths boxes of the repaint benchmark, small and four times larger, drawn again from the
// calls their lines made look as when worked out at every paint: where they were, with the
// view scrolled by whole pixels, with the page moved by part of a pixel, and with the boxes
// moved by whole and by part pixels.
TEST_F(KZFigTextTest, MathsBoxesLookAsWhenDrawnAtEveryPaint)
{
    const std::vector<KZFigText *> boxes = BenchMathsBoxes();
    for (const double scale : {1.0, 4.0}) {
        SCOPED_TRACE(scale);
        // Scaling also multiplies the places of the boxes, so the top of the page moves with it: a
        // y of 9500 becomes 38000 at scale 4, below a top of 40000.
        const int top = int(10000 * scale);
        const auto drawAll = [&](KZDC &dc) {
            for (KZFigText *box : boxes) {
                box->SetScale(scale);
                box->DrawFigure(dc, 0);
                box->DrawFigure(dc, 0);
            }
        };
        // Each stage paints over the ones before it on a single page, so one comparison at the end
        // covers them all. Both runs must therefore go through the same stages in the same order.
        const auto picture = [&](bool replaying) {
            KZRecordedDrawing::SetEnabled(replaying);
            Page page;
            page.dc.SetWindowOrg(0, top);
            drawAll(page.dc);
            page.dc.SetViewportOrg(11, -7);
            drawAll(page.dc);
            page.dc.SetWindowOrg(127, top - 31);
            drawAll(page.dc);
            for (const KZVector &by : {KZVector(2540, -2540), KZVector(13, -7)}) {
                for (KZFigText *box : boxes)
                    box->Offset(by);
                drawAll(page.dc);
                // The boxes are moved back because the second offset, the other picture and the
                // next scale all start from the same places.
                for (KZFigText *box : boxes)
                    box->Offset(-by);
            }
            KZRecordedDrawing::SetEnabled(true);
            return page.image;
        };
        const QImage everyPaint = picture(false);
        const qint64 replays = KZRecordedDrawing::ReplayCount();
        const QImage drawnAgain = picture(true);
        // One round over the boxes has 12 * 2 = 24 lines. drawAll runs five times and draws each
        // box twice, so 240 lines are painted and more than 96 of them must come from recorded
        // calls. Without this check, a recording that is never used would pass.
        EXPECT_GT(KZRecordedDrawing::ReplayCount(), replays + 24 * 4);
        EXPECT_EQ(kztest::PictureChangeBetween(everyPaint, drawnAgain, qRgb(255, 255, 255)).changed,
                  0);
    }
}
