#pragma once

#include "core/KZLogFont.h"

#include <QWidget>

class KZColourButton;
class QComboBox;
class QFontComboBox;
class QPushButton;

// The five font controls of the property dialogs: face 1047, size in points 1038, the
// push-like "B" and "i" (1028 and 1027, or the ids given), colour 1039. They show a font
// record's face, size, weight 700, italic flag and colour, and rebuild it from what is set.
class KZFontControls : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFaceId = 1047;
    static constexpr int kSizeId = 1038;
    static constexpr int kBoldId = 1028;
    static constexpr int kItalicId = 1027;
    static constexpr int kColourId = 1039;

    explicit KZFontControls(QWidget *parent = nullptr, int boldId = kBoldId,
                            int italicId = kItalicId);
    // Dialogs with more than one font name all five controls.
    struct Ids
    {
        int face, size, bold, italic, colour;
    };
    explicit KZFontControls(const Ids &ids, QWidget *parent = nullptr);

    void Show(const KZLogFont &font);
    // Face, size, weight, italic and colour into the record; its other fields stay.
    void ReadBack(KZLogFont &font) const;

    // The size in hundredths of a millimetre as whole points.
    static QString SizeText(int size);
    // The points of the text in hundredths of a millimetre; a text that does not read as a
    // number above 0 keeps the previous size.
    static int SizeFromText(const QString &text, int previous);

    QFontComboBox *Face() const { return m_face; }
    QComboBox *Size() const { return m_size; }
    QPushButton *Bold() const { return m_bold; }
    QPushButton *Italic() const { return m_italic; }
    KZColourButton *Colour() const { return m_colour; }

Q_SIGNALS:
    // Any of the five changed.
    void Changed();

private:
    QFontComboBox *m_face;
    QComboBox *m_size;
    QPushButton *m_bold;
    QPushButton *m_italic;
    KZColourButton *m_colour;
};
