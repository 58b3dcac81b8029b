#include "app/KZChildFrame.h"

#include "document/KZP3Doc.h"
#include "document/KZP3View.h"
#include "platform/KZCommandRouter.h"
#include "platform/KZMessageBox.h"

#include <QCloseEvent>
#include <QTimer>

#include <algorithm>

KZChildFrame::KZChildFrame(KZP3Doc &document, QWidget *parent)
    : QMdiSubWindow(parent), m_document(document), m_view(new KZP3View(&document)),
      m_viewport(m_view->viewport())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_view);
    m_document.AddView(m_view);
    m_viewport->installEventFilter(this);
    UpdateTitle();
    connect(&m_document, &KZP3Doc::ViewsNeedUpdate, this, &KZChildFrame::UpdateTitle);
}

KZChildFrame::~KZChildFrame()
{
    m_viewport->removeEventFilter(this);
    KZCommandRouter &router = KZCommandRouter::Instance();
    router.RemoveTarget(m_view);
    router.RemoveTarget(&m_document);
    router.RemoveTarget(this);
    // The view goes before the document it shows, which its owner deletes on FrameGone.
    m_document.RemoveView(m_view);
    delete widget();
    Q_EMIT FrameGone(this);
}

void KZChildFrame::UpdateTitle()
{
    const std::vector<KZP3View *> &views = m_document.GetViews();
    QString title = m_document.GetTitle();
    if (views.size() > 1) {
        const auto index = std::find(views.begin(), views.end(), m_view) - views.begin();
        title += QStringLiteral(":%1").arg(index + 1);
    }
    if (windowTitle() != title)
        setWindowTitle(title);
}

bool KZChildFrame::SaveModified()
{
    // An update ends typing in place, which may mark the drawing modified.
    m_document.UpdateAllViews();
    if (!m_document.IsModified())
        return true;
    const QString text = QStringLiteral("Save changes to %1?").arg(m_document.GetTitle());
    switch (KZMessageBox::Show(text, QString(), kzMB_YESNOCANCEL | kzMB_ICONQUESTION)) {
    case kzIDYES:
        return m_document.OnFileSave();
    case kzIDNO:
        return true;
    default:
        return false;
    }
}

bool KZChildFrame::OnCommand(int id)
{
    if (id != kzCmdFileClose)
        return false;
    close();
    return true;
}

bool KZChildFrame::OnUpdateCommand(int id, KZCommandState &state)
{
    if (id != kzCmdFileClose)
        return false;
    state.enabled = true;
    return true;
}

bool KZChildFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::WindowTitleChange)
        return false;
    if (EndsAGesture(watched, event->type())) {
        // Once this view has taken the event, whatever it changed shows in the others too.
        QTimer::singleShot(0, this, &KZChildFrame::UpdateOtherViews);
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

bool KZChildFrame::EndsAGesture(const QObject *watched, QEvent::Type type) const
{
    // The mouse reaches the view's viewport, the keys the view itself.
    if (watched == m_viewport)
        return type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    return watched == m_view && type == QEvent::KeyRelease;
}

void KZChildFrame::UpdateOtherViews()
{
    for (KZP3View *view : m_document.GetViews()) {
        if (view != m_view)
            view->OnUpdate();
    }
}

void KZChildFrame::closeEvent(QCloseEvent *event)
{
    // The drawing closes with its last view.
    if (m_document.GetViews().size() == 1 && !SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    // The frame is deleted later; until then the drawing already counts one view less, so
    // the next of its frames to close knows whether it is the last.
    if (!event->isAccepted())
        return;
    m_document.RemoveView(m_view);
    for (KZP3View *view : m_document.GetViews()) {
        if (auto *frame = qobject_cast<KZChildFrame *>(view->parentWidget()))
            frame->UpdateTitle();
    }
}
