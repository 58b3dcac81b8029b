#pragma once

#include <QToolBar>

class QComboBox;

// The toolbar that carries the zoom box. The box edits the process-wide zoom text
// (KZShellServices) and asks for the zoom command after every choice and keystroke; the view's
// zoom command reads the text and applies it.
class KZZoomSelect : public QToolBar
{
    Q_OBJECT

public:
    // The zoom command, and the box's control id (its object name).
    static constexpr int kZoomCommand = 32975;

    explicit KZZoomSelect(const QString &title, QWidget *parent = nullptr);

    // Puts the zoom box in the place of the zoom button, or at the end when the bar has no
    // such button, and fills it with the zoom steps.
    bool CreateZoomCombo();
    // Null before CreateZoomCombo.
    QComboBox *GetZoomCombo() const { return m_zoomCombo; }

    // The idle update: the box shows the zoom text, unless the user is in the box.
    void UpdateFromZoomText();
    // The idle update with a drawing active: the zoom text becomes that view's zoom, however
    // it was set, and the box shows it; not while the user is in the box or a zoom the box
    // asked for is still on its way.
    void ShowActiveZoom(const QString &viewZoomText);

Q_SIGNALS:
    // Delivered from the event loop, after the zoom text has been set: the main frame routes
    // it as the zoom command.
    void ZoomCommand();

private:
    void OnItemChosen(int index);
    void OnTextEdited(const QString &text);
    void PostZoomCommand();
    void ShowZoomText(const QString &text);
    bool UserIsInBox() const;

    QComboBox *m_zoomCombo = nullptr;
    bool m_commandPending = false;
};
