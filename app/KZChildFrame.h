#pragma once

#include "platform/KZCommandTarget.h"

#include <QEvent>
#include <QMdiSubWindow>

class KZP3Doc;
class KZP3View;

// An MDI child frame that holds one view of a drawing. It opens maximised with the drawing's
// title in its caption, numbered (":1", ":2" ...) while the drawing has more than one view;
// closing the drawing's last view asks to save a modified drawing first.
class KZChildFrame : public QMdiSubWindow, public KZCommandTarget
{
    Q_OBJECT

public:
    // File Close.
    static constexpr int kzCmdFileClose = 57602;

    // Makes the view of the document; neither the document nor the frame owns the other.
    explicit KZChildFrame(KZP3Doc &document, QWidget *parent = nullptr);
    ~KZChildFrame() override;

    KZP3Doc &GetDocument() const { return m_document; }
    KZP3View *GetView() const { return m_view; }

    // The caption follows the document's title and the number of this view.
    void UpdateTitle();

    // "Save changes to %1?" for a modified drawing: Yes saves (a failed or cancelled save
    // keeps the drawing open), No drops the changes, Cancel keeps it open. True when the
    // frame may close.
    bool SaveModified();

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, KZCommandState &state) override;

Q_SIGNALS:
    // Sent as the frame goes, once the view is gone and nothing routes to it any more.
    void FrameGone(KZChildFrame *frame);

protected:
    void closeEvent(QCloseEvent *event) override;
    // The view's window text is a signal between the frame and the view while closing, not
    // a caption: the caption keeps the drawing's title.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A mouse button or key let go in the view: the user's change through it is complete.
    bool EndsAGesture(const QObject *watched, QEvent::Type type) const;
    void UpdateOtherViews();

    KZP3Doc &m_document;
    KZP3View *m_view;
    QWidget *m_viewport; // the view's, where its mouse events arrive
};
