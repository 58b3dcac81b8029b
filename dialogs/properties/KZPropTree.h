#pragma once

#include "core/KZLogFont.h"
#include "core/KZPropertyDialog.h"

class KZArrowCombo;
class KZDC;
class KZFontControls;
class KZPreviewArea;
class QCheckBox;
class QLineEdit;
class QSlider;

// "Tree Diagram Properties", shown while a tree diagram is created: the description of its
// branches per level, the space left between a branch and the next level, the branches' end
// marks, the probability labels and their font, with a picture of the branches. OK refuses a
// tree of more lines than a tree may have.
class KZPropTree : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZPropTree();

    // Refuses, with a message, a description of too large a tree; the dialog stays open.
    void OnOK() override;

    QString description;
    int spacePosition = 3; // 0-9, tenths of a column
    int startMark = 0;     // end-mark kinds
    int middleMark = 0;
    int endMark = 0;
    int startSize = kSizeMin; // slider positions: the mark size is twice the position
    int middleSize = kSizeMin;
    int endSize = kSizeMin;
    int branchProbabilities = 0;
    int vertexProbabilities = 0;
    int fractions = 0;
    KZLogFont font;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    // The six mark keys and the font of section "Tree".
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    void DrawPicture(KZDC &dc, const QRect &area);

    QLineEdit *m_description;
    QSlider *m_space;
    KZArrowCombo *m_startPicker;
    KZArrowCombo *m_middlePicker;
    KZArrowCombo *m_endPicker;
    QSlider *m_startSize;
    QSlider *m_middleSize;
    QSlider *m_endSize;
    QCheckBox *m_branchProbabilities;
    QCheckBox *m_vertexProbabilities;
    QCheckBox *m_fractions;
    KZFontControls *m_font;
    KZPreviewArea *m_picture;
};

// The second "Tree Diagram Properties": a finished tree is edited by ungrouping it, which
// "Ungroup Now" (OK) asks for.
class KZPropTreeRC : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZPropTreeRC();
};
