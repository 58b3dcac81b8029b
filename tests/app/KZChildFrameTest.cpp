/*
 * Opens, activates, saves and closes drawings through a document template over a shown MDI area,
 * and checks titles, the active window, the questions asked and what is left open. The fixture
 * replaces the message box with a recorder, so a test sets answer before an action and reads
 * messages after it. An empty path given to OpenDocumentFile yields a new drawing, and FrameOf
 * leads from a drawing to its window. A closed frame is deleted later, which DeleteClosedFrames
 * brings about by hand.
 */
#include "app/KZChildFrame.h"
#include "app/KZDocTemplate.h"
#include "core/CoreRegistration.h"
#include "core/KZPreferenceStore.h"
#include "document/DocumentRegistration.h"
#include "document/KZDocumentDialogs.h"
#include "document/KZP3Doc.h"
#include "document/KZP3View.h"
#include "figures/annotation/KZFigText.h"
#include "model/GADFactory.h"
#include "model/ModelRegistration.h"
#include "platform/KZCommandRouter.h"
#include "platform/KZMessageBox.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>

namespace {

// A document template over a bare MDI area, with the preferences documents are made with;
// message boxes answer as the test says and are recorded.
class KZChildFrameTest : public ::testing::Test
{
protected:
    KZChildFrameTest()
    {
        RegisterCoreClasses();
        RegisterModelClasses();
        RegisterDocumentClasses();
        GADFactory::ResetGlobalForTesting();
        kztest::LoadDocumentPreferences();
        // The handler reads answer at the moment of the question, so a test can change it between
        // two closes. It holds this, so it must be taken off before the fixture is gone.
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            messages.append(text);
            return answer;
        });
        area.resize(800, 600);
        area.show();
    }
    ~KZChildFrameTest() override
    {
        // The template goes first, while the message handler and the area it was built over still
        // exist.
        docTemplate.reset();
        KZDocumentDialogs::ResetForTesting();
        KZMessageBox::ResetForTesting();
        KZCommandRouter::ResetForTesting();
        GADFactory::ResetGlobalForTesting();
        KZPreferenceStore::ResetMainForTesting();
    }

    // A drawing file with nothing in it.
    QString SavedDrawing(const QString &name)
    {
        KZP3Doc document;
        const QString path = folder.filePath(name);
        // Not an ASSERT, since a fatal gtest assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(document.OnSaveDocument(path));
        return path;
    }

    // Frames delete themselves once closed.
    static void DeleteClosedFrames()
    {
        // A deferred deletion waits for an event loop, and none runs in a test body, so the
        // pending ones are sent here. Pointers to a closed frame must not be used afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    kztest::ScopedConfigHome home;
    QTemporaryDir folder;
    QMdiArea area;
    // Takes area, so it has to stay declared after it. It is also built before the constructor
    // body runs, hence before the classes are registered there.
    std::unique_ptr<KZDocTemplate> docTemplate = std::make_unique<KZDocTemplate>(area);
    QStringList messages;
    int answer = kzIDOK;
};

TEST_F(KZChildFrameTest, NewDrawingsAreNumberedAfterTheBaseName)
{
    KZP3Doc *first = docTemplate->OpenDocumentFile(QString());
    KZP3Doc *second = docTemplate->OpenDocumentFile(QString());
    ASSERT_TRUE(first && second);
    // Other tests expect 31 for their first new drawing too, so the numbering must not carry over
    // from one test to the next.
    EXPECT_EQ(first->GetTitle(), QStringLiteral("Plenmark31"));
    EXPECT_EQ(second->GetTitle(), QStringLiteral("Plenmark32"));
    KZChildFrame *frame = docTemplate->FrameOf(second);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Plenmark32"));
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->GetView()->GetDocument(), second);
    EXPECT_EQ(area.activeSubWindow(), frame);
    EXPECT_EQ(area.subWindowList().size(), 2);
}

TEST_F(KZChildFrameTest, TheActiveDrawingIsTheCommandRoute)
{
    KZP3Doc *first = docTemplate->OpenDocumentFile(QString());
    KZP3Doc *second = docTemplate->OpenDocumentFile(QString());
    KZCommandRouter &router = KZCommandRouter::Instance();
    first->SetModifiedFlag(false);
    second->SetModifiedFlag(false);
    // The second drawing was opened last and is active; going back to the first shows that the
    // route follows the activation, not the order of opening.
    area.setActiveSubWindow(docTemplate->FrameOf(first));
    EXPECT_TRUE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    KZCommandState state;
    EXPECT_TRUE(router.UpdateState(KZChildFrame::kzCmdFileClose, state));
    EXPECT_TRUE(router.Route(KZChildFrame::kzCmdFileClose));
    DeleteClosedFrames();
    ASSERT_EQ(docTemplate->Documents().size(), 1u);
    EXPECT_EQ(docTemplate->Documents().front(), second);
    // The closed drawing's links left the route with it.
    EXPECT_EQ(area.activeSubWindow(), docTemplate->FrameOf(second));
    // The test activates nothing in between: the same command now reaches the second drawing
    // because its frame became active when the first went away.
    EXPECT_TRUE(router.Route(KZChildFrame::kzCmdFileClose));
    DeleteClosedFrames();
    EXPECT_TRUE(docTemplate->Documents().empty());
    EXPECT_FALSE(router.Route(KZChildFrame::kzCmdFileClose));
}

TEST_F(KZChildFrameTest, ClosingAModifiedDrawingAsksToSaveIt)
{
    KZP3Doc *document = docTemplate->OpenDocumentFile(QString());
    KZChildFrame *frame = docTemplate->FrameOf(document);
    document->SetModifiedFlag(true);

    answer = kzIDCANCEL;
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Save changes to Plenmark31?")});
    ASSERT_EQ(docTemplate->Documents().size(), 1u);

    answer = kzIDNO;
    int gone = 0;
    // Connected only after the cancelled close, so the count covers the second close alone. The
    // lambda compares the pointer without following it.
    QObject::connect(docTemplate.get(), &KZDocTemplate::DocumentClosing,
                     [&gone, document](KZP3Doc *closing) { gone += closing == document; });
    EXPECT_TRUE(frame->close());
    DeleteClosedFrames();
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(docTemplate->Documents().empty());
}

TEST_F(KZChildFrameTest, ClosingWhileTypingInPlaceAsksToSaveWhatWasTyped)
{
    KZP3Doc *document = docTemplate->OpenDocumentFile(QString());
    KZChildFrame *frame = docTemplate->FrameOf(document);
    ASSERT_EQ(document->GetViews().size(), 1u);
    KZP3View *view = document->GetViews().front();
    // The drawing is given the address of this local, so it must be closed, and its frame deleted,
    // before the test returns.
    KZFigText box;
    KZControlPointArray &points = box.GetControlPoints();
    points.GetPointRef(1) = KZPoint(4000, 0);
    points.GetPointRef(2) = KZPoint(4000, 2000);
    points.GetPointRef(3) = KZPoint(0, 2000);
    box.Recalculate();
    document->AddFigure(&box);
    view->BeginTextEdit(&box);
    ASSERT_NE(view->GetTextEditor(), nullptr);
    view->GetTextEditor()->insertPlainText(QStringLiteral("typed"));
    // Cleared after typing, so that text still waiting in the editor is the one thing left that
    // can make the close ask.
    document->SetModifiedFlag(false);

    answer = kzIDCANCEL;
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Save changes to Plenmark31?")});
    // Even a cancelled close has put the typed text into the figure.
    EXPECT_EQ(box.GetTextData().text, QStringLiteral("typed"));
    answer = kzIDNO;
    EXPECT_TRUE(frame->close());
    DeleteClosedFrames();
}

TEST_F(KZChildFrameTest, AnUnmodifiedDrawingClosesWithoutAQuestion)
{
    KZP3Doc *document = docTemplate->OpenDocumentFile(QString());
    document->SetModifiedFlag(false);
    EXPECT_TRUE(docTemplate->FrameOf(document)->close());
    DeleteClosedFrames();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(docTemplate->Documents().empty());
}

TEST_F(KZChildFrameTest, YesSavesBeforeClosingAndAFailedSaveKeepsTheDrawing)
{
    KZP3Doc *document = docTemplate->OpenDocumentFile(QString());
    document->SetModifiedFlag(true);
    const QString path = folder.filePath(QStringLiteral("named.kzp"));
    QString chosen; // the Save As dialog cancelled at first
    // The lambda refers to chosen, so setting it later changes what the dialog answers. While it
    // is empty the save fails and the frame stays.
    KZDocumentDialogs::Instance().saveAs = [&chosen](const QString &) { return chosen; };
    answer = kzIDYES;
    EXPECT_FALSE(docTemplate->FrameOf(document)->close());
    ASSERT_EQ(docTemplate->Documents().size(), 1u);

    chosen = path;
    EXPECT_TRUE(docTemplate->FrameOf(document)->close());
    DeleteClosedFrames();
    // Two equal questions: the failed save left the drawing modified and unnamed, so the second
    // close had to ask again.
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Save changes to Plenmark31?"),
                                     QStringLiteral("Save changes to Plenmark31?")}));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(docTemplate->Documents().empty());
}

TEST_F(KZChildFrameTest, TheCaptionTakesTheNameASaveGives)
{
    KZP3Doc *document = docTemplate->OpenDocumentFile(QString());
    ASSERT_TRUE(document->OnSaveDocument(folder.filePath(QStringLiteral("named.kzp"))));
    EXPECT_EQ(docTemplate->FrameOf(document)->windowTitle(), QStringLiteral("named.kzp"));
}

TEST_F(KZChildFrameTest, AnOpenDrawingIsActivatedNotOpenedTwice)
{
    const QString path = SavedDrawing(QStringLiteral("one.kzp"));
    int opened = 0;
    QObject::connect(docTemplate.get(), &KZDocTemplate::DocumentOpened,
                     [&opened](const QString &) { ++opened; });
    KZP3Doc *first = docTemplate->OpenDocumentFile(path);
    // A new drawing takes the activation away, so that opening the first path again has something
    // to bring back.
    docTemplate->OpenDocumentFile(QString());
    // The path is spelled with /./ in it, so comparing the strings as given would not find the
    // open drawing.
    KZP3Doc *again = docTemplate->OpenDocumentFile(folder.path() + QStringLiteral("/./one.kzp"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(docTemplate->Documents().size(), 2u);
    EXPECT_EQ(area.activeSubWindow(), docTemplate->FrameOf(first));
    EXPECT_EQ(docTemplate->FrameOf(first)->windowTitle(), QStringLiteral("one.kzp"));
    EXPECT_EQ(opened, 1);
}

TEST_F(KZChildFrameTest, AFileThatCannotBeReadOpensNoFrame)
{
    QFile bad(folder.filePath(QStringLiteral("bad.kzp")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a drawing");
    bad.close();
    EXPECT_EQ(docTemplate->OpenDocumentFile(bad.fileName()), nullptr);
    EXPECT_EQ(docTemplate->OpenDocumentFile(folder.filePath(QStringLiteral("none.kzp"))), nullptr);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_TRUE(docTemplate->Documents().empty());
}

TEST_F(KZChildFrameTest, SaveAllStopsAtTheFirstCancel)
{
    KZP3Doc *first = docTemplate->OpenDocumentFile(QString());
    KZP3Doc *second = docTemplate->OpenDocumentFile(QString());
    first->SetModifiedFlag(true);
    second->SetModifiedFlag(true);
    answer = kzIDCANCEL;
    EXPECT_FALSE(docTemplate->SaveAllModified());
    // Two drawings are modified, but the cancel at the first question keeps the second from being
    // asked about.
    EXPECT_EQ(messages.size(), 1);
    answer = kzIDNO;
    EXPECT_TRUE(docTemplate->SaveAllModified());
    docTemplate->CloseAllDocuments();
    EXPECT_TRUE(docTemplate->Documents().empty());
    // No deferred deletion is delivered here, so CloseAllDocuments itself must leave the area
    // without frames.
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

} // namespace
