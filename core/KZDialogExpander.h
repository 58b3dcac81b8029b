#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QAbstractButton;

// The "More >>" button of a dialog: collapsed, the dialog ends at a marker control and the
// toggle button shows its own text; expanded, everything shows and the button takes the text
// of a hidden caption holder ("<< Less"). Qt layouts never shrink past visible controls, so
// collapsing hides the controls that lie below the marker and lets the dialog shrink to what
// is left. Expanding shows again only what collapsing hid.
class KZDialogExpander
{
public:
    // Controls are found by their ids as object names; false when one is missing.
    bool Attach(QWidget *dialog, bool startExpanded, int toggleId, int markerId,
                int captionHolderId);
    void Toggle();

    bool IsAttached() const { return m_attached; }
    bool IsExpanded() const { return m_expanded; }

private:
    void Collapse();
    void Expand();

    bool m_attached = false;
    bool m_expanded = false;
    QPointer<QWidget> m_dialog;
    QAbstractButton *m_toggle = nullptr;
    QString m_collapsedCaption;
    QString m_expandedCaption;
    std::vector<QPointer<QWidget>> m_below; // what collapsing hides
};
