#include "app/KZChildFrame.h"

#include "document/KZP3Doc.h"
#include "document/KZP3View.h"
#include "platform/KZCommandRouter.h"
#include "platform/KZMessageBox.h"

#include <QCloseEvent>

#include <algorithm>

KZChildFrame::KZChildFrame(KZP3Doc &document, QWidget *parent)
    : QMdiSubWindow(parent), m_document(document), m_view(new KZP3View(&document))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_view);
    m_document.AddView(m_view);
    UpdateTitle();
    connect(&m_document, &KZP3Doc::ViewsNeedUpdate, this, &KZChildFrame::UpdateTitle);
}

KZChildFrame::~KZChildFrame()
{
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
    return QMdiSubWindow::eventFilter(watched, event);
}

void KZChildFrame::closeEvent(QCloseEvent *event)
{
    // The drawing closes with its last view.
    if (m_document.GetViews().size() == 1 && !SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
