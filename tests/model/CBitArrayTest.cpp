/*
 * Checks two bit containers: CBitArray, a growing array that is either plain or run-length
 * compressed, and CBitField, a rectangle of bits addressed by row and column. The compressed tests
 * set bits one by one through CompressedWith and compare the raw bytes with an expected encoding,
 * then a random sequence holds a compressed array against a plain one. The order of setting
 * matters there, since a new bit may split or join runs already stored. The CBitField tests fix
 * its size formula, its answers outside the rectangle and its state after a repeated or refused
 * Create.
 */
#include "model/CBitArray.h"
#include "model/CBitField.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const CBitArray &bits)
{
    const auto span = bits.GetBytes();
    return {span.begin(), span.end()};
}

// Sets the bits in the order given, not sorted, because the encoding cases rely on a later bit
// falling inside a run made by an earlier one.
CBitArray CompressedWith(const std::vector<qint64> &setBits)
{
    CBitArray bits(true);
    for (qint64 b : setBits)
        bits.SetBit(b);
    return bits;
}

std::vector<qint64> Range(qint64 first, qint64 last)
{
    std::vector<qint64> r;
    for (qint64 b = first; b <= last; ++b)
        r.push_back(b);
    return r;
}

std::vector<qint64> Join(std::vector<qint64> a, const std::vector<qint64> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(CBitArray, PlainGrowsOnDemandWithSpareBytes)
{
    CBitArray bits;
    EXPECT_TRUE(bits.SetBit(100));
    EXPECT_EQ(bits.GetLength(), 13);
    // Bit 100 lies in byte 100 / 8 = 12, so the length becomes 13 bytes; the capacity is that plus
    // 100 spare.
    EXPECT_EQ(bits.GetCapacity(), 113);
    EXPECT_EQ(bits.GetBit(99), 0);
    EXPECT_EQ(bits.GetBit(100), 1);
    EXPECT_FALSE(bits.SetBit(100)); // already set

    bits.ClearBit(1000); // past the end: nothing
    EXPECT_EQ(bits.GetLength(), 13);
    bits.ClearBit(100);
    EXPECT_EQ(bits.GetBit(100), 0);

    EXPECT_EQ(bits.GetBit(-1), 0);
    EXPECT_FALSE(bits.SetBit(-8));
    EXPECT_EQ(bits.GetBit(5000), 0);
}

TEST(CBitArray, PlainRegrowReadsClear)
{
    CBitArray bits;
    bits.SetBit(100);
    // Shrinking keeps the buffer, so the old byte 12 may still be in it; growing back to 13 must
    // hand it out cleared.
    bits.SetSize(1);
    EXPECT_EQ(bits.GetCapacity(), 113);
    bits.SetSize(13);
    EXPECT_EQ(bits.GetBit(100), 0);

    bits.SetSize(0);
    EXPECT_EQ(bits.GetLength(), 0);
    EXPECT_EQ(bits.GetCapacity(), 0);
}

struct CompressedCase
{
    const char *name;
    std::vector<qint64> setBits;
    // A leading 0x01, then the bytes from bit 0 on. 0x00 and 0xFF open a run of clear or set bytes
    // and are followed by the run's length in two bytes, low byte first; another value is a
    // literal byte, with bit 0 lowest.
    std::vector<uint8_t> encoding;
};

class CBitArrayCompressed : public testing::TestWithParam<CompressedCase>
{
};

TEST_P(CBitArrayCompressed, Encoding)
{
    const CompressedCase &c = GetParam();
    const CBitArray bits = CompressedWith(c.setBits);
    EXPECT_EQ(Bytes(bits), c.encoding);
    EXPECT_EQ(bits.GetCapacity(), bits.GetLength());
    for (qint64 b : c.setBits)
        EXPECT_EQ(bits.GetBit(b), 1) << "bit " << b;
}

// SplitInsideClearRun: bit 80 is in byte 10, stored as a clear run of 10 and a literal; bit 40
// then hits byte 5 and cuts the run into 5 clear, a literal and 4 clear. LongGapSplitsIntoRuns:
// 70000 clear bytes exceed the two-byte length, so they become 65535 (FF FF) and 4465 (71 11).
INSTANTIATE_TEST_SUITE_P(
    Cases, CBitArrayCompressed,
    testing::Values(
        CompressedCase{"FirstBit", {0}, {0x01, 0x01}},
        CompressedCase{"FullByteBecomesSetRun", Range(0, 7), {0x01, 0xFF, 0x01, 0x00}},
        CompressedCase{"GapBecomesClearRun",
                       Join(Range(0, 7), {80}),
                       {0x01, 0xFF, 0x01, 0x00, 0x00, 0x09, 0x00, 0x01}},
        CompressedCase{"SplitInsideClearRun",
                       {80, 40},
                       {0x01, 0x00, 0x05, 0x00, 0x01, 0x00, 0x04, 0x00, 0x01}},
        CompressedCase{"SplitAtFirstByteOfRun",
                       {80, 40, 0},
                       {0x01, 0x01, 0x00, 0x04, 0x00, 0x01, 0x00, 0x04, 0x00, 0x01}},
        CompressedCase{"SplitAtLastByteOfRun",
                       {80, 40, 0, 32},
                       {0x01, 0x01, 0x00, 0x03, 0x00, 0x01, 0x01, 0x00, 0x04, 0x00, 0x01}},
        CompressedCase{"RunOfOneBecomesLiteral", {16, 8, 0}, {0x01, 0x01, 0x01, 0x01}},
        CompressedCase{"FullByteJoinsPreviousSetRun", Range(0, 15), {0x01, 0xFF, 0x02, 0x00}},
        CompressedCase{
            "FullByteJoinsNextSetRun", Join(Range(8, 15), Range(0, 7)), {0x01, 0xFF, 0x02, 0x00}},
        CompressedCase{"LongGapSplitsIntoRuns",
                       {8 * 70000},
                       {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x71, 0x11, 0x01}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CBitArray, CompressedAnswersAlreadySetAndIgnoresClear)
{
    CBitArray bits = CompressedWith(Range(0, 7));
    EXPECT_FALSE(bits.SetBit(3)); // inside a set run
    bits.SetBit(9);
    EXPECT_FALSE(bits.SetBit(9)); // literal with the bit set
    // A compressed array leaves its bits alone on ClearBit, so bit 3 still reads set.
    bits.ClearBit(3);
    EXPECT_EQ(bits.GetBit(3), 1);
    EXPECT_EQ(bits.GetBit(8), 0);
    EXPECT_EQ(bits.GetBit(100000), 0);
}

TEST(CBitArray, CompressedReadsLikePlain)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> position(0, 4000);
    CBitArray plain;
    CBitArray compressed(true);
    // Each third step sets the next bit from 2000 up to 2999, which fills bytes 250 to 374 in turn
    // and lengthens a set run. The return values must agree too when a bit comes up twice.
    for (int i = 0; i < 3000; ++i) {
        // Clustered bits make long set runs as well as literals and gaps.
        const int b = (i % 3 == 0) ? 2000 + i / 3 : position(random);
        EXPECT_EQ(plain.SetBit(b), compressed.SetBit(b)) << "bit " << b;
    }
    for (int b = 0; b < 4200; ++b)
        ASSERT_EQ(plain.GetBit(b), compressed.GetBit(b)) << "bit " << b;
}

TEST(CBitField, CreateFilledAndClearOne)
{
    CBitField field;
    ASSERT_TRUE(field.Create(10, 10, true));
    // The size is width * height / 8 + 1, here 100 / 8 + 1 = 13.
    EXPECT_EQ(field.GetByteCount(), 13);
    field.SetBit(3, 4, false);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(field.GetBit(r, c), !(r == 3 && c == 4)) << r << "," << c;
}

TEST(CBitField, OutsideReadsSetAndIgnoresWrites)
{
    CBitField field;
    field.Create(10, 10, false);
    // In a linear layout (0, 10) would share its index with (1, 0), so a write checked only
    // against the total size would spoil a bit inside; the loop below looks for that.
    const int outside[][2] = {{-1, 0}, {10, 0}, {0, 10}, {0, -1}};
    for (const auto &pos : outside) {
        field.SetBit(pos[0], pos[1], true);
        EXPECT_TRUE(field.GetBit(pos[0], pos[1]));
    }
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_FALSE(field.GetBit(r, c));
    field.SetBit(9, 9, true);
    EXPECT_TRUE(field.GetBit(9, 9));
    EXPECT_FALSE(field.GetBit(9, 8));
}

TEST(CBitField, RecreateResetsEveryBit)
{
    CBitField field;
    field.Create(20, 20, true);
    // Create takes width before height while GetBit takes row before column, hence 4 rows of 5.
    // The bits set by the first Create must not show through in the smaller field.
    field.Create(5, 4, false);
    EXPECT_EQ(field.GetByteCount(), 3);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_FALSE(field.GetBit(r, c));
}

TEST(CBitField, RefusesSidesPastTheLimit)
{
    CBitField field;
    field.Create(10, 10, false);
    // A refused Create doesn't keep the 10 x 10 field but leaves an empty one.
    EXPECT_FALSE(field.Create(CBitField::kMaxSide + 1, 1, false));
    EXPECT_EQ(field.GetWidth(), 0);
    EXPECT_EQ(field.GetByteCount(), 0);
    EXPECT_TRUE(field.GetBit(0, 0)); // an empty field has no inside
    EXPECT_FALSE(field.Create(5, -1, true));
}

TEST(CBitField, LargestFieldAddressesItsLastBit)
{
    CBitField field;
    const int side = CBitField::kMaxSide;
    ASSERT_TRUE(field.Create(side, side, false));
    // The cast widens before the multiplication, so the product isn't formed in int.
    EXPECT_EQ(field.GetByteCount(), qint64(side) * side / 8 + 1);
    field.SetBit(side - 1, side - 1, true);
    EXPECT_TRUE(field.GetBit(side - 1, side - 1));
    EXPECT_FALSE(field.GetBit(side - 1, side - 2));
    EXPECT_FALSE(field.GetBit(side - 2, side - 1));
}
