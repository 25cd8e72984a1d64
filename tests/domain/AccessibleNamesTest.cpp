// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "domain/AccessibleNames.h"

namespace {

// Converts to UTF-8 std::string so that gtest prints a failing value as readable text and std::set
// can hold the names.
std::string s(const QString& text) { return text.toStdString(); }

// Pairs a menu row caption with the spoken name expected for its operator button; both are UTF-16
// literals read through QString::fromUtf16.
struct KindCase {
    const char16_t* rowCaption;
    const char16_t* name;
};

// The menu's twelve row captions and what their operator buttons are called.
const KindCase kKindCases[] = {
    {u"　＋　？？＋？", u"たしざん　２けた たす １けた"},
    {u"　－　？０－？", u"ひきざん　なんじゅう ひく １けた"},
    {u"　＋　？？＋？くりあがり", u"たしざん　くりあがり　２けた たす １けた"},
    {u"　－　？？－？くりさがり", u"ひきざん　くりさがり　２けた ひく １けた"},
    {u"　＋　？０＋？０", u"たしざん　なんじゅう たす なんじゅう"},
    {u"　－　？？０－？０", u"ひきざん　ひゃく　なんじゅう ひく なんじゅう"},
    {u"　＋　？？０＋？？０", u"たしざん　ひゃく　なんじゅう たす ひゃく　なんじゅう"},
    {u"　－　？？０－？？０", u"ひきざん　ひゃく　なんじゅう ひく ひゃく　なんじゅう"},
    {u"　＋　？？＋？？", u"たしざん　２けた たす ２けた"},
    {u"　－　？？－？？", u"ひきざん　２けた ひく ２けた"},
    {u"　×　　かけ算", u"かけ算"},
    {u"　÷　　わり算", u"わり算"},
};

// Besides matching each expected name, the set must end with as many names as there are cases, so
// any two rows that map to the same name shrink the set and fail.
TEST(AccessibleNames, KindButtonsAreNamedByTheirRowsProblems) {
    std::set<std::string> names;
    for (const KindCase& c : kKindCases) {
        const QString name = domain::kindName(QString::fromUtf16(c.rowCaption));
        EXPECT_EQ(s(name), s(QString::fromUtf16(c.name)));
        names.insert(s(name));
    }
    EXPECT_EQ(names.size(), std::size(kKindCases));
}

// mixName joins the two ends of a range, while mixDescription lists every given kind separated by
// "、"; the quiz and data modes must also not share a pattern description.
TEST(AccessibleNames, MixButtonsSayWhatTheyMix) {
    EXPECT_EQ(s(domain::mixName(QStringLiteral("かけ算"), QStringLiteral("わり算"))),
              s(QStringLiteral("まぜる　かけ算　から　わり算")));
    EXPECT_EQ(s(domain::mixDescription({QStringLiteral("かけ算"), QStringLiteral("わり算")})),
              s(QStringLiteral("かけ算、わり算　を　まぜた　もんだい")));
    EXPECT_NE(s(domain::patternDescription(domain::MenuMode::Quiz)),
              s(domain::patternDescription(domain::MenuMode::Data)));
}

// Operands and the typed answer come as narrow digit strings; the expected names show them spoken
// in full-width digits with the operator as a word.
struct AnswerCase {
    const char* left;
    const char16_t* op;
    const char* right;
    const char* answer;
    const char16_t* name;
};

// An empty answer ends the name at こたえ, while "0" is still spoken as an answer, so it is not
// treated as empty; 999 checks a three-digit answer.
TEST(AccessibleNames, AnswerBoxesFollowTheProblemAndTheTypedAnswer) {
    const AnswerCase cases[] = {
        {"2", u"×", "5", "", u"２ かける ５ は　こたえ"},
        {"2", u"×", "5", "10", u"２ かける ５ は　こたえ　１０"},
        {"30", u"－", "8", "", u"３０ ひく ８ は　こたえ"},
        {"308", u"－", "90", "0", u"３０８ ひく ９０ は　こたえ　０"},
        {"81", u"÷", "9", "999", u"８１ わる ９ は　こたえ　９９９"},
        {"12", u"＋", "7", "", u"１２ たす ７ は　こたえ"},
    };
    for (const AnswerCase& c : cases) {
        EXPECT_EQ(s(domain::answerBoxName(c.left, QString::fromUtf16(c.op), c.right, c.answer)),
                  s(QString::fromUtf16(c.name)));
    }
    // The right mark reads the answer straight after は and ends with まる, with no こたえ.
    EXPECT_EQ(s(domain::rightMarkName("12", QStringLiteral("＋"), "7", "19")),
              s(QStringLiteral("１２ たす ７ は １９　まる")));
}

// The caption is the file name without folder or .gif, and ASCII digits in it stay as written,
// while digitKeyName turns 7 into a full-width digit.
TEST(AccessibleNames, PicturesAreNamedByTheirFiles) {
    EXPECT_EQ(s(domain::pictureCaption(QStringLiteral("pas2t/はじめ.gif"))),
              s(QStringLiteral("はじめ")));
    EXPECT_EQ(s(domain::pictureCaption(QStringLiteral("pas2t/もういちど.gif"))),
              s(QStringLiteral("もういちど")));
    EXPECT_EQ(s(domain::pictureCaption(QStringLiteral("pas2t/100点.gif"))),
              s(QStringLiteral("100点")));
    EXPECT_EQ(s(domain::digitKeyName(7)), s(QStringLiteral("７")));
}

// Indexes 0 to 13 each give a non-empty name and the set proves all fourteen differ; 14 lies past
// the range and gives an empty name.
TEST(AccessibleNames, ColourButtonsHaveOneNameEach) {
    std::set<std::string> names;
    for (int index = 0; index < 14; ++index) {
        const QString name = domain::colourButtonName(index);
        EXPECT_FALSE(name.isEmpty()) << index;
        names.insert(s(name));
    }
    EXPECT_EQ(names.size(), 14u);
    EXPECT_TRUE(domain::colourButtonName(14).isEmpty());
}

TEST(AccessibleNames, NameKeysAndListRows) {
    EXPECT_EQ(s(domain::nameKeyName(QStringLiteral("あ"))), s(QStringLiteral("あ")));
    // A key with no text still gets a spoken name, so a blank key is not silent.
    EXPECT_EQ(s(domain::nameKeyName(QString())), s(QStringLiteral("くうはく")));

    struct RowCase {
        const char16_t* name;
        const char* minutes;
        const char* seconds;
        const char* score;
        const char16_t* spoken;
    };
    const RowCase rows[] = {
        {u"たろう", "3", "5", "90", u"２ばん　たろう　3分5秒　90点"},
        {u"", "", "", "", u"２ばん　まだ　ありません"},
        {u"はな", "", "", "", u"２ばん　はな"},  // a damaged entry keeps its name only
        {u"?", "0", "41", "100", u"２ばん　?　0分41秒　100点"},
    };
    for (const RowCase& r : rows) {
        EXPECT_EQ(s(domain::rankingRowName(QStringLiteral("２"), QString::fromUtf16(r.name),
                                           r.minutes, r.seconds, r.score)),
                  s(QString::fromUtf16(r.spoken)));
    }
}

}  // namespace

// Speech dictionaries read none of these signs: a pupil would hear the
// numbers run together ("さんじゅう はち こたえ").
TEST(AccessibleNames, NoSpokenNameHoldsASignTheReaderCannotSay) {
    // Full-width minus, equals, question mark, plus, times and divide; ASCII + and - are not in
    // this list.
    const QString signs = QStringLiteral("－＝？＋×÷");
    QStringList spoken;
    QStringList kindNames;
    // The captions themselves hold ？ and ＋, so the kind names prove that the conversion drops
    // them.
    for (const KindCase& c : kKindCases) {
        kindNames << domain::kindName(QString::fromUtf16(c.rowCaption));
    }
    spoken << kindNames;
    spoken << domain::mixName(kindNames.front(), kindNames.back());
    spoken << domain::mixDescription(kindNames);
    // ASCII + and - are fed in as operators too, so their names must also come out without any of
    // the listed signs.
    for (const char16_t* op : {u"＋", u"－", u"×", u"÷", u"+", u"-"}) {
        spoken << domain::answerBoxName("12", QString::fromUtf16(op), "3", "")
               << domain::answerBoxName("12", QString::fromUtf16(op), "3", "45")
               << domain::rightMarkName("12", QString::fromUtf16(op), "3", "45");
    }
    for (int index = 0; index < 14; ++index) {
        spoken << domain::colourButtonName(index) << domain::colourButtonDescription(index);
    }
    for (int digit = 0; digit < 10; ++digit) spoken << domain::digitKeyName(digit);
    spoken << domain::patternDescription(domain::MenuMode::Quiz)
           << domain::patternDescription(domain::MenuMode::Data)
           << domain::rankingRowName(QStringLiteral("１"), QStringLiteral("たろう"), "3", "5", "90")
           << domain::kAnswerBoxDescription << domain::kKeypadOkName << domain::kKeypadOkDescription
           << domain::kStartDescription << domain::kGradeDescription << domain::kHelpDescription
           << domain::kToMenuDescription << domain::kNameOkDescription
           << domain::kClearNameDescription << domain::kBackToQuizDescription
           << domain::kEraseDescription << domain::kQuizModeDescription
           << domain::kDataModeDescription << domain::kLayoutDescription << domain::kEndDescription
           << domain::kTimeDescription;
    // Streaming the text makes a failure show which name still holds a sign.
    for (const QString& text : spoken) {
        EXPECT_FALSE(text.isEmpty());
        for (QChar sign : signs) EXPECT_FALSE(text.contains(sign)) << s(text);
    }
}
