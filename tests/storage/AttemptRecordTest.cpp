// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "domain/AttemptRecord.h"
#include "domain/ClassRecord.h"
#include "support/SampleAttempt.h"

using namespace domain;

namespace {

// Checks the domain helpers over attempts. Fact text and board signs are compared for each of the
// four operations, and each shown problem must turn back into its fact. Missed-fact counting must
// rank facts by how often they were missed, count how often each was asked, and honour a pupil and
// start-date filter.
TEST(Facts, TextsAndBoardSignsOfEveryOperation) {
    const struct {
        Fact fact;
        const char16_t* text;
        const char16_t* board;
    } cases[] = {
        {{66, Operation::Plus, 35}, u"６６＋３５", u"\uFF0B"},
        {{12, Operation::Minus, 8}, u"１２－８", u"\uFF0D"},
        {{3, Operation::Times, 4}, u"３×４", u"\u00D7"},
        {{12, Operation::Divide, 3}, u"１２÷３", u"\u00F7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(factText(c.fact), QString::fromUtf16(c.text));
        const domain::ShownProblem shown = shownProblemOf(c.fact);
        EXPECT_EQ(shown.operatorText, QString::fromUtf16(c.board));
        EXPECT_EQ(factOf(shown), c.fact);
    }
}

TEST(MissedFacts, MostMissedFirstWithTheirCounts) {
    std::vector<Attempt> attempts;
    // add copies the sample attempt for a pupil and day, then writes 999 as the first answer in
    // the listed slots so they count as wrong.
    auto add = [&](const QString& pupil, int day, std::initializer_list<int> wrongSlots) {
        Attempt attempt = sampleAttempt(pupil);
        attempt.date = QDate(2026, 12, day);
        for (const int slot : wrongSlots) attempt.problems[std::size_t(slot)].firstAnswer = 999;
        attempts.push_back(attempt);
    };
    add(QStringLiteral("taro"), 1, {0, 5});
    add(QStringLiteral("hana"), 2, {0});
    add(QStringLiteral("hana"), 3, {0, 4});
    // The sample leaves slot 3 wrong and slot 8 empty in every test.
    const std::vector<MissedFact> all = missedFacts(attempts, {});
    ASSERT_GE(all.size(), 4u);
    // Slot 3 is wrong in all three attempts, so its fact leads with 3 missed out of 3 asked.
    EXPECT_EQ(all[0].fact, (Fact{60, Operation::Plus, 35}));
    EXPECT_EQ(all[0].missed, 3);
    EXPECT_EQ(all[0].asked, 3);
    EXPECT_TRUE(all[0].cameIn(7));
    EXPECT_FALSE(all[0].cameIn(8));
    // The rest must follow in non-increasing order of misses.
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].missed, all[i].missed);
    EXPECT_EQ(missedFactLine(all[0]), QStringLiteral("６０＋３５　3かいちゅう　3かい　まちがい"));

    AttemptFilter hanaInDecember3;
    hanaInDecember3.pupil = QStringLiteral("hana");
    hanaInDecember3.from = QDate(2026, 12, 3);
    const std::vector<MissedFact> one = missedFacts(attempts, hanaInDecember3);
    // Only hana's attempt on day 3 passes the filter, so each fact counted was asked exactly once.
    for (const MissedFact& fact : one) EXPECT_EQ(fact.asked, 1);
    EXPECT_EQ(filteredAttempts(attempts, hanaInDecember3).size(), 1u);
}

}  // namespace
