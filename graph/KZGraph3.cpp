/*
 * Turns the graph's function definitions into curves, intersections, regions, integrals and
 * tangents, and draws them. Changes only raise Data.RecalcPending; the work is done later in
 * stages. RecompileFunctions comes first, since it sets an axes option that LayoutPlane hands to
 * the plane; Recalculate then needs the window limits of that plane, and Draw paints the results.
 * The ten user functions are followed in the same array by four boundary functions, which are
 * defined from the window when there are inequalities. Between operations each function is left
 * with its main branch current.
 */
#include "graph/KZGraph3.h"

#include "core/KZNumberFormat.h"
#include "core/KZPoint.h"
#include "document/KZVariableSubstitutions.h"
#include "platform/KZArchive.h"

#include <algorithm>

KZ_IMPLEMENT_SERIAL(KZGraph3, KZObject, 0)

namespace {

// Positions of the substitutions' constants m, a, b, c, d among a function's ranges.
constexpr std::array<int, 5> kRangeOfSubstitution = {
    KZFunctionConstantRanges::kM, KZFunctionConstantRanges::kA, KZFunctionConstantRanges::kB,
    KZFunctionConstantRanges::kC, KZFunctionConstantRanges::kD};

// The result indexes a function's ranges directly, so the list must keep their order, which
// differs from the m, a, b, c, d order of the substitutions. "c" gives 2; an unlisted name, or a
// capital letter, gives -1.
int RangeOfName(const QString &name)
{
    static const std::array<const char *, 5> names = {"a", "b", "c", "d", "m"};
    for (int i = 0; i < int(names.size()); ++i) {
        if (name == QLatin1String(names[size_t(i)]))
            return i;
    }
    return -1;
}

// The edges count as inside. A NaN coordinate fails every comparison and is therefore outside.
bool InWindow(const KZPlane2 &plane, const KZPoint &p)
{
    return p.x >= plane.GetXMinimum() && p.x <= plane.GetXMaximum() &&
           p.y >= plane.GetYMinimum() && p.y <= plane.GetYMaximum();
}

KZPoint At(const std::vector<KZFunctionSample> &samples, int i)
{
    const KZFunctionSample &s = samples[size_t(i)];
    return KZPoint(s.x, s.y);
}

// Segment i joins samples i and i + 1, so i must be below the last sample's index. One invisible
// end is enough to rule the segment out.
bool Usable(const std::vector<KZFunctionSample> &samples, int i)
{
    return samples[size_t(i)].visible && samples[size_t(i) + 1].visible;
}

// The box round the usable segments of one chunk of a branch; empty when it has none.
struct ChunkBox
{
    double left = 0, bottom = 0, right = 0, top = 0;
    bool empty = true;

    void Add(const KZFunctionSample &s)
    {
        // The first sample sets all four sides; growing from the initial zeros would stretch the
        // box to the origin.
        if (empty) {
            left = right = s.x;
            bottom = top = s.y;
            empty = false;
            return;
        }
        left = std::min(left, s.x);
        right = std::max(right, s.x);
        bottom = std::min(bottom, s.y);
        top = std::max(top, s.y);
    }
    bool Overlaps(const ChunkBox &other) const
    {
        // Touching counts as overlap, so the flat box of a horizontal stretch, with bottom equal
        // to top, can still meet another.
        return !empty && !other.empty && left <= other.right && other.left <= right &&
               bottom <= other.top && other.bottom <= top;
    }
};

// Chunk c covers the segments from c * length to the chunk's end.
std::vector<ChunkBox> ChunkBoxes(const std::vector<KZFunctionSample> &samples, int length)
{
    // Needs at least two samples, which IntersectPair checks first.
    const int segments = int(samples.size()) - 1;
    // Rounds up to leave room for a short last chunk: 125 samples make 124 segments, and chunks of
    // 3 give 126 / 3 = 42 boxes, the last with one segment.
    std::vector<ChunkBox> boxes(size_t((segments + length - 1) / length));
    for (int i = 0; i < segments; ++i) {
        if (!Usable(samples, i))
            continue;
        ChunkBox &box = boxes[size_t(i / length)];
        box.Add(samples[size_t(i)]);
        // Both ends go in, even when the second is the first sample of the next chunk; otherwise a
        // crossing on the joining segment could lie outside its box.
        box.Add(samples[size_t(i) + 1]);
    }
    return boxes;
}

// The sample array and the program of one branch.
void MakeBranchCurrent(KZFunction3 &function, int branch)
{
    // Array and program must switch together, or samples of one branch would be refined with the
    // formula of the other.
    function.SetCurrentArray(branch);
    function.data.SetCurrentProgram(branch == 1 ? KZFP_SECOND : KZFP_MAIN);
}

QString Bound(const char *form, double value)
{
    // Qt's printf keeps the C locale whatever the desktop's: the texts are compiled, not
    // shown.
    return QString::asprintf(form, value);
}

} // namespace

KZGraph3::KZGraph3() : Intersections(std::make_unique<KZPointOfInterestTable>())
{
    // The boundary functions are bound to the plane here as well, not just the user functions.
    for (KZFunction3 &function : Data.Functions)
        function.Reset(&Plane);
    Data.ApplyOptions(&Plane, nullptr);
}

void KZGraph3::ApplyOptions(const KZOptionGraph3 *options)
{
    Data.ApplyOptions(&Plane, options);
}

void KZGraph3::SetPixelRect(int left, int top, int right, int bottom)
{
    PixelRect = KZRect{left, top, right, bottom};
}

bool KZGraph3::LayoutPlane(KZDC *dc)
{
    // Labels are measured at the size they are drawn at; the factor is not stored, so a
    // graph just read would otherwise be laid out at full size.
    Data.Options.Axes.SizeFactor = Data.Options.Scale;
    return Plane.Layout(PixelRect.left, PixelRect.top, PixelRect.right, PixelRect.bottom, 0, 0,
                        0, 0, Data.Options.Axes, dc);
}

void KZGraph3::Serialize(KZArchive &ar)
{
    Data.Serialize(ar);
    if (ar.IsLoading()) {
        // Both lists work through a pointer to this object's plane, so after loading they are
        // given the current one.
        Data.Derivatives.SetPlane(&Plane);
        Data.Integrals.SetPlane(&Plane);
    }
}

// False means nothing changed and no recalculation was requested. Otherwise the result is true and
// one is pending, even if the request stored no value.
bool KZGraph3::ApplyConstants(const KZVariableSubstitutions &substitutions)
{
    if (!substitutions.IsChanged())
        return false;
    const KZVariableSubstitutions::Request &request = substitutions.request;
    if (request.mode == KZVariableSubstitutions::kSetValue ||
        request.mode == KZVariableSubstitutions::kAnimate) {
        const int i = request.index;
        // The index "none" (the count) names no constant: nothing is stored for it.
        if (i >= 0 && i < int(kRangeOfSubstitution.size())) {
            // A constant the substitutions do not reach becomes undefined in every user function
            // instead of keeping its old value.
            const double value =
                i < substitutions.GetCount() ? substitutions.GetValue(i) : kUndefinedValue;
            // The boundary functions are left out: their texts contain only numbers.
            for (int f = 0; f < KZGraphData3::kUserFunctions; ++f)
                Data.Functions[size_t(f)].data.constants.ranges[size_t(kRangeOfSubstitution[size_t(i)])]
                    .value = value;
        }
        Data.FamilyMode = false;
    } else if (request.mode == KZVariableSubstitutions::kFamily) {
        const KZNumberFormat format;
        // The family request is resolved by the constant's name, whereas a single value above goes
        // by its position.
        const int range = RangeOfName(substitutions.GetName(request.index));
        if (range >= 0) {
            for (int f = 0; f < KZGraphData3::kUserFunctions; ++f) {
                KZFunctionConstantRange &r = Data.Functions[size_t(f)].data.constants.ranges[size_t(range)];
                r.from = ParseNumber(format, request.from);
                r.to = ParseNumber(format, request.to);
                r.step = ParseNumber(format, request.step);
            }
        }
        Data.FamilyMode = true;
    }
    // The stages only test for a value above zero; Recalculate sets it back to 0.
    Data.RecalcPending = 2;
    return true;
}

void KZGraph3::RecompileFunctions()
{
    if (Data.RecalcPending <= 0)
        return;
    // Cleared first and raised again by any user function with angle functions, so the flag falls
    // when the last of them is edited away. RecalcPending stays set for Recalculate.
    Data.Options.Axes.RadiansOnlyAspect = false;
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i) {
        KZFunction3 &function = Data.Functions[size_t(i)];
        function.DefineWhenChanged();
        if (function.data.usesAngleFunctions)
            Data.Options.Axes.RadiansOnlyAspect = true;
    }
}

// The steps build on each other: the domain limits the sampling, and the samples must exist before
// they are transformed. The transformation works on the current array, hence the pass over both
// branches and the return to the main one.
void KZGraph3::UpdateFunction(KZFunction3 &function)
{
    function.ClipDomain();
    function.Resample();
    function.FindAllPointsOfInterest();
    for (int branch : {0, 1}) {
        MakeBranchCurrent(function, branch);
        function.TransformSamples();
    }
    MakeBranchCurrent(function, 0);
}

std::array<QString, 4> KZGraph3::BoundaryTexts() const
{
    // Limits are scaled so that the bounds lie just inside a window around the origin: -10 to 10
    // on both axes gives x>-9.3, x<9.4, y>-9.4 and y<9.3.
    const double left = Plane.GetXMinimum() * 0.93;
    const double right = Plane.GetXMaximum() * 0.94;
    const double bottom = Plane.GetYMinimum() * 0.94;
    const double top = Plane.GetYMaximum() * 0.93;
    // A minimum of zero stays zero when scaled, which would put the bound on the axis itself, so a
    // small positive number replaces it.
    return {Bound("x>%f", left == 0.0 ? 0.001 : left), Bound("x<%f", right),
            Bound("y>%f", bottom == 0.0 ? 0.002 : bottom), Bound("y<%f", top)};
}

void KZGraph3::Recalculate(const KZVariableSubstitutions *substitutions)
{
    if (Data.RecalcPending <= 0)
        return;
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
        UpdateFunction(Data.Functions[size_t(i)]);

    // Without inequalities the four texts are blank, which replaces any bounds kept from an
    // earlier pass.
    const bool inequalities = CountInequalities() >= 1;
    const std::array<QString, 4> bounds =
        inequalities ? BoundaryTexts() : std::array<QString, 4>{};
    for (int k = 0; k < 4; ++k) {
        // The boundaries occupy the slots right after the user functions: k = 2, the lower y
        // bound, goes to slot 12.
        KZFunction3 &boundary = Data.Functions[size_t(KZGraphData3::kUserFunctions + k)];
        boundary.data.definitionText = bounds[size_t(k)];
        boundary.DefineWhenChanged();
        UpdateFunction(boundary);
    }
    // Has to follow the boundary updates, because the boundaries take part in the search too.
    FindIntersections();
    BuildRegions();
    // The inequality tests leave another program current.
    for (KZFunction3 &function : Data.Functions)
        MakeBranchCurrent(function, 0);

    Data.Integrals.SetPlane(&Plane);
    Data.Integrals.CalculateAll(Data, substitutions);
    // Tangents of functions without a valid definition are dropped before the rest are calculated.
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i) {
        if (!Data.Functions[size_t(i)].data.valid)
            Data.Derivatives.RemoveForFunction(i);
    }
    Data.Derivatives.SetPlane(&Plane);
    Data.Derivatives.CalculateAll(Data, substitutions);
    // Cleared last, so another call without a new change returns at once.
    Data.RecalcPending = 0;
}

void KZGraph3::FindIntersections()
{
    // Resetting the counts is enough: old rows remain in the tables but are overwritten as new
    // ones arrive.
    for (KZFunction3 &function : Data.Functions)
        function.intersections.count = 0;
    Intersections->count = 0;
    const auto takesPart = [&](int i) {
        const KZFunction3 &f = Data.Functions[size_t(i)];
        return f.data.valid && f.bits.kind == KZFK_EXPLICIT;
    };
    for (int a = 0; a < KZGraphData3::kAllFunctions; ++a) {
        if (!takesPart(a))
            continue;
        // Starting at a + 1 visits each pair once and never matches a function with itself.
        for (int b = a + 1; b < KZGraphData3::kAllFunctions; ++b) {
            if (!takesPart(b))
                continue;
            const bool secondA = Data.Functions[size_t(a)].hasSecondBranch;
            const bool secondB = Data.Functions[size_t(b)].hasSecondBranch;
            // Two functions with second branches give four combinations. Their order matters to
            // the numbering, since points are numbered as they are found.
            IntersectBranches(a, 0, b, 0);
            if (secondA)
                IntersectBranches(a, 1, b, 0);
            if (secondA && secondB)
                IntersectBranches(a, 1, b, 1);
            if (secondB)
                IntersectBranches(a, 0, b, 1);
        }
    }
}

// IntersectPair reads whichever samples and programs are current, so both functions are switched
// before it and returned to their main branches afterwards.
void KZGraph3::IntersectBranches(int a, int branchA, int b, int branchB)
{
    KZFunction3 &fa = Data.Functions[size_t(a)];
    KZFunction3 &fb = Data.Functions[size_t(b)];
    MakeBranchCurrent(fa, branchA);
    MakeBranchCurrent(fb, branchB);
    IntersectPair(a, b);
    MakeBranchCurrent(fa, 0);
    MakeBranchCurrent(fb, 0);
}

void KZGraph3::IntersectPair(int a, int b)
{
    KZFunction3 &fa = Data.Functions[size_t(a)];
    const std::vector<KZFunctionSample> &p = fa.CurrentSamples();
    const std::vector<KZFunctionSample> &q = Data.Functions[size_t(b)].CurrentSamples();
    const int n = int(p.size());
    const int m = int(q.size());
    // A branch of under two points has no segment to cross.
    if (n < 2 || m < 2)
        return;
    // About forty chunks per branch: 401 samples give chunks of 10 segments. Under 40 samples the
    // division yields 0, and the minimum of 1 keeps the loops advancing and the index divisions
    // valid.
    const int ka = std::max(1, n / 40);
    const int kb = std::max(1, m / 40);
    // Chunks are compared by their boxes: chords that do not cross still hide an even
    // number of crossings.
    const std::vector<ChunkBox> boxesA = ChunkBoxes(p, ka);
    const std::vector<ChunkBox> boxesB = ChunkBoxes(q, kb);
    for (int i = 0; i < n - 1; i += ka) {
        const int iEnd = std::min(i + ka, n - 1);
        for (int j = 0; j < m - 1; j += kb) {
            const int jEnd = std::min(j + kb, m - 1);
            // With 401 samples on each side this costs 40 x 40 = 1600 box tests, and only
            // overlapping chunks go on to segment tests, out of 160000 possible ones.
            if (!boxesA[size_t(i / ka)].Overlaps(boxesB[size_t(j / kb)]))
                continue;
            for (int i2 = i; i2 < iEnd; ++i2) {
                if (!Usable(p, i2))
                    continue;
                for (int j2 = j; j2 < jEnd; ++j2) {
                    // A full table ends the whole pair; the check also guarantees
                    // RecordIntersection a free slot.
                    if (Intersections->count >= kMaxIntersections)
                        return;
                    if (!Usable(q, j2) ||
                        !SegmentsIntersect(At(p, i2), At(p, i2 + 1), At(q, j2), At(q, j2 + 1)))
                        continue;
                    // The middle of the first function's segment is the starting point for
                    // refining the crossing, which the chords only approximate.
                    const KZPoint mid((p[size_t(i2)].x + p[size_t(i2) + 1].x) / 2,
                                        (p[size_t(i2)].y + p[size_t(i2) + 1].y) / 2);
                    const KZPoint found =
                        fa.FindIntersection(Data.Functions[size_t(b)], mid.x, mid.y);
                    // The refined point can differ from the chord crossing and is kept only if it
                    // still lies in the window.
                    if (InWindow(Plane, found))
                        RecordIntersection(a, i2, b, j2, found);
                }
            }
        }
    }
}

void KZGraph3::RecordIntersection(int a, int segmentA, int b, int segmentB, const KZPoint &at)
{
    // The slot in the shared table; the number also goes into both functions' own rows, tying the
    // three together.
    const int16_t k = Intersections->count;
    const bool equation = Data.Functions[size_t(a)].data.relation == AS_EQUAL ||
                          Data.Functions[size_t(b)].data.relation == AS_EQUAL;
    // The two index fields depend on the table. If functions 0 and 3 cross at segments 17 and 42,
    // the shared row holds 0 and 3, function 0's row holds 17 and 3, and function 3's row holds 42
    // and 0.
    const auto row = [&](int first, int second) {
        KZPointOfInterest point;
        point.x = at.x;
        point.y = at.y;
        point.confirmed = true;
        point.kind = KZPOI_INTERSECTION;
        point.functionIndex = int16_t(first);
        point.reserved = int16_t(second);
        point.index = k;
        point.equationFlag = equation;
        return point;
    };
    Intersections->points[size_t(k)] = row(a, b);
    for (const auto &[function, segment, other] :
         {std::tuple{a, segmentA, b}, std::tuple{b, segmentB, a}}) {
        KZPointOfInterestTable &own = Data.Functions[size_t(function)].intersections;
        // When a function's own table is full its row is left out, while the shared table still
        // has the point.
        if (own.count < KZPointOfInterestTable::kCapacity)
            own.points[size_t(own.count++)] = row(segment, other);
    }
    ++Intersections->count;
}

void KZGraph3::Draw(KZDC &dc, int outputKind)
{
    const double scale = Data.Options.Scale;
    Data.Options.Axes.SizeFactor = scale;
    // Painted from back to front: regions, integrals and tangents lie under the axes, and the
    // curves come last.
    DrawRegions(dc);
    Data.Integrals.DrawAll(dc, outputKind);
    Data.Derivatives.DrawAll(dc, outputKind);
    // The plane has options of its own, so setting the factor in the graph's options alone would
    // not reach it.
    Plane.options.SizeFactor = scale;
    Plane.Draw(dc);
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i) {
        KZFunction3 &function = Data.Functions[size_t(i)];
        function.data.options.drawingScale = scale;
        // ShowSamples overrides the function's own switch for this drawing only; the saved value
        // is put back afterwards.
        const bool segments = function.drawSampleSegments;
        if (Data.ShowSamples)
            function.drawSampleSegments = true;
        if (Data.FamilyMode)
            function.DrawWithFamily(dc);
        else
            function.Draw(dc);
        function.drawSampleSegments = segments;
    }
}

void KZGraph3::AddIntegral(const KZIntegralFunction &integral, bool keep)
{
    // A negative first function is ignored without requesting a recalculation.
    if (integral.Function1 < 0)
        return;
    // The flag is set on a copy, leaving the caller's integral as it was. A second function of 0
    // or above makes it an area between two functions.
    KZIntegralFunction copy(integral);
    if (copy.Function2 >= 0)
        copy.BetweenFunctions = true;
    Data.Integrals.Add(copy, keep);
    Data.RecalcPending = 2;
}

int KZGraph3::AddTangent(const KZDerivativeFunction &tangent, bool force)
{
    // Returns 0 without requesting a recalculation when no function is named; otherwise the result
    // is that of the list's Add.
    if (tangent.FunctionIndex < 0)
        return 0;
    Data.RecalcPending = 2;
    return Data.Derivatives.Add(tangent, force);
}

int KZGraph3::CountInequalities() const
{
    int count = 0;
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
        count += IsInequalityCode(Data.Functions[size_t(i)].data.relation) ? 1 : 0;
    return count;
}

// Insertion sort by value, lowest first: if functions 0, 1 and 2 have the values 3, 1 and 2, the
// order begins 1, 2, 0.
KZFunctionOrder KZGraph3::OrderFunctionsAt(double x)
{
    KZFunctionOrder result;
    std::array<double, 11> values{};
    int placed = 0;
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i) {
        const double value = double(Data.Functions[size_t(i)].ValueAt(x));
        const bool has = value != kNoValue;
        int at = placed;
        if (has) {
            for (int p = 0; p < placed; ++p) {
                // The strict comparison puts a function behind earlier ones of equal value, so
                // ties keep function order.
                if (values[size_t(p)] > value) {
                    at = p;
                    break;
                }
            }
        }
        // Shifts from the end downwards, so that no entry is overwritten before it has been moved.
        for (int p = placed; p > at; --p) {
            values[size_t(p)] = values[size_t(p - 1)];
            result.order[size_t(p)] = result.order[size_t(p - 1)];
        }
        values[size_t(at)] = value;
        // A function without a value at x still takes a place, but its number is replaced by the
        // marker.
        result.order[size_t(at)] = has ? i : KZFunctionOrder::kNoValue;
        ++placed;
    }
    result.equal.fill(0);
    for (int p = 1; p < KZGraphData3::kUserFunctions; ++p) {
        // Neighbours with exactly the same value are both flagged: 1, 2, 2 gives 0, 1, 1. Missing
        // values are excluded, or two of them would pass as equal.
        if (values[size_t(p)] == values[size_t(p - 1)] && values[size_t(p)] != kNoValue)
            result.equal[size_t(p - 1)] = result.equal[size_t(p)] = 1;
    }
    return result;
}
