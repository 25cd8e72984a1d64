// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

namespace domain {

// The name a pupil types on the hiragana keyboard, one character per key,
// at most 14.
class NameEntry {
  public:
    static constexpr std::int16_t kMaxLength = 14;

    // Adds the key's character; false (and nothing changes) when the name
    // already has 14 characters or the index is no key.
    bool press(int pressedKey);

    // "やりなおし": back to an empty name.
    void clear();

    const QString& enteredName() const { return enteredName_; }
    std::int16_t nameLength() const { return nameLength_; }

  private:
    QString enteredName_;
    std::int16_t nameLength_ = 0;
};

}  // namespace domain
