/*
 * Checks that Qt key values become the key numbers figures work with: navigation keys give 33 to
 * 40, both Enter keys give 13, letters and digits give their character codes, and keys without a
 * number, such as F1, give 0.
 */
#include "document/KZKeyCodes.h"

#include <gtest/gtest.h>

#include <Qt>

TEST(KZKeyCodes, QtKeysMapToTheFiguresNumbers)
{
    const struct {
        int qt;
        unsigned expected;
    } cases[] = {
        {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},   {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},    {Qt::Key_Up, 38},       {Qt::Key_Right, 39}, {Qt::Key_Down, 40},
        {Qt::Key_Delete, 46},  {Qt::Key_Enter, 13},    {Qt::Key_Return, 13}, {Qt::Key_A, 'A'},
        {Qt::Key_9, '9'},      {Qt::Key_F1, 0},        {Qt::Key_Shift, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KZKeyFromQt(c.qt), c.expected) << c.qt;
}
