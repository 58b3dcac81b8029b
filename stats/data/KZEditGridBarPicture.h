#pragma once

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QRect>
#include <QStyle>

#include <optional>

class QScrollBar;

// A grid's scroll bar painted again from the pixels its last painting left, while nothing it
// shows has changed: the style's fills of a long bar cost as much as a page of cells. It
// watches the bar's events. The pixels are kept only when the bar is painted whole on a raster
// image at one device pixel a unit by a whole-pixel translation, and given back only onto the
// very pixels that were beneath it then. A bar that is pressed or under the mouse, styled by a
// style sheet or fading in and out is painted as before.
class KZEditGridBarPicture : public QObject
{
public:
    // Watches the bar and is destroyed with it.
    explicit KZEditGridBarPicture(QScrollBar *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Everything the style paints the bar from.
    struct Look
    {
        const QStyle *style = nullptr;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QSize size;
        QPalette palette;
        QFont font;
        QImage::Format format = QImage::Format_Invalid;
        Qt::Orientation orientation = Qt::Vertical;
        int minimum = 0;
        int maximum = 0;
        int value = 0;
        int position = 0;
        int singleStep = 0;
        int pageStep = 0;
        bool inverted = false;
        bool invertedControls = false;
        bool operator==(const Look &) const = default;
    };

    // True when the paint event was answered here.
    bool Paint(QEvent *event);
    bool MayKeep() const;
    Look LookNow(QImage::Format format) const;

    QScrollBar *m_bar;
    bool m_pressed = false; // a button went down on the bar and has not come up
    bool m_hovered = false; // the bar has had hover events since the mouse left it
    std::optional<Look> m_look;
    QImage m_beneath; // what the bar was painted on
    QImage m_picture;
};
