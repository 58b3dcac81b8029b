#pragma once

#include <QWidget>

#include <functional>

class KZDC;

// The area where a property dialog draws its preview, named by the placeholder's id. Every
// paint erases it to the window colour and calls the dialog's painter on a device context of
// the area in device pixels.
class KZPreviewArea : public QWidget
{
public:
    using Painter = std::function<void(KZDC &dc, const QRect &area)>;

    KZPreviewArea(int id, QSize minimumSize, Painter painter, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_painter;
};
