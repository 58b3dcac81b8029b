/*
 * Follows a text box from the drag that makes it, through typing in the Qt editor the view lays
 * over it, to the moment the text goes back to the figure. Escape, undo, a document update, the
 * command to end editing and closing the view each end the editing. Typed text is then kept, and a
 * changed box makes one undo step with its new size. While the editor is open, keys and edit
 * commands reach the view first and act on the text instead of on the drawing's figures.
 */
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/KZFigText.h"
#include "figures/annotation/TextRegistration.h"
#include "platform/KZCommandTarget.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/view/ViewTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

// The text tool driven through the view, with the editor it lays over the box.
class KZTextBoxViewTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        kztest::LoadDocumentPreferences(
            {RegisterLinePreferences, RegisterCirclePreferences, RegisterTextPreferences});
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
        // Comes last, as the text tool must be registered before it can be picked.
        UseTool(KZFigText::kTypeId);
    }

    // Needs a figure in the document; gives null if the last one is no text box.
    KZFigText *Last() const
    {
        return dynamic_cast<KZFigText *>(doc->GetFigureAt(doc->GetFigureCount() - 1));
    }

    // A box dragged with the text tool, its editor open.
    QPlainTextEdit *DrawBox()
    {
        Drag(2000, 9000, 8000, 6000);
        return view->GetTextEditor();
    }

    // As the command router passes a command: the view first, then the document.
    void Route(int id)
    {
        if (!view->OnCommand(id))
            doc->OnCommand(id);
    }

    // Sent straight to the widget and handled before the call returns, whichever widget has the
    // focus.
    static void Press(QWidget *widget, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
};

TEST_F(KZTextBoxViewTest, ADraggedBoxOpensItsEditorAndEscapeKeepsTheTextAsOneUndoStep)
{
    QPlainTextEdit *editor = DrawBox();
    ASSERT_NE(editor, nullptr);
    KZFigText *box = Last();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsEditingInPlace());
    // Laid over the box, inside its margin.
    const QRect over(Device(2000, 9000), Device(8000, 6000));
    EXPECT_TRUE(over.normalized().contains(editor->geometry().center()));
    const KZPoint dragged = box->GetControlPoints().GetPoint(2);

    // Counted after the box was made, so the one step expected below is the typing alone.
    const int before = Transactions();
    doc->SetModifiedFlag(false);
    editor->insertPlainText(QStringLiteral("Hello\nWorld"));
    Press(editor, Qt::Key_Escape);
    EXPECT_EQ(view->GetTextEditor(), nullptr);
    EXPECT_FALSE(box->IsEditingInPlace());
    // The editor's single line feed is stored as a carriage return and line feed.
    EXPECT_EQ(box->GetTextData().text, QStringLiteral("Hello\r\nWorld"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Transactions(), before + 1);
    // The box shrank to the text.
    const KZPoint fitted = box->GetControlPoints().GetPoint(2);
    // The corner moved towards the drag's start at (2000, 9000): x down from 8000, y up from 6000.
    EXPECT_LT(fitted.x, dragged.x);
    EXPECT_GT(fitted.y, dragged.y);

    // One undo takes back text and size together; the box stays, since making it was a step
    // before.
    doc->OnUndo();
    EXPECT_TRUE(box->GetTextData().text.isEmpty());
    EXPECT_TRUE(kztest::PointNear(box->GetControlPoints().GetPoint(2), dragged, 1e-6));
    EXPECT_EQ(doc->GetFigureCount(), 1);
    doc->OnRedo();
    EXPECT_EQ(box->GetTextData().text, QStringLiteral("Hello\r\nWorld"));
    EXPECT_TRUE(kztest::PointNear(box->GetControlPoints().GetPoint(2), fitted, 1e-6));
}

TEST_F(KZTextBoxViewTest, UndoWhileTypingFirstEndsTheEditingThenUndoesTheTyping)
{
    QPlainTextEdit *editor = DrawBox();
    ASSERT_NE(editor, nullptr);
    editor->insertPlainText(QStringLiteral("typed"));
    // The view ends the editing, which records the typing, and the undo then takes back that step
    // and not the making of the box. That redo finds the text again shows it was recorded.
    Route(kzCmdUndo);
    EXPECT_EQ(view->GetTextEditor(), nullptr);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    EXPECT_TRUE(Last()->GetTextData().text.isEmpty());
    Route(kzCmdRedo);
    EXPECT_EQ(Last()->GetTextData().text, QStringLiteral("typed"));
}

TEST_F(KZTextBoxViewTest, AnyDocumentUpdateEndsTheEditingAndAnUnchangedBoxRecordsNothing)
{
    QPlainTextEdit *editor = DrawBox();
    ASSERT_NE(editor, nullptr);
    editor->insertPlainText(QStringLiteral("kept"));
    doc->UpdateAllViews();
    EXPECT_EQ(view->GetTextEditor(), nullptr);
    EXPECT_EQ(Last()->GetTextData().text, QStringLiteral("kept"));

    view->BeginTextEdit(Last());
    ASSERT_NE(view->GetTextEditor(), nullptr);
    // The editor is opened again and closed with nothing typed, so no step may be added.
    const int before = Transactions();
    Route(kzCmdEndInPlaceActivation);
    EXPECT_EQ(view->GetTextEditor(), nullptr);
    EXPECT_EQ(Transactions(), before);
}

TEST_F(KZTextBoxViewTest, DeleteAndArrowsActInTheTextDeletingALineBreakWhole)
{
    QPlainTextEdit *editor = DrawBox();
    ASSERT_NE(editor, nullptr);
    // The cursor goes from the end, 5, to 3, before "cd", and with a third key to 2, before the
    // line break. Deleting there joins the lines and must not delete the box.
    editor->setPlainText(QStringLiteral("ab\ncd"));
    editor->moveCursor(QTextCursor::End);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(view->OnKeyDown(Qt::Key_Left, Qt::NoModifier));
    EXPECT_EQ(editor->textCursor().position(), 3);
    EXPECT_TRUE(view->OnKeyDown(Qt::Key_Left, Qt::NoModifier));
    Route(kzCmdDelete);
    EXPECT_EQ(doc->GetFigureCount(), 1);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("abcd"));
    Press(editor, Qt::Key_Escape);
    EXPECT_EQ(Last()->GetTextData().text, QStringLiteral("abcd"));
}

TEST_F(KZTextBoxViewTest, CopyCutAndPasteGoToTheEditor)
{
    QPlainTextEdit *editor = DrawBox();
    ASSERT_NE(editor, nullptr);
    editor->setPlainText(QStringLiteral("word"));
    KZCommandState state;
    ASSERT_TRUE(view->OnUpdateCommand(kzCmdCopy, state));
    // Nothing is selected in the editor yet, so there is nothing to copy.
    EXPECT_FALSE(state.enabled);
    editor->selectAll();
    ASSERT_TRUE(view->OnUpdateCommand(kzCmdCut, state));
    EXPECT_TRUE(state.enabled);
    Route(kzCmdCut);
    EXPECT_TRUE(editor->toPlainText().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("word"));
    ASSERT_TRUE(view->OnUpdateCommand(kzCmdPaste, state));
    EXPECT_TRUE(state.enabled);
    Route(kzCmdPaste);
    // Each paste leaves the cursor behind its text, so the second follows the first.
    Route(kzCmdPaste);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("wordword"));
    // The commands worked inside the open editor: it was not closed, and no figure was pasted.
    EXPECT_EQ(view->GetTextEditor(), editor);
    EXPECT_EQ(doc->GetFigureCount(), 1);
}

TEST_F(KZTextBoxViewTest, ADoubleClickOnABoxOpensItsEditorWithItsText)
{
    QPlainTextEdit *editor = DrawBox();
    ASSERT_NE(editor, nullptr);
    editor->insertPlainText(QStringLiteral("again"));
    Press(editor, Qt::Key_Escape);
    const KZControlPointArray &points = Last()->GetControlPoints();
    // Worked out from the corners after Escape, because the box has shrunk and the middle of the
    // dragged one may lie outside it.
    const KZPoint middle = points.GetPoint(0) + (points.GetPoint(2) - points.GetPoint(0)) * 0.5;
    view->OnLButtonDblClk(Qt::NoModifier, Device(middle.x, middle.y));
    ASSERT_NE(view->GetTextEditor(), nullptr);
    EXPECT_EQ(view->GetTextEditor()->toPlainText(), QStringLiteral("again"));
}

TEST_F(KZTextBoxViewTest, ClosingTheViewKeepsWhatWasTypedAndMarksTheDrawing)
{
    QPlainTextEdit *editor = DrawBox();
    ASSERT_NE(editor, nullptr);
    KZFigText *box = Last();
    doc->SetModifiedFlag(false);
    editor->insertPlainText(QStringLiteral("last words"));
    // Destroys the view and its editor, so the editor pointer is not used again; the box belongs
    // to the drawing and can still be read.
    view.reset();
    EXPECT_FALSE(box->IsEditingInPlace());
    EXPECT_EQ(box->GetTextData().text, QStringLiteral("last words"));
    EXPECT_TRUE(doc->IsModified());
}

} // namespace
