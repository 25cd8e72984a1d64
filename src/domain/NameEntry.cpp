// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/NameEntry.h"

#include <optional>

#include "domain/NameKeys.h"

namespace domain {

// Checking a few anchor keys at compile time means a reordered key table fails to build.
static_assert(kNameKeys[0].character == u'あ' && kNameKeys[45].character == u'ん' &&
                  kNameKeys[73].character == u'ょ' && kNameKeys[kBlankKey].character == u'　',
              "the key grid gives each index its character");

QString keyCharacter(int pressedKey) {
    // An index out of range gives an empty string, which press() treats as no key.
    if (pressedKey < 0 || pressedKey >= kNameKeyCount) return {};
    return QString(QChar(kNameKeys[static_cast<std::size_t>(pressedKey)].character));
}

// The blank key shows no caption, even though the character it enters is a full-width space.
QString keyCaption(int index) { return index == kBlankKey ? QString() : keyCharacter(index); }

namespace {

constexpr int kRows = 5;

// The index of the key at a place of the grid, if one stands there.
std::optional<int> keyAt(int left, int row) {
    // A linear scan over all keys that returns the first key at that column and row.
    for (int index = 0; index < kNameKeyCount; ++index) {
        const NameKey& key = kNameKeys[static_cast<std::size_t>(index)];
        if (key.left == left && key.row == row) return index;
    }
    return std::nullopt;
}

}  // namespace

int nameKeyToward(int index, domain::Arrow arrow) {
    // An index out of range is returned unchanged, as is the case when no key lies that way.
    if (index < 0 || index >= kNameKeyCount) return index;
    const NameKey& from = kNameKeys[static_cast<std::size_t>(index)];
    if (arrow == domain::Arrow::Up || arrow == domain::Arrow::Down) {
        const int step = arrow == domain::Arrow::Down ? 1 : -1;
        // Steps row by row in one column until a key stands there. For example, a gap in the
        // column is skipped over.
        for (int row = from.row + step; row >= 0 && row < kRows; row += step) {
            if (const std::optional<int> key = keyAt(from.left, row)) return *key;
        }
        return index;
    }
    // The columns run from the right: the next one to the left lies one step further left.
    const int left =
        from.left + (arrow == domain::Arrow::Left ? -detail::kColumnStep : detail::kColumnStep);
    // In the neighbouring column, the same row is tried first, then one row up and one down, and
    // so on out to four. The nearest row wins, and on a tie the upper one wins.
    for (int distance = 0; distance < kRows; ++distance) {
        for (int row : {from.row - distance, from.row + distance}) {
            if (const std::optional<int> key = keyAt(left, row)) return *key;
        }
    }
    return index;
}

bool NameEntry::press(int pressedKey) {
    // Once kMaxLength is reached, further presses are refused; false tells the caller that nothing
    // changed.
    if (nameLength_ >= kMaxLength) return false;
    const QString character = keyCharacter(pressedKey);
    if (character.isEmpty()) return false;
    // Each key adds one QChar, so nameLength_ stays equal to the name's length.
    enteredName_ += character;
    ++nameLength_;
    return true;
}

void NameEntry::clear() {
    // Both are reset together so that the length check in press() matches the emptied name.
    enteredName_.clear();
    nameLength_ = 0;
}

}  // namespace domain
