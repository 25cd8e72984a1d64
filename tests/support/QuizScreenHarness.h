// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>
#include <QtTest>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "domain/QuizSession.h"
#include "domain/TimeOfDay.h"
#include "screens/quiz/QuizScreen.h"
#include "support/ProblemsTestSupport.h"
#include "support/ScreenHarness.h"
#include "ui/Controls.h"

// A time of day that only moves when a test says so.
class ScriptedTimeOfDay final : public domain::TimeOfDaySource {
  public:
    QTime time{10, 0, 0};
    QTime now() override { return time; }
};

// A whole program whose quiz screen reads a scripted time of day, opened as the menu opens it:
// a pattern, a test time and a layout chosen.
class QuizScreenHarness : public ScreenHarness {
  public:
    explicit QuizScreenHarness(LayoutSize size = LayoutSize::Standard,
                               bool withProgramFiles = true) {
        auto scripted = std::make_unique<ScriptedTimeOfDay>();
        clock = scripted.get();
        useSession(std::make_shared<domain::QuizSession>(std::move(scripted)));
        if (withProgramFiles) copyProgramFiles();
        app.choice.patternNo = 0;
        app.choice.quizMinutes = 30;
        app.choice.layout = size;
    }

    screens::QuizScreen* open() {
        app.screens.show(app::ScreenId::Quiz);
        return screen();
    }
    using ScreenHarness::screen;
    screens::QuizScreen* screen() const {
        return ScreenHarness::screen<screens::QuizScreen>(app::ScreenId::Quiz);
    }

    // The session the quiz screen shows from now on, e.g. one with scripted problems; its clock
    // is the harness's only if it was made with it.
    void useSession(std::shared_ptr<domain::QuizSession> shown) {
        session = std::move(shown);
        app.screens.setFactory(app::ScreenId::Quiz, app::quizScreenFactory(app, session));
    }

    // A session with a scripted clock (the harness's from now on) whose problems are drawn from
    // the given outcomes in order: a board that is the same on every run.
    void useScriptedBoard(std::vector<int> draws) {
        auto time = std::make_unique<ScriptedTimeOfDay>();
        clock = time.get();
        auto random = std::make_unique<domain::testkit::ScriptedOutcomeSource>(std::move(draws));
        domain::testkit::ScriptedOutcomeSource* source = random.get();
        auto scripted = std::make_shared<domain::QuizSession>(std::move(time), std::move(random));
        source->watch(scripted->problems());
        useSession(std::move(scripted));
    }

    // The clock's timer fires at the given time of day, as when it wakes the screen. False when
    // the clock is not running: no tick comes then.
    bool tickAt(QTime time) {
        clock->time = time;
        auto* timer = control<QTimer>(screen(), "clockTimer");
        if (timer == nullptr || !timer->isActive()) return false;
        QTimerEvent fired(timer->timerId());
        QCoreApplication::sendEvent(timer, &fired);
        return true;
    }

    int correct(int slot) const { return session->row(slot).correctAnswer; }
    std::optional<int> entered(int slot) const { return session->row(slot).entered; }
    // An answer that is surely wrong for the slot, still of at most three digits.
    int wrong(int slot) const { return (correct(slot) + 1) % 1000; }

    ScriptedTimeOfDay* clock = nullptr;
    std::shared_ptr<domain::QuizSession> session;
};

// Chooses the box of a slot, types the digits of the value and presses OK.
inline bool typeAnswer(screens::QuizScreen* form, int slot, int value) {
    if (!pupilClicks(control<QPushButton>(form, "answerBoxes", slot))) return false;
    for (QChar digit : QString::number(value)) {
        if (!pupilClicks(control<QPushButton>(form, "digitKeys", digit.digitValue()))) return false;
    }
    return pupilClicks(control<QPushButton>(form, "keypadOkKey"));
}

// Leaves the result screen for the quiz screen as a pupil does: "もどる", once the screen
// offers it; a result that reaches the top 10 is named first.
inline bool leaveResults(const ScreenHarness& program) {
    ui::ScreenWindow* results = program.app.screens.window(app::ScreenId::Result);
    if (results == nullptr) return false;
    auto visibleButton = [results](const QString& text) -> QPushButton* {
        for (QPushButton* button : results->findChildren<QPushButton*>()) {
            if (button->text() == text && button->isVisible()) return button;
        }
        return nullptr;
    };
    const QString back = QStringLiteral("もどる");
    if (visibleButton(back) == nullptr) {
        if (!pupilClicks(visibleButton(QStringLiteral("あ")))) return false;
        if (!pupilClicks(visibleButton(QStringLiteral("OK")))) return false;
    }
    return pupilClicks(visibleButton(back));
}

// What a control shows as its picture, in one pixel format; null when it shows none.
inline QImage shownPicture(const QPushButton* button) {
    if (button->icon().isNull()) return {};
    return button->icon()
        .pixmap(button->iconSize())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
inline QImage shownPicture(const QLabel* image) {
    const QPixmap pixmap = image->pixmap();
    if (pixmap.isNull()) return {};
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
inline QImage pictureFile(const ScreenHarness& program, const QString& designPath) {
    return QImage(program.app.files.path(designPath))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// One row of the table of what the board shows in each of its states.
struct BoardView {
    BoardView(domain::BoardState state, int selectedSlot = -1, std::set<int> rightSlots = {})
        : state(state), selectedSlot(selectedSlot), rightSlots(std::move(rightSlots)) {}
    domain::BoardState state;
    int selectedSlot;          // the row shown while typing
    std::set<int> rightSlots;  // rows with a mark once graded
};

// The differences between what the pupil sees and the row of the state table, one per line.
inline QString boardMismatches(screens::QuizScreen* form, const BoardView& view) {
    using domain::BoardState;
    QStringList wrong;
    auto expect = [&](QWidget* control, bool visible) {
        if (control->isVisibleTo(form) != visible) {
            wrong << QStringLiteral("%1 should be %2")
                         .arg(control->objectName(), visible ? "shown" : "hidden");
        }
    };
    const bool typing = view.state == BoardState::Typing;
    const bool graded =
        view.state == BoardState::GradedSomeWrong || view.state == BoardState::GradedAllRight;
    const bool betweenQuizzes =
        view.state == BoardState::AfterLoad || view.state == BoardState::GradedAllRight;
    for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
        const bool rowShown =
            view.state != BoardState::AfterLoad && (!typing || slot == view.selectedSlot);
        const bool marked = graded && view.rightSlots.count(slot) == 1;
        for (QWidget* part :
             std::initializer_list<QWidget*>{control<ui::ShapeBox>(form, "boardShapes", slot),
                                             control<QLabel>(form, "leftOperandLabels", slot),
                                             control<QLabel>(form, "operatorLabels", slot),
                                             control<QLabel>(form, "rightOperandLabels", slot),
                                             control<QLabel>(form, "equalsLabels", slot)}) {
            expect(part, rowShown);
        }
        expect(control<QLabel>(form, "gradedAnswerLabels", slot), rowShown && !typing);
        expect(control<QPushButton>(form, "answerBoxes", slot), rowShown && !marked);
        expect(control<QLabel>(form, "rightMarks", slot), marked);
    }
    for (QPushButton* key : controls<QPushButton>(form, "digitKeys", 10)) expect(key, typing);
    expect(control<ui::ShapeBox>(form, "boardShapes", 10), typing);
    if (!typing) expect(control<QPushButton>(form, "keypadOkKey"), false);
    expect(control<QPushButton>(form, "startButton"), betweenQuizzes);
    expect(control<QPushButton>(form, "gradeButton"), view.state == BoardState::Running);
    expect(control<QPushButton>(form, "menuButton"), betweenQuizzes);
    expect(control<ui::ShapeBox>(form, "boardShapes", 11), true);
    expect(control<QPushButton>(form, "helpButton"), true);
    if (form->boardState() != view.state) wrong << QStringLiteral("board state differs");
    return wrong.join(QLatin1Char('\n'));
}
