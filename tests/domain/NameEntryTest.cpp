// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "domain/NameEntry.h"
#include "domain/NameKeys.h"

namespace domain {
namespace {

// Keys 0 to 13 give the first fourteen kana in grid order, as the expected text shows. Each of
// those presses must add its character and return true. The fifteenth press returns false and
// leaves both text and length as they were.
TEST(NameEntryTest, FourteenKeysThenTheFifteenthIsIgnored) {
    NameEntry entry;
    for (int i = 0; i < 14; ++i) EXPECT_TRUE(entry.press(i)) << "key " << i;
    const QString fourteen = QStringLiteral("あいうえおかきくけこさしすせ");
    EXPECT_EQ(entry.enteredName(), fourteen);
    EXPECT_EQ(entry.nameLength(), 14);

    // Once fourteen characters are in, any further key is refused, whichever key it is.
    EXPECT_FALSE(entry.press(20));
    EXPECT_EQ(entry.enteredName(), fourteen);
    EXPECT_EQ(entry.nameLength(), 14);
}

TEST(NameEntryTest, ClearingAllowsAFullNameAgain) {
    NameEntry entry;
    // Key 45 is ん in the key table below. The name is filled with it first, so the later check
    // proves that clear really resets the length for a second full name.
    for (int i = 0; i < 14; ++i) entry.press(45);
    entry.clear();
    EXPECT_TRUE(entry.enteredName().isEmpty());
    EXPECT_EQ(entry.nameLength(), 0);
    // After the clear, all fourteen presses of the blank key must succeed. Each adds the
    // ideographic space U+3000, so the name becomes fourteen of them.
    for (int i = 0; i < 14; ++i) EXPECT_TRUE(entry.press(kBlankKey));
    EXPECT_EQ(entry.enteredName(), QString(14, QChar(0x3000)));
}

TEST(NameEntryTest, AnIndexThatIsNoKeyAddsNothing) {
    NameEntry entry;
    // These indices lie just outside the keys on both sides: -1 below, and 75 one past key 74, the
    // blank key in the table below.
    EXPECT_FALSE(entry.press(-1));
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
    EXPECT_TRUE(keyCaption(kBlankKey).isEmpty());
}

// The arrow keys move over the keyboard as its keys stand: columns of five from the right, with
// gaps in the や, わ and ん columns and before the blank key.
TEST(NameKeyArrowTest, ArrowsFollowTheGrid) {
    using domain::Arrow;
    struct Step {
        char16_t from;
        Arrow arrow;
        char16_t to;
    };
    const std::vector<Step> steps = {
        {u'あ', Arrow::Down, u'い'},  {u'お', Arrow::Down, u'お'},  {u'あ', Arrow::Up, u'あ'},
        {u'あ', Arrow::Left, u'か'},  {u'か', Arrow::Right, u'あ'}, {u'あ', Arrow::Right, u'あ'},
        {u'け', Arrow::Left, u'せ'},  {u'や', Arrow::Down, u'ゆ'},  {u'よ', Arrow::Up, u'ゆ'},
        {u'み', Arrow::Left, u'や'},  {u'る', Arrow::Left, u'わ'},  {u'め', Arrow::Left, u'ゆ'},
        {u'れ', Arrow::Left, u'を'},  {u'り', Arrow::Left, u'わ'},  {u'を', Arrow::Left, u'ん'},
        {u'ご', Arrow::Right, u'ん'}, {u'ぽ', Arrow::Left, u'　'},  {u'ぺ', Arrow::Left, u'ょ'},
        {u'ょ', Arrow::Down, u'　'},  {u'　', Arrow::Up, u'ょ'},    {u'ゃ', Arrow::Left, u'ゃ'},
    };
    // Finds a key's index by scanning kNameKeys for its character, or returns -1 when no key
    // carries it.
    auto indexOf = [](char16_t character) {
        for (int index = 0; index < kNameKeyCount; ++index) {
            if (kNameKeys[static_cast<std::size_t>(index)].character == character) return index;
        }
        return -1;
    };
    // Each step goes from a character to an index and back to a character, so the table reads as
    // the keyboard looks. A failure prints the start character and the arrow's number.
    for (const Step& step : steps) {
        const int from = indexOf(step.from);
        EXPECT_EQ(keyCharacter(nameKeyToward(from, step.arrow)), QString(QChar(step.to)))
            << "from " << keyCharacter(from).toStdString() << " arrow "
            << static_cast<int>(step.arrow);
    }
    // An index outside the keys comes back unchanged instead of landing on a key.
    EXPECT_EQ(nameKeyToward(-1, Arrow::Down), -1);
    EXPECT_EQ(nameKeyToward(kNameKeyCount, Arrow::Left), kNameKeyCount);
}

}  // namespace
}  // namespace domain
