#pragma once

#include "model/KZParameter.h"

#include <QString>

#include <memory>

class GADBase;
class GADFactory;
class KZArchive;
class KZFigure;

// Link kinds. Stored in drawing files: never renumber.
enum KZLinkKind {
    KZLL_FREE = 0,
    KZLL_ONFIGURE = 1,
    KZLL_ONLINEPERP = 2,
    KZLL_ONEQUALLENGTH = 3,
    KZLL_ONANGLEBISECT = 4,
    KZLL_ONLINEPARA = 5,
    KZLL_ONCIRCLECENTRELINE = 6,
    KZLL_ONLINETANGENT = 7,
    KZLL_LOCKEDTOPOINT = 8,
    KZLL_LOCKEDTOINTERSECTION = 9,
    KZLL_LOCKEDTOTANGENTPOINT = 10,
    KZLL_LOCKEDTOCOT = 11,
    KZLL_FIGINTPERP = 12,
    KZLL_FIGINTPARA = 13,
    KZLL_FIGINTBISECT = 14,
    KZLL_FIGINTCIRCLECENTRELINE = 15,
};

// The name of a link kind ("KZLL_FREE" ...); the empty text for any other value.
QString LockKindName(int kind);

// Ties a control point to up to three other figures by figure id. A plain record owned by one
// control point or carried by an attracted point or relationship. Figures are found from the
// ids through the figure table each time, so a link never holds a stale figure pointer.
struct KZPointLink
{
    // The link fields of a control-point record: kind, three figure ids, three part indices,
    // owner id, owner point, choice, extra (INTs), the parameter, the reference slot (INT).
    void Serialize(KZArchive &ar);

    // The figures the ids name, looked up in the figure table; null for -1 or an id the table
    // does not hold.
    KZFigure *GetOwnerFigure(const GADFactory &factory) const;
    KZFigure *GetFirstFigure(const GADFactory &factory) const;
    KZFigure *GetSecondFigure(const GADFactory &factory) const;
    KZFigure *GetThirdFigure(const GADFactory &factory) const;
    // The shape the first (second) figure gives for intersections of the first (second) part;
    // null unless that part gives exactly one shape.
    std::unique_ptr<GADBase> GetFirstPartShape(const GADFactory &factory) const;
    std::unique_ptr<GADBase> GetSecondPartShape(const GADFactory &factory) const;

    int kind = KZLL_FREE;
    int firstId = -1;
    int secondId = -1;
    int thirdId = -1;
    int firstPart = 0; // the part index handed to the figure's geometry
    int secondPart = 0;
    int thirdPart = 0;
    int ownerId = -1;    // figure that owns the linked point
    int ownerPoint = -1; // index of the linked point in its owner
    // Which of several candidates: a snap-point index (kind 8), a tangent choice (7, 10), a
    // common-tangent touching point 1-4 (11).
    int choice = -1;
    int extra = 0;         // the angle-mark search's angle code; kept in files, never read here
    KZParameter parameter; // where the point sits on the first figure; an annotation anchor
    int referenceSlot = 1; // under which id (1-3) the link was last entered as a dependent
};
