#pragma once

#include "document/KZFigGroup.h"
#include "figures/annotation/KZEditDataVenn.h"
#include "figures/annotation/KZVennOutlines.h"

#include <QPoint>

#include <array>
#include <span>

class KZLogFont;

// A ready-made Venn diagram: a group whose members, built once by the factory in a fixed
// order, are the filled regions of its areas, the circles, the universal rectangle, the label
// arcs and box and the text boxes. Its own record says which areas are shaded and holds every
// text and one font, which reach the members at every drawing. Members are found by position
// and used only when they are of the kind their position calls for, so a damaged file
// with other figures there draws what it can and changes nothing else.
class KZFigVenn : public KZFigGroup
{
public:
    // What a member is for.
    enum class Part { Region, Circle, Universe, LabelArc, LabelBox, Text };

    // One row of a diagram's member table, in frame coordinates (0 to 1000 each way).
    struct Member
    {
        Part part;
        // The shade flag of a region; the text that shows a label arc, the label box or a
        // text box; -1 for the parts always drawn.
        int index;
        kzvenn::Outline (*outline)(); // regions
        // Boxes: the corners (x1, y1) and (x2, y2); label arcs: their four corners and
        // control points 4-6.
        std::array<QPoint, 7> points;
        int justify; // text boxes
    };

    // Builds the members; answers true.
    bool OnCreated() override;
    // The frame placed again and recalculated; answers true.
    bool CompleteCreation(const QPoint &releaseOnScreen) override;
    // The members of the table's kinds by its rules, whatever the draw mode.
    void DrawFigure(KZDC &dc, int outputKind) override;
    void FixOldTextSize() override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    // A copy of another diagram takes copies of its members instead of the ones it built.
    void CopyFrom(const KZFigure &other) override;
    // Dragged like a rectangle from corner 0; the members follow the frame.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Steps 0, 2, then complete.
    bool NextCreationStep() override;
    // The frame's, with what the members draw beyond it (the label arcs stand outside).
    KZRect GetBoundingRect(bool documentUnits) override;
    QString GetStatusText() const override;

    // Whether the member is the kind the part calls for, by type id and class.
    static bool IsPartOf(const KZFigure &member, Part part);

protected:
    KZFigVenn(int typeId, int statusStringId, std::unique_ptr<KZEditData> record);

    virtual std::span<const Member> Members() const = 0;
    virtual std::span<const bool> Shades() const = 0;
    virtual std::span<const QString> Texts() const = 0;
    virtual KZLogFont &Font() = 0;

private:
    KZFigure *BuildMember(const Member &row);
    // Whether the member is drawn, after its attributes are set for drawing.
    bool PrepareMember(KZFigure &member, const Member &row);

    int m_statusStringId;
};

// The two-set diagram (32813).
class KZFigVenn2 : public KZFigVenn
{
    KZ_DECLARE_SERIAL(KZFigVenn2)

public:
    static constexpr int kTypeId = 32813;
    // "Two Circle Venn Diagram".
    static constexpr int kStatusStringId = 35;

    KZFigVenn2();

    KZEditDataVenn2 &GetVennData() { return *m_vennData; }
    std::unique_ptr<KZEditData> CreateEditData() const override;

protected:
    std::span<const Member> Members() const override;
    std::span<const bool> Shades() const override { return m_vennData->shade; }
    std::span<const QString> Texts() const override { return m_vennData->texts; }
    KZLogFont &Font() override { return m_vennData->font; }

private:
    KZEditDataVenn2 *m_vennData;
};

// The three-set diagram (32814).
class KZFigVenn3 : public KZFigVenn
{
    KZ_DECLARE_SERIAL(KZFigVenn3)

public:
    static constexpr int kTypeId = 32814;
    // "Three Circle Venn Diagram".
    static constexpr int kStatusStringId = 36;

    KZFigVenn3();

    KZEditDataVenn3 &GetVennData() { return *m_vennData; }
    std::unique_ptr<KZEditData> CreateEditData() const override;

protected:
    std::span<const Member> Members() const override;
    std::span<const bool> Shades() const override { return m_vennData->shade; }
    std::span<const QString> Texts() const override { return m_vennData->texts; }
    KZLogFont &Font() override { return m_vennData->font; }

private:
    KZEditDataVenn3 *m_vennData;
};
