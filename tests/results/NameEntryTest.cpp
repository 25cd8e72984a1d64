// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "domain/NameEntry.h"
#include "domain/NameKeys.h"

namespace results {
namespace {

// A name takes at most fourteen key presses. Once it is full, press returns false and leaves the
// name as it was.
TEST(NameEntryTest, FourteenKeysThenTheFifteenthIsIgnored) {
    NameEntry entry;
    // Keys 0 to 13 give the first fourteen kana in grid order.
    for (int i = 0; i < 14; ++i) EXPECT_TRUE(entry.press(i)) << "key " << i;
    const QString fourteen = QStringLiteral("あいうえおかきくけこさしすせ");
    EXPECT_EQ(entry.enteredName(), fourteen);
    EXPECT_EQ(entry.nameLength(), 14);

    EXPECT_FALSE(entry.press(20));
    EXPECT_EQ(entry.enteredName(), fourteen);
    EXPECT_EQ(entry.nameLength(), 14);
}

TEST(NameEntryTest, ClearingAllowsAFullNameAgain) {
    NameEntry entry;
    // Index 45 is a kana key. Filling the name to its limit before clear shows that clear resets
    // the count, not only the text.
    for (int i = 0; i < 14; ++i) entry.press(45);
    entry.clear();
    EXPECT_TRUE(entry.enteredName().isEmpty());
    EXPECT_EQ(entry.nameLength(), 0);
    // The blank key adds an ideographic space, U+3000, which counts toward the fourteen like any
    // other character.
    for (int i = 0; i < 14; ++i) EXPECT_TRUE(entry.press(kBlankKey));
    EXPECT_EQ(entry.enteredName(), QString(14, QChar(0x3000)));
}

TEST(NameEntryTest, AnIndexThatIsNoKeyAddsNothing) {
    NameEntry entry;
    EXPECT_FALSE(entry.press(-1));
    // 75 is one past 74, the last index with a character, the ideographic space.
    EXPECT_FALSE(entry.press(75));
    EXPECT_EQ(entry.nameLength(), 0);
}

// Around the gaps of the grid the indices run on without holes.
TEST(KeyCharacterTest, KeysAroundTheGapsOfTheGrid) {
    const std::vector<std::pair<int, QString>> keys = {
        {34, QStringLiteral("も")}, {35, QStringLiteral("や")}, {36, QStringLiteral("ゆ")},
        {37, QStringLiteral("よ")}, {38, QStringLiteral("ら")}, {43, QStringLiteral("わ")},
        {44, QStringLiteral("を")}, {45, QStringLiteral("ん")}, {46, QStringLiteral("が")},
        {66, QStringLiteral("ぱ")}, {71, QStringLiteral("ゃ")}, {73, QStringLiteral("ょ")},
        {74, QStringLiteral("　")}};
    for (const auto& [index, character] : keys) EXPECT_EQ(keyCharacter(index), character) << index;
    // The blank key's caption is empty even though its character is a space.
    EXPECT_TRUE(keyCaption(kBlankKey).isEmpty());
}

}  // namespace
}  // namespace results
