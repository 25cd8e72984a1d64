// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <string_view>

#include "domain/Arrow.h"

namespace domain {

// One key of the hiragana name keyboard: where it lies in the key grid and
// the character it enters.
struct NameKey {
    int left = 0;  // twips
    int row = 0;   // 0..4, top to bottom
    char16_t character = 0;
};

inline constexpr int kNameKeyCount = 75;
inline constexpr int kBlankKey = 74;  // bottom left, no caption: enters U+3000

namespace detail {

// The grid as the pupil sees it, column by column from the right: the plain
// series あ..ん, the voiced series, ぱ, then the small ゃゅょ and the blank
// key. An ASCII space is a gap without a key.
inline constexpr int kRightmostColumnLeft = 9840;
inline constexpr int kColumnStep = 600;
inline constexpr std::array<std::u16string_view, 17> kColumns = {
    u"あいうえお", u"かきくけこ", u"さしすせそ", u"たちつてと", u"なにぬねの", u"はひふへほ",
    u"まみむめも", u"や ゆ よ",   u"らりるれろ", u"わ   を",    u"ん    ",     u"がぎぐげご",
    u"ざじずぜぞ", u"だぢづでど", u"ばびぶべぼ", u"ぱぴぷぺぽ", u"ゃゅょ 　"};

constexpr std::array<NameKey, kNameKeyCount> buildNameKeys() {
    std::array<NameKey, kNameKeyCount> keys{};
    int index = 0;
    for (std::size_t column = 0; column < kColumns.size(); ++column) {
        const int left = kRightmostColumnLeft - kColumnStep * static_cast<int>(column);
        for (std::size_t row = 0; row < kColumns[column].size(); ++row) {
            const char16_t c = kColumns[column][row];
            if (c != u' ') keys[index++] = NameKey{left, static_cast<int>(row), c};
        }
    }
    return keys;
}

}  // namespace detail

// The 75 keys by index, 0..74.
inline constexpr std::array<NameKey, kNameKeyCount> kNameKeys = detail::buildNameKeys();

// The character of a key, or nothing for an index that is no key.
QString keyCharacter(int pressedKey);

// The caption on a key: its character, none on the blank key.
QString keyCaption(int index);

// The key an arrow key leads to from a key, as the keys stand on the screen: up and down within
// its column, over the gaps; left and right to the neighbouring column, on the same row or the
// nearest row that has a key there. The key itself where there is none that way.
int nameKeyToward(int index, domain::Arrow arrow);

}  // namespace domain
