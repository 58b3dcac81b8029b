#pragma once

class QImage;
class QPainter;
class QPen;
class QPolygonF;

// While one of these lives on a thread, small strokes of wide solid pens that device contexts
// draw onto images are kept as images of the pixels they put down, and a stroke that recurs at
// the same place within the device pixels is laid from its image instead of being stroked and
// filled again. A kept image holds the colour times the coverage of each pixel, which blends
// onto the picture as the stroke's own fill does: the pixels are the same. Typeset drawing,
// repainted with the same few signs, keeps them; everything else strokes at every call.
class KZKeptStrokes
{
public:
    KZKeptStrokes();
    ~KZKeptStrokes();
    KZKeptStrokes(const KZKeptStrokes &) = delete;
    KZKeptStrokes &operator=(const KZKeptStrokes &) = delete;

    // Whether strokes are kept on this thread now.
    static bool Active();
    // Whether one of these lives on this thread, keeping on or off.
    static bool InScope();
    // Tests turn keeping off to compare with strokes drawn at every call.
    static void SetEnabled(bool on);
    // Forgets the thread's kept strokes.
    static void Clear();
    static int KeptCount();

    // For the device context: draws the outline of the points (device units before the
    // painter's transform, closed or not) with the pen from a kept image, keeping it first when
    // it is new. False when the stroke is not one to keep: the caller strokes it.
    static bool Draw(QPainter &painter, const QImage &device, const QPen &pen,
                     const QPolygonF &points, bool closed);
};
