#pragma once

#include "core/KZLogFont.h"
#include "document/KZFigGroup.h"

#include <QString>

class KZPreferenceStore;

// What the tree diagram's creation dialog edits: the description, the space left to the
// continuation lines, the branches' end marks, the probability labels and their font. Only
// the lines built from it are kept.
struct KZTreeSettings
{
    // The description, the space position 3, the marks and font of section "Tree", the
    // probability flags off.
    void LoadDefaults(const KZPreferenceStore &store);

    QString description = QStringLiteral("2,3,3");
    int spacePosition = 3; // tenths of a column, 0-9
    int startMark = 0;     // end-mark kinds
    int middleMark = 0;
    int stopMark = 0;
    int startSize = 12; // stored mark sizes: twice the dialog's slider positions
    int middleSize = 12;
    int stopSize = 12;
    bool branchProbabilities = false; // 1/b on each branch
    bool vertexProbabilities = false; // the chance of reaching each vertex
    bool fractions = false;           // as maths fractions instead of two decimals
    KZLogFont font;
};

// A probability tree in a dragged box: from a root at the box's first side, every node of a
// level splits into equally likely branches, level by level to the opposite side. Each branch
// is a line with end marks and, on request, its probability; a white line continues it to the
// next level and may carry the probability of reaching the vertex there. It is a group of
// those lines and nothing more: it is written as a plain group and read back as one.
class KZFigTreeDiagram : public KZFigGroup
{
public:
    static constexpr int kTypeId = 33000;
    // What the properties dialog answers to have the view ungroup the tree.
    static constexpr int kUngroupCommand = 32714;
    // The factory's class of the tool's figures, never entered for files: in a drawing a tree
    // is a plain group.
    static const KZRuntimeClass kFactoryClass;

    KZFigTreeDiagram();

    // The drag spans the frame from the press corner.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    bool NextCreationStep() override;
    // The creation dialog edits the settings, then the lines are built; closing the dialog
    // without OK builds the tree it opened with. Always true.
    bool CompleteCreation(const QPoint &releaseOnScreen) override;
    // The dialog that offers to ungroup the tree: kUngroupCommand when it is accepted, else 0.
    int EditProperties(const KZPoint &pagePoint) override;

    KZTreeSettings &Settings() { return m_settings; }
    // The lines of the settings' tree, appended in frame coordinates: the deepest level
    // first, each branch followed by its continuation; GeometryChanged then places them. A
    // tree above the line limit builds nothing.
    void BuildLines();

private:
    KZTreeSettings m_settings;
};
