/*
 * Keeps the open drawings as entries that pair a document with its frames. OpenDocumentFile() and
 * NewWindow() both go through AddFrame(), which lists the frame, and ShowFrame(), whose activation
 * comes back through SubWindowActivated() to point the command router at the view, document and
 * frame. A frame that goes reports to FrameGone(), which destroys the document along with its last
 * frame. A pointer or reference to an Entry holds only until m_entries next grows or shrinks.
 */
#include "app/KZDocTemplate.h"

#include "app/KZChildFrame.h"
#include "document/KZP3Doc.h"
#include "document/KZP3View.h"
#include "platform/KZCommandRouter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>

#include <algorithm>

namespace {

// Two names of one file are one drawing.
QString CanonicalPath(const QString &path)
{
    // canonicalFilePath() resolves links and dots but is empty for a file that does not exist,
    // hence the absolute path instead.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

KZDocTemplate::KZDocTemplate(QMdiArea &area, QObject *parent) : QObject(parent), m_area(area)
{
    connect(&m_area, &QMdiArea::subWindowActivated, this, &KZDocTemplate::SubWindowActivated);
}

KZDocTemplate::~KZDocTemplate()
{
    // Done while m_entries and the connections still live, because the frames refer to the
    // documents and FrameGone() edits the list.
    CloseAllDocuments();
}

KZP3Doc *KZDocTemplate::OpenDocumentFile(const QString &path, QString *failure)
{
    if (!path.isEmpty()) {
        if (KZP3Doc *open = FindDocument(path)) {
            m_area.setActiveSubWindow(FrameOf(open));
            return open;
        }
    }
    auto document = std::make_unique<KZP3Doc>();
    if (path.isEmpty()) {
        // The count never goes back: when the first blank drawing has been closed, the next one
        // still gets number 2.
        document->SetTitle(QString::fromLatin1(kDocName) + QString::number(++m_untitledCount));
    } else {
        // With a failure string the caller does the reporting, so the document stays silent while
        // it opens; after success it shows later failures itself again.
        document->SetShowFailures(failure == nullptr);
        if (!document->OnOpenDocument(path)) {
            if (failure)
                *failure = document->GetLastError();
            return nullptr; // the document has said why, or the caller will
        }
        document->SetShowFailures(true);
    }
    KZP3Doc *opened = document.get();
    connect(opened, &KZP3Doc::Saved, this, &KZDocTemplate::DocumentOpened);
    // Listed before ShowFrame(), since activation runs SubWindowActivated(), which walks m_entries
    // to mark the active document.
    m_entries.push_back({std::move(document), {}});
    ShowFrame(AddFrame(m_entries.back()));
    if (!path.isEmpty())
        Q_EMIT DocumentOpened(opened->GetPathName());
    return opened;
}

KZChildFrame *KZDocTemplate::NewWindow(KZP3Doc &document)
{
    Entry *entry = EntryOf(&document);
    if (!entry)
        return nullptr;
    KZChildFrame *frame = AddFrame(*entry);
    UpdateTitles(*entry);
    ShowFrame(frame);
    return frame;
}

KZChildFrame *KZDocTemplate::AddFrame(Entry &entry)
{
    auto *frame = new KZChildFrame(*entry.document);
    entry.frames.push_back(frame);
    connect(frame, &KZChildFrame::FrameGone, this, &KZDocTemplate::FrameGone);
    // The area becomes the frame's parent; the entry keeps only a plain pointer.
    m_area.addSubWindow(frame);
    return frame;
}

void KZDocTemplate::ShowFrame(KZChildFrame *frame)
{
    frame->GetView()->OnInitialUpdate();
    frame->showMaximized();
    m_area.setActiveSubWindow(frame);
}

void KZDocTemplate::UpdateTitles(const Entry &entry)
{
    for (KZChildFrame *frame : entry.frames)
        frame->UpdateTitle();
}

KZDocTemplate::Entry *KZDocTemplate::EntryOf(const KZP3Doc *document)
{
    for (Entry &entry : m_entries) {
        if (entry.document.get() == document)
            return &entry;
    }
    return nullptr;
}

void KZDocTemplate::FrameGone(KZChildFrame *frame)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [frame](const Entry &e) {
        return std::find(e.frames.begin(), e.frames.end(), frame) != e.frames.end();
    });
    if (entry == m_entries.end())
        return;
    std::erase(entry->frames, frame);
    if (!entry->frames.empty()) {
        UpdateTitles(*entry);
        return;
    }
    // Listeners still get a living document; erasing the entry then deletes it.
    Q_EMIT DocumentClosing(entry->document.get());
    m_entries.erase(entry);
}

QString KZDocTemplate::PromptSaveFileName(const QString &proposed)
{
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Save As"), proposed,
                       QString::fromLatin1(kFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // mid(1) cuts the dot: ".kzp" gives "kzp", and a typed "part" comes back as "part.kzp".
    dialog.setDefaultSuffix(QString::fromLatin1(kExtension).mid(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

std::vector<KZP3Doc *> KZDocTemplate::Documents() const
{
    std::vector<KZP3Doc *> documents;
    for (const Entry &entry : m_entries)
        documents.push_back(entry.document.get());
    return documents;
}

KZP3Doc *KZDocTemplate::FindDocument(const QString &path) const
{
    const QString wanted = CanonicalPath(path);
    for (const Entry &entry : m_entries) {
        const QString &open = entry.document->GetPathName();
        if (!open.isEmpty() && CanonicalPath(open) == wanted)
            return entry.document.get();
    }
    return nullptr;
}

KZChildFrame *KZDocTemplate::FrameOf(const KZP3Doc *document) const
{
    const std::vector<KZChildFrame *> frames = FramesOf(document);
    return frames.empty() ? nullptr : frames.front();
}

std::vector<KZChildFrame *> KZDocTemplate::FramesOf(const KZP3Doc *document) const
{
    for (const Entry &entry : m_entries) {
        if (entry.document.get() == document)
            return entry.frames;
    }
    return {};
}

KZChildFrame *KZDocTemplate::ActiveFrame() const
{
    return qobject_cast<KZChildFrame *>(m_area.activeSubWindow());
}

// Each drawing is asked for through its first frame, so several views bring one question. Drawings
// saved before a Cancel stay saved, and nothing is closed here.
bool KZDocTemplate::SaveAllModified()
{
    for (const Entry &entry : m_entries) {
        if (!entry.frames.front()->SaveModified())
            return false;
    }
    return true;
}

// Each round deletes the newest frame of the last drawing in the list, so one with three frames
// takes three rounds. The loop relies on the delete reaching FrameGone() at once, which drops the
// pointer; otherwise the next round would delete the same frame again.
void KZDocTemplate::CloseAllDocuments()
{
    // Deleting a drawing's last frame erases its entry.
    while (!m_entries.empty())
        delete m_entries.back().frames.back();
}

void KZDocTemplate::SubWindowActivated(QMdiSubWindow *window)
{
    KZCommandRouter &router = KZCommandRouter::Instance();
    auto *frame = qobject_cast<KZChildFrame *>(window);
    // Qt sends null when no child window is active any more, and the router's chain is then
    // cleared. The document marked active stays so.
    if (!frame) {
        router.SetActiveChain(nullptr, nullptr, nullptr);
        return;
    }
    frame->UpdateTitle();
    // The drawing whose view was activated last answers for the embedding commands.
    for (const Entry &entry : m_entries)
        entry.document->SetActive(entry.document.get() == &frame->GetDocument());
    router.SetActiveChain(frame->GetView(), &frame->GetDocument(), frame);
}
