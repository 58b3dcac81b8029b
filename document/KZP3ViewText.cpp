/*
 * Edits a text figure in place by laying a QPlainTextEdit over it, and routes commands and keys to
 * that editor while it is open. BeginTextEdit sets m_textEditor and m_textFigure together;
 * EndTextEdit clears both and records a change with the document. The command and key functions
 * rely on m_textEditor being set, so they belong to a running edit.
 */
#include "document/KZP3View.h"

#include "document/KZInPlaceTextFigure.h"
#include "document/KZP3Doc.h"
#include "document/KZP3ViewClientDC.h"
#include "model/KZFigure.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>

// A figure that is not editable text leaves a running edit untouched. Otherwise that edit is ended
// first, so that there is one editor at a time.
void KZP3View::BeginTextEdit(KZFigure *figure)
{
    auto *text = dynamic_cast<KZInPlaceTextFigure *>(figure);
    if (!text)
        return;
    EndTextEdit();
    {
        // The editor is laid over the box as drawn in the viewport's pixels.
        KZP3ViewClientDC client(*this);
        figure->Draw(client.DC(), false, m_document->GetOutputKind());
    }
    text->SetView(viewport());
    m_textEditor = text->BeginInPlaceEdit();
    if (!m_textEditor)
        return;
    m_textFigure = figure;
    m_textEditor->installEventFilter(this);
    Invalidate();
}

// Both members are cleared before the work starts, so a call arriving meanwhile finds no edit to
// end. The figure's data and point positions are taken before EndInPlaceEdit, because undo needs
// the earlier state; nothing is recorded when neither the text nor the points changed.
void KZP3View::EndTextEdit()
{
    KZFigure *figure = m_textFigure;
    m_textFigure = nullptr;
    // Without its editor the figure may be gone: it closes the editor when it goes.
    if (!m_textEditor)
        return;
    m_textEditor = nullptr;
    auto *text = dynamic_cast<KZInPlaceTextFigure *>(figure);
    std::unique_ptr<KZEditData> before = figure->CreateEditData();
    KZPointPositions pointsBefore = KZUndoFigPoints::PositionsOf(*figure);
    bool changed = false;
    {
        KZP3ViewClientDC client(*this);
        changed = text->EndInPlaceEdit(&client.DC());
    }
    setFocus();
    if (changed || KZUndoFigPoints::PositionsOf(*figure) != pointsBefore)
        m_document->RecordTextEdit(*figure, std::move(before), std::move(pointsBefore));
    Invalidate();
}

// Escape is swallowed after ending the edit, so the editor itself does not receive it.
bool KZP3View::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textEditor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        OnCommand(kzCmdEndInPlaceActivation);
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Returns true when the command was consumed. Any command not listed ends the edit and returns
// false, so the caller can carry it out on the finished figure.
bool KZP3View::TextEditorCommand(int id)
{
    QPlainTextEdit *editor = m_textEditor;
    switch (id) {
    case kzCmdCopy:
        editor->copy();
        return true;
    case kzCmdCut:
        editor->cut();
        return true;
    case kzCmdPaste:
        editor->paste();
        return true;
    case kzCmdDelete: {
        // A line break is one character here: deleting it takes the stored CR LF together.
        QTextCursor cursor = editor->textCursor();
        if (cursor.hasSelection())
            cursor.removeSelectedText();
        else
            cursor.deleteChar();
        // textCursor() returned a copy; the editor takes over its position only when it is set
        // back.
        editor->setTextCursor(cursor);
        return true;
    }
    case kzCmdEndInPlaceActivation:
        EndTextEdit();
        return true;
    default:
        EndTextEdit();
        return false;
    }
}

// Returning false leaves state untouched, for the caller to decide.
bool KZP3View::UpdateTextEditorCommand(int id, KZCommandState &state) const
{
    switch (id) {
    case kzCmdCopy:
    case kzCmdCut:
        state.enabled = m_textEditor->textCursor().hasSelection();
        return true;
    case kzCmdPaste: {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        state.enabled = data && data->hasText();
        return true;
    }
    case kzCmdDelete:
    case kzCmdEndInPlaceActivation:
        state.enabled = true;
        return true;
    default:
        return false;
    }
}

// The modifiers are passed on so that Shift with an arrow extends the selection. sendEvent
// delivers before it returns, so the event can live on the stack.
bool KZP3View::TextEditorKey(int key, Qt::KeyboardModifiers keys)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete: {
        QKeyEvent event(QEvent::KeyPress, key, keys);
        QCoreApplication::sendEvent(m_textEditor, &event);
        return true;
    }
    default:
        return false;
    }
}
