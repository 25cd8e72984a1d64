// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/NameEntry.h"

#include "domain/NameKeys.h"

namespace results {

static_assert(kNameKeys[0].character == u'あ' && kNameKeys[45].character == u'ん' &&
                  kNameKeys[73].character == u'ょ' && kNameKeys[kBlankKey].character == u'　',
              "the key grid gives each index its character");

QString keyCharacter(int pressedKey) {
    if (pressedKey < 0 || pressedKey >= kNameKeyCount) return {};
    return QString(QChar(kNameKeys[static_cast<std::size_t>(pressedKey)].character));
}

QString keyCaption(int index) { return index == kBlankKey ? QString() : keyCharacter(index); }

bool NameEntry::press(int pressedKey) {
    if (nameLength_ >= kMaxLength) return false;
    const QString character = keyCharacter(pressedKey);
    if (character.isEmpty()) return false;
    enteredName_ += character;
    ++nameLength_;
    return true;
}

void NameEntry::clear() {
    enteredName_.clear();
    nameLength_ = 0;
}

}  // namespace results
