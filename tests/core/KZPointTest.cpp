/*
 * Pins the behaviour of the 2-D and 3-D point and vector classes: comparison with a tolerance,
 * arithmetic, lengths, angles, rotation and segment crossing, then their archive bytes and
 * creation by class name. The geometry tests build their values in place and share nothing. The
 * archive tests use a fixture whose helper serialises an object into memory, so that the exact
 * bytes can be compared or read back. The last test must register the classes before it can look
 * them up by name.
 */
#include "core/KZPoint.h"

#include "platform/KZArchive.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(KZPoint, EqualityAllowsOneHundredMillionthPerCoordinate)
{
    // The tolerance applies to each coordinate, not to the distance: both offsets of 0.9e-8
    // together lie about 1.27e-8 away and still compare equal.
    const KZPoint p(1.0, 2.0);
    EXPECT_TRUE(p == KZPoint(1.0 + 0.9e-8, 2.0 - 0.9e-8));
    EXPECT_FALSE(p != KZPoint(1.0 + 0.9e-8, 2.0 - 0.9e-8));
    EXPECT_FALSE(p == KZPoint(1.0 + 2e-8, 2.0));
    EXPECT_TRUE(p != KZPoint(1.0, 2.0 + 2e-8));
}

TEST(KZPoint, PointAndVectorArithmetic)
{
    KZPoint p(1.0, 2.0);
    const KZVector v(3.0, -4.0);
    EXPECT_EQ(p + v, KZPoint(4.0, -2.0));
    EXPECT_EQ(p - v, KZPoint(-2.0, 6.0));
    p += v;
    EXPECT_EQ(p, KZPoint(4.0, -2.0));

    const KZVector d = KZPoint(5.0, 7.0) - KZPoint(1.0, 2.0); // from the second to the first
    EXPECT_DOUBLE_EQ(d.dx, 4.0);
    EXPECT_DOUBLE_EQ(d.dy, 5.0);

    // -v * 2 is (-6, 8), and adding (1, 1) gives (-5, 9).
    const KZVector sum = -v * 2.0 + KZVector(1.0, 1.0);
    EXPECT_DOUBLE_EQ(sum.dx, -5.0);
    EXPECT_DOUBLE_EQ(sum.dy, 9.0);
    EXPECT_DOUBLE_EQ(PointDistance(KZPoint(1.0, 1.0), KZPoint(4.0, 5.0)), 5.0);
}

TEST(KZVector, LengthChangesKeepTheDirectionAndLeaveZeroAlone)
{
    KZVector v(3.0, 4.0);
    v.Normalize();
    EXPECT_DOUBLE_EQ(v.dx, 0.6);
    EXPECT_DOUBLE_EQ(v.dy, 0.8);
    v.SetLength(10.0);
    EXPECT_DOUBLE_EQ(v.dx, 6.0);
    EXPECT_DOUBLE_EQ(v.dy, 8.0);
    // A negative length also reverses the vector: (6, 8) becomes (-3, -4), not (3, 4).
    v.SetLength(-5.0);
    EXPECT_DOUBLE_EQ(v.dx, -3.0);
    EXPECT_DOUBLE_EQ(v.dy, -4.0);

    // A zero vector has no direction to scale. Dividing by its length would give NaN, so both
    // calls must leave it exactly zero.
    KZVector zero;
    zero.Normalize();
    EXPECT_EQ(zero.dx, 0.0);
    EXPECT_EQ(zero.dy, 0.0);
    zero.SetLength(7.0);
    EXPECT_EQ(zero.dx, 0.0);
    EXPECT_EQ(zero.dy, 0.0);
    EXPECT_FALSE(std::isnan(zero.dx));
}

TEST(KZVector, GetAngleGivesNoDirectionForNearZeroVectors)
{
    EXPECT_DOUBLE_EQ(KZVector(0.0, 1.0).GetAngle(), kPi / 2);
    EXPECT_DOUBLE_EQ(KZVector(-1.0, 0.0).GetAngle(), kPi);
    EXPECT_DOUBLE_EQ(KZVector(1.0, -1.0).GetAngle(), -kPi / 4);
    // kNoDirection stands in for an angle, so a caller has to compare with it before using the
    // result as radians. The limit is per component and includes 1e-8 itself, as the IsZero lines
    // show.
    EXPECT_EQ(KZVector().GetAngle(), kNoDirection);
    EXPECT_EQ(KZVector(0.9e-8, -0.9e-8).GetAngle(), kNoDirection);
    EXPECT_NE(KZVector(2e-8, 0.0).GetAngle(), kNoDirection);
    EXPECT_TRUE(KZVector(1e-8, -1e-8).IsZero());
    EXPECT_FALSE(KZVector(1.1e-8, 0.0).IsZero());
}

TEST(KZVector, AngleToIsAnticlockwiseInZeroToFullTurn)
{
    // Full-precision 2 * pi is about 1.8e-10 larger than this, which would break the 1e-12
    // tolerance below in the cases that wrap.
    const double fullTurn = 6.283185307; // the digits AngleTo works with
    const struct
    {
        double from;
        double to;
        double expected;
    } cases[] = {
        {0.0, kPi / 2, kPi / 2},     {kPi / 2, 0.0, fullTurn - kPi / 2},
        {1.0, 1.0, fullTurn}, // the same direction is a full turn, not 0
        {3.0, -3.0, fullTurn - 6.0}, {-3.0, 3.0, 6.0},
        {-kPi / 2, kPi / 2, kPi},
    };
    // From 3.0 to -3.0 the difference is -6.0, and one full turn is added to give about 0.283. A
    // difference of 0 also gains a turn, so the result lies above 0 and reaches up to the full
    // turn.
    for (const auto &c : cases) {
        const KZVector from(std::cos(c.from), std::sin(c.from));
        const KZVector to(std::cos(c.to), std::sin(c.to));
        EXPECT_NEAR(from.AngleTo(to), c.expected, 1e-12) << c.from << " -> " << c.to;
    }
}

TEST(KZVector, PerpendicularCosineAndParallel)
{
    const KZVector v(2.0, 1.0);
    // The perpendicular is a quarter turn anticlockwise: (2, 1) becomes (-1, 2).
    const KZVector p = v.Perpendicular();
    EXPECT_DOUBLE_EQ(p.dx, -1.0);
    EXPECT_DOUBLE_EQ(p.dy, 2.0);
    EXPECT_DOUBLE_EQ(v.CosAngleWith(p), 0.0);
    EXPECT_DOUBLE_EQ(KZVector(1.0, 0.0).CosAngleWith(KZVector(1.0, 1.0)), std::sqrt(0.5));
    // A zero vector gives cosine 0 instead of a division by zero, and below it is parallel to
    // nothing. Opposite directions do count as parallel.
    EXPECT_EQ(v.CosAngleWith(KZVector()), 0.0);

    EXPECT_TRUE(v.IsParallelTo(KZVector(4.0, 2.0)));
    EXPECT_TRUE(v.IsParallelTo(KZVector(-6.0, -3.0)));
    EXPECT_FALSE(v.IsParallelTo(KZVector(2.0, 1.1)));
    EXPECT_FALSE(v.IsParallelTo(KZVector()));
}

TEST(KZVector, RotateAndSetDirection)
{
    KZVector v(1.0, 0.0);
    // Without a sine, the positive root is taken: sqrt(1 - 0.36) = 0.8, an anticlockwise turn. A
    // clockwise turn therefore needs its sine passed in, as with w below.
    v.Rotate(0.6, kSineNotGiven);
    EXPECT_NEAR(v.dx, 0.6, 1e-15);
    EXPECT_NEAR(v.dy, 0.8, 1e-15);

    KZVector w(1.0, 2.0);
    w.Rotate(0.0, -1.0); // a quarter turn clockwise
    EXPECT_NEAR(w.dx, 2.0, 1e-15);
    EXPECT_NEAR(w.dy, -1.0, 1e-15);

    KZVector u(3.0, 4.0);
    // The length 5 is kept and just the angle is replaced, so (3, 4) ends at (-5, 0).
    u.SetDirection(kPi);
    EXPECT_NEAR(u.dx, -5.0, 1e-12);
    EXPECT_NEAR(u.dy, 0.0, 1e-12);
}

TEST(KZPoint, SegmentsIntersectCases)
{
    // In the two touch cases c lies on ab, and the side of d decides. For d = (5, -3) the cross
    // product with ab is -30 and the touch counts; for (5, 3) it is +30 and it does not. A shared
    // end point counts whatever the directions.
    const struct
    {
        const char *name;
        KZPoint a, b, c, d;
        bool expected;
    } cases[] = {
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
        {"apart", {0, 0}, {1, 1}, {5, 0}, {6, -1}, false},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
        {"shared end, collinear, apart", {0, 0}, {5, 0}, {0, 0}, {-5, 0}, true},
        {"shared end within 1e-8", {0, 0}, {5, 0}, {5 + 0.5e-8, 0}, {9, 3}, true},
        {"lines cross beyond one segment", {0, 0}, {10, 0}, {5, 1}, {5, 3}, false},
        // A touch counts only when the far end lies strictly on the negative side.
        {"touch from the negative side", {0, 0}, {10, 0}, {5, 0}, {5, -3}, true},
        {"touch from the positive side", {0, 0}, {10, 0}, {5, 0}, {5, 3}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SegmentsIntersect(c.a, c.b, c.c, c.d), c.expected) << c.name;
}

class KZPointArchiveTest : public ::testing::Test
{
protected:
    QByteArray Store(KZObject &object)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner block destroys the archive before the buffer's bytes are taken.
            KZArchive ar(&buffer, KZArchive::Store);
            object.Serialize(ar);
        }
        return buffer.data();
    }
};

TEST_F(KZPointArchiveTest, PointsStoreTheirDoublesAndVectorsNothing)
{
    KZPoint point(1.0, -2.0);
    // The bytes are x then y as little-endian doubles with no header: 1.0 ends in F0 3F and -2.0
    // in 00 C0.
    EXPECT_EQ(kztest::HexDump(Store(point)),
              QStringLiteral("00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 C0"));

    KZ3Point point3;
    point3.x = 0.5;
    point3.z = 2.0;
    const QByteArray bytes3 = Store(point3);
    ASSERT_EQ(bytes3.size(), 24);
    // QBuffer wants a non-const array; the cast does no harm because the buffer is opened for
    // reading.
    QBuffer in(const_cast<QByteArray *>(&bytes3));
    in.open(QIODevice::ReadOnly);
    KZArchive ar(&in, KZArchive::Load);
    KZ3Point read;
    read.Serialize(ar);
    EXPECT_EQ(read.x, 0.5);
    EXPECT_EQ(read.y, 0.0);
    EXPECT_EQ(read.z, 2.0);

    KZVector vector(3.0, 4.0);
    KZ3Vector vector3;
    vector3.dx = 1.0;
    EXPECT_TRUE(Store(vector).isEmpty());
    EXPECT_TRUE(Store(vector3).isEmpty());
}

TEST_F(KZPointArchiveTest, VectorReadsConsumeNothingAndShortPointsFail)
{
    // Eight bytes hold one double, enough for x but not for y.
    QByteArray bytes = QByteArray::fromHex("000000000000f03f");
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    KZArchive ar(&in, KZArchive::Load);
    KZVector vector(3.0, 4.0);
    vector.Serialize(ar);
    EXPECT_EQ(ar.BytesRemaining(), 8);
    EXPECT_EQ(vector.dx, 3.0);

    KZPoint point;
    try {
        point.Serialize(ar);
        FAIL() << "a point needs 16 bytes";
    } catch (const KZArchiveException &e) {
        EXPECT_EQ(e.cause(), KZArchiveException::EndOfFile);
    }
}

TEST(KZPoint, RuntimeClassesCreateZeroValues)
{
    // FromName finds a class by its registered name, so this has to come first.
    RegisterCorePointClasses();
    for (const char *name : {"KZPoint", "KZVector", "KZ3Point", "KZ3Vector"}) {
        const KZRuntimeClass *rc = KZRuntimeClass::FromName(QString::fromLatin1(name));
        ASSERT_NE(rc, nullptr) << name;
        EXPECT_EQ(rc->m_schema, 1) << name;
        std::unique_ptr<KZObject> object(rc->CreateObject());
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->GetRuntimeClass(), rc) << name;
    }
    std::unique_ptr<KZObject> point(KZ_RUNTIME_CLASS(KZPoint)->CreateObject());
    EXPECT_EQ(*static_cast<KZPoint *>(point.get()), KZPoint(0.0, 0.0));
}

} // namespace
