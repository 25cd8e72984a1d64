// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/menu/MenuScreen.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <tuple>

#include "domain/AccessibleNames.h"
#include "domain/PatternCatalogue.h"
#include "domain/PatternTitles.h"
#include "fonts/Fonts.h"
#include "ui/Controls.h"
#include "ui/ScreenReader.h"

namespace screens {

using fonts::TwipRect;

const QColor MenuScreen::kEvenRowColour(160, 234, 160);
const QColor MenuScreen::kOddRowColour(255, 224, 192);
const QColor MenuScreen::kLitRowColour(255, 255, 192);
const QColor MenuScreen::kDataModeColour(240, 192, 218);
const QColor MenuScreen::kChosenLayoutColour(255, 255, 128);

namespace {

const QString kCaption = QStringLiteral("ポラッタ計算　小学２年生　　　メニュー");
const QString kTimeFrameTitle = QStringLiteral("テスト　じかん");
constexpr int kClientWidth = 12195;
constexpr int kClientHeight = 8835;

constexpr int rowTop(int row) { return 360 + 600 * row; }

constexpr int kRowCount = domain::kKindCount;

// A pattern's button lies over the rows of its kinds, in the column the catalogue gives it: the
// kinds' own buttons beside their rows, the mixes' columns further right.
constexpr int columnLeft(int column) { return column == 0 ? 5400 : 6240 + 720 * (column - 1); }

constexpr TwipRect patternButtonRect(const domain::Pattern& pattern) {
    const int rows = pattern.kinds.last - pattern.kinds.first + 1;
    return {columnLeft(pattern.menuColumn), rowTop(pattern.kinds.first), 612, 600 * rows - 108};
}

// A kind's own button shows the sign its row starts with; a mix's button is bare.
QString patternButtonCaption(const domain::Pattern& pattern) {
    if (pattern.mix == domain::PatternMix::Mix) return {};
    return domain::kindRowCaption(pattern.kinds.first).trimmed().left(1);
}

struct HelpTexts {
    QString quizMode;
    QString dataMode;
};
const std::array<HelpTexts, 4> kHelpLines = {{
    {QStringLiteral("１２の問題の組合せで、２２の出題パターンがあります。"),
     QStringLiteral("上のボタンを押すと、トップ１０データ画面に変わります。")},
    {QStringLiteral("上のボタンを押すと、テスト画面に変わります。"),
     QStringLiteral("２２の出題パターンから選んでください。")},
    {QStringLiteral("トップ１０データを見るときは、「データ」ボタンを押してください。"),
     QStringLiteral("テストを行うときは、「テスト」ボタンを押してください。")},
    {QStringLiteral(
         "テスト時間を（５ふん）（１０ぷん）（２０ぷん）（３０ぷん）の中から選んでください。"),
     QString()},
}};

QString indexedName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QColor rowColour(int row) {
    return row % 2 == 0 ? MenuScreen::kEvenRowColour : MenuScreen::kOddRowColour;
}

}  // namespace

MenuScreen::MenuScreen(const domain::QuizChoice& choice) : choice_(choice) {
    setWindowTitle(kCaption);
    setFont(fonts::designFont(9, false));
    ui::setBackground(this, ui::buttonFace());
    layout_.setClientArea(this, kClientWidth, kClientHeight);
    setMouseTracking(true);
    installEventFilter(this);
    // Created back to front: end caps, title, rows, buttons, help lines.
    buildKindTable();
    buildHelpAndTitle();
    buildPatternButtons();
    buildRightColumn();
    for (QLabel* line : helpLines) line->raise();
    nameForScreenReader();
    orderForKeyboard();
}

// Tab follows the screen as it reads: the pattern buttons column by column, each
// top to bottom (the kinds' own buttons first), then the right column from the
// time down to the help. The screen opens on the first kind, never on "おわり".
void MenuScreen::orderForKeyboard() {
    auto byColumn = domain::kPatterns;
    std::sort(
        byColumn.begin(), byColumn.end(), [](const domain::Pattern& a, const domain::Pattern& b) {
            return std::tie(a.menuColumn, a.kinds.first) < std::tie(b.menuColumn, b.kinds.first);
        });
    QList<QWidget*> order;
    for (const domain::Pattern& pattern : byColumn) order << patternButtons[pattern.number];
    order << fiveMinutesOption << tenMinutesOption << twentyMinutesOption << thirtyMinutesOption
          << quizButton << dataButton << layoutButtons[0] << layoutButtons[1] << endButton
          << helpButton;
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

QWidget* MenuScreen::firstFocus() const { return patternButtons.value(0); }

void MenuScreen::buildKindTable() {
    for (int row = 0; row < kRowCount; ++row) {
        const int capHeight = 510;
        rowEndCaps[row] = new ui::ShapeBox(this, ui::ShapeBox::Corners::Square, rowColour(row));
        rowEndCaps[row + kRowCount] =
            new ui::ShapeBox(this, ui::ShapeBox::Corners::Square, rowColour(row));
        rowEndCaps[row]->setObjectName(indexedName("rowEndCaps", row));
        rowEndCaps[row + kRowCount]->setObjectName(indexedName("rowEndCaps", row + kRowCount));
        layout_.add(rowEndCaps[row], {480, rowTop(row), 255, capHeight});
        layout_.add(rowEndCaps[row + kRowCount], {9120, rowTop(row), 255, capHeight});

        auto* label = new QLabel(domain::kindRowCaption(row), this);
        label->setObjectName(indexedName("kindRows", row));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        ui::setBackground(label, rowColour(row));
        ui::keepPointerMoves(label);
        const bool lastRows = row >= 10;
        layout_.add(label, {720, rowTop(row), lastRows ? 8415 : 8412, lastRows ? 495 : 492}, 18,
                    true);
        kindRows[row] = label;
    }
}

void MenuScreen::buildPatternButtons() {
    auto addButton = [this](int patternNo, const QString& caption, TwipRect rect) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(indexedName("patternButtons", patternNo));
        ui::setBackground(button, ui::buttonFace());
        button->setMouseTracking(true);
        button->installEventFilter(this);
        button->setProperty("patternNo", patternNo);
        layout_.add(button, rect, 18, true);
        connect(button, &QPushButton::clicked, this,
                [this, patternNo] { patternClicked(patternNo); });
        patternButtons.insert(patternNo, button);
    };
    for (const domain::Pattern& pattern : domain::kPatterns) {
        addButton(pattern.number, patternButtonCaption(pattern), patternButtonRect(pattern));
    }
}

void MenuScreen::buildRightColumn() {
    // The frame is titled when the window is first painted (see eventFilter).
    timeFrame = new QGroupBox(this);
    timeFrame->setObjectName(QStringLiteral("timeFrame"));
    ui::setBackground(timeFrame, ui::buttonFace());
    layout_.add(timeFrame, {9840, 360, 1812, 1812}, 9, true);
    struct Option {
        QRadioButton** option;
        const char* name;
        QString caption;
    };
    const std::array<Option, 4> options = {{
        {&fiveMinutesOption, "fiveMinutesOption", QStringLiteral("５　ふん")},
        {&tenMinutesOption, "tenMinutesOption", QStringLiteral("１０　ぷん")},
        {&twentyMinutesOption, "twentyMinutesOption", QStringLiteral("２０　ぷん")},
        {&thirtyMinutesOption, "thirtyMinutesOption", QStringLiteral("３０　ぷん")},
    }};
    constexpr std::array<int, 4> kMinutes = {5, 10, 20, 30};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(options[i].caption, timeFrame);
        option->setObjectName(QLatin1String(options[i].name));
        ui::setBackground(option, ui::buttonFace());
        layout_.add(option, {480, 240 + 360 * i, i == 0 ? 1092 : 1215, 372}, 9, false);
        const int minutes = kMinutes[i];
        connect(option, &QRadioButton::clicked, this,
                [this, minutes] { timeOptionClicked(minutes); });
        *options[i].option = option;
    }

    auto button = [this](const char* name, const QString& caption, TwipRect rect, double points,
                         std::optional<QColor> colour) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        if (colour) ui::setBackground(b, *colour);
        layout_.add(b, rect, points, true);
        return b;
    };
    quizButton = button("quizButton", QStringLiteral("テスト"), {9960, 2280, 1575, 732}, 18,
                        ui::buttonFace());
    dataButton = button("dataButton", QStringLiteral("データ"), {9960, 3120, 1575, 732}, 18,
                        QColor(255, 192, 255));

    layoutPanel = new QLabel(QStringLiteral("解像度"), this);
    layoutPanel->setObjectName(QStringLiteral("layoutPanel"));
    layoutPanel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::setBackground(layoutPanel, QColor(255, 255, 192));
    ui::keepPointerMoves(layoutPanel);
    layout_.add(layoutPanel, {9960, 3960, 1575, 1815}, 15.75, true);

    layoutButtons[0] = button("layoutButtons(0)", QStringLiteral("800×600"),
                              {9960, 4440, 1575, 495}, 12, ui::buttonFace());
    layoutButtons[1] = button("layoutButtons(1)", QStringLiteral("1024×768"),
                              {9960, 5160, 1575, 495}, 12, kChosenLayoutColour);
    endButton =
        button("endButton", QStringLiteral("おわり"), {9960, 5880, 1572, 732}, 18, std::nullopt);
    // Checkable only so that screen readers tell the choice; the handlers
    // set the checks, so a click on the chosen button leaves it chosen.
    for (QPushButton* choice : {quizButton, dataButton, layoutButtons[0], layoutButtons[1]}) {
        choice->setCheckable(true);
        choice->setAutoExclusive(false);
    }
    helpButton = button("helpButton", QStringLiteral("使い方の説明"), {9960, 6720, 1572, 732}, 10.5,
                        std::nullopt);

    connect(quizButton, &QPushButton::clicked, this,
            [this] { setMode(domain::MenuMode::Quiz, ui::buttonFace()); });
    connect(dataButton, &QPushButton::clicked, this,
            [this] { setMode(domain::MenuMode::Data, kDataModeColour); });
    for (int i = 0; i < 2; ++i) {
        connect(layoutButtons[i], &QPushButton::clicked, this, [this, i] { layoutClicked(i); });
    }
    connect(endButton, &QPushButton::clicked, this, [this] { emit endRequested(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { helpClicked(); });
}

void MenuScreen::buildHelpAndTitle() {
    // Back to front: black shadow, white edge, green face.
    struct TitleLayer {
        QLabel** label;
        const char* name;
        QColor colour;
        int left;
        int top;
    };
    const std::array<TitleLayer, 3> layers = {
        {{&titleShadow, "titleShadow", QColor(0, 0, 0), 1710, 8085},
         {&titleHighlight, "titleHighlight", QColor(255, 255, 255), 1680, 8040},
         {&titleFace, "titleFace", QColor(0, 128, 0), 1695, 8055}}};
    for (const TitleLayer& layer : layers) {
        auto* title = new QLabel(QStringLiteral("ポラッタ算数"), this);
        title->setObjectName(QLatin1String(layer.name));
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::makeTransparent(title);
        ui::setForeground(title, layer.colour);
        ui::keepPointerMoves(title);
        layout_.add(title, {layer.left, layer.top, 9975, 495}, 24, true);
        *layer.label = title;
    }
    for (int k = 0; k < 4; ++k) {
        auto* line = new QLabel(this);
        line->setObjectName(indexedName("helpLines", k));
        ui::setBackground(line, QColor(192, 255, 192));
        ui::keepPointerMoves(line);
        layout_.add(line, {120, 7680 + 240 * k, 8655, 255}, 9.75, true);
        line->hide();
        helpLines[k] = line;
    }
}

void MenuScreen::nameForScreenReader() {
    std::array<QString, kRowCount> kindNames;
    for (int kind = 0; kind < kRowCount; ++kind) {
        kindNames[kind] = domain::kindName(kindRows[kind]->text());
    }
    for (const domain::Pattern& pattern : domain::kPatterns) {
        const QString& first = kindNames[pattern.kinds.first];
        const QString& last = kindNames[pattern.kinds.last];
        patternButtons[pattern.number]->setAccessibleName(
            pattern.mix == domain::PatternMix::Mix ? domain::mixName(first, last) : first);
    }
    describePatternButtons();
    // Connected after the mode handlers, so the descriptions follow the mode just set.
    for (QPushButton* modeButton : {quizButton, dataButton}) {
        connect(modeButton, &QPushButton::clicked, this, [this] { describePatternButtons(); });
    }
    quizButton->setAccessibleDescription(domain::kQuizModeDescription);
    dataButton->setAccessibleDescription(domain::kDataModeDescription);
    for (QPushButton* button : layoutButtons) {
        button->setAccessibleDescription(domain::kLayoutDescription);
    }
    endButton->setAccessibleDescription(domain::kEndDescription);
    helpButton->setAccessibleDescription(domain::kHelpDescription);
    for (QRadioButton* option :
         {fiveMinutesOption, tenMinutesOption, twentyMinutesOption, thirtyMinutesOption}) {
        option->setAccessibleDescription(domain::kTimeDescription);
    }
    // The title is read once, from its face; the other two layers only draw its edge.
    ui::screenreader::hide(titleShadow);
    ui::screenreader::hide(titleHighlight);
}

// What a press does depends on the mode; a mix button also tells every kind it mixes.
void MenuScreen::describePatternButtons() {
    const QString press = domain::patternDescription(mode_);
    for (const domain::Pattern& pattern : domain::kPatterns) {
        QPushButton* button = patternButtons[pattern.number];
        if (pattern.mix == domain::PatternMix::SingleKind) {
            button->setAccessibleDescription(press);
            continue;
        }
        QStringList mixed;
        for (int row = pattern.kinds.first; row <= pattern.kinds.last; ++row) {
            mixed << domain::kindName(kindRows[row]->text());
        }
        button->setAccessibleDescription(domain::mixDescription(mixed) + QStringLiteral("。") +
                                         press);
    }
}

void MenuScreen::load() {
    mode_ = domain::MenuMode::Quiz;
    // The first opening chooses the longest time; later ones keep the pupil's choice.
    if (!choice_.quizMinutes) {
        emit timeChosen(30);
        thirtyMinutesOption->setChecked(true);
    }
    const std::array<std::pair<int, QRadioButton*>, 4> byMinutes = {{{5, fiveMinutesOption},
                                                                     {10, tenMinutesOption},
                                                                     {20, twentyMinutesOption},
                                                                     {30, thirtyMinutesOption}}};
    bool matched = false;
    for (const auto& [minutes, option] : byMinutes) {
        if (choice_.quizMinutes == minutes) {
            option->setChecked(true);
            matched = true;
        }
    }
    if (!matched) {
        // No option fits the kept time: none is shown as chosen.
        for (const auto& entry : byMinutes) entry.second->setAutoExclusive(false);
        for (const auto& entry : byMinutes) entry.second->setChecked(false);
        for (const auto& entry : byMinutes) entry.second->setAutoExclusive(true);
    }
    helpShown_ = false;
    // Every opening of the menu starts from the larger layout, whatever its buttons show;
    // the buttons' checked state, which screen readers tell, says what is chosen.
    emit layoutChosen(domain::LayoutSize::Large);
    showChoiceChecked(domain::LayoutSize::Large);
    firstFocus()->setFocus(Qt::OtherFocusReason);
}

// Screen readers cannot see the colours that show the mode and the layout:
// the chosen buttons are checked (the program's look draws them as before).
void MenuScreen::showChoiceChecked(domain::LayoutSize size) {
    quizButton->setChecked(mode_ == domain::MenuMode::Quiz);
    dataButton->setChecked(mode_ == domain::MenuMode::Data);
    layoutButtons[0]->setChecked(size == domain::LayoutSize::Standard);
    layoutButtons[1]->setChecked(size == domain::LayoutSize::Large);
}

MenuScreen::RowSpan MenuScreen::rowsOf(int patternNo) {
    const domain::Pattern* pattern = domain::findPattern(patternNo);
    if (pattern == nullptr) return {0, -1};
    return {pattern->kinds.first, pattern->kinds.last};
}

void MenuScreen::timeOptionClicked(int minutes) { emit timeChosen(minutes); }

void MenuScreen::setMode(domain::MenuMode mode, const QColor& background) {
    mode_ = mode;
    quizButton->setChecked(mode == domain::MenuMode::Quiz);
    dataButton->setChecked(mode == domain::MenuMode::Data);
    for (QWidget* w :
         std::initializer_list<QWidget*>{this, timeFrame, fiveMinutesOption, tenMinutesOption,
                                         twentyMinutesOption, thirtyMinutesOption}) {
        ui::setBackground(w, background);
    }
    if (helpShown_) showHelpLines();
}

void MenuScreen::patternClicked(int index) {
    if (mode_ == domain::MenuMode::Quiz) {
        emit quizChosen(index);
    } else {
        emit topTenChosen(index);
    }
}

void MenuScreen::layoutClicked(int index) {
    const auto size = index == 1 ? domain::LayoutSize::Large : domain::LayoutSize::Standard;
    emit layoutChosen(size);
    for (int i = 0; i < 2; ++i) layoutButtons[i]->setChecked(i == index);
    for (QPushButton* b : layoutButtons) ui::setBackground(b, ui::buttonFace());
    ui::setBackground(layoutButtons[index], kChosenLayoutColour);
}

void MenuScreen::helpClicked() {
    if (helpShown_) {
        for (QLabel* line : helpLines) line->hide();
        helpShown_ = false;
    } else {
        showHelpLines();
        helpShown_ = true;
    }
}

void MenuScreen::showHelpLines() {
    for (int k = 0; k < 4; ++k) {
        helpLines[k]->show();
        helpLines[k]->setText(mode_ == domain::MenuMode::Quiz ? kHelpLines[k].quizMode
                                                              : kHelpLines[k].dataMode);
    }
}

void MenuScreen::resetRows() {
    for (int row = 0; row < kRowCount; ++row) ui::setBackground(kindRows[row], rowColour(row));
}

void MenuScreen::lightRows(int patternNo) {
    resetRows();
    const RowSpan span = rowsOf(patternNo);
    for (int row = span.first; row <= span.last; ++row) {
        ui::setBackground(kindRows[row], kLitRowColour);
    }
}

bool MenuScreen::eventFilter(QObject* watched, QEvent* event) {
    // A frame measures its title the moment it gets one, and that loads the first font. Titled
    // as the window paints, before its controls do, the menu reaches the screen without waiting
    // for it: the window is painted in the same turn, with the title.
    if (watched == this && event->type() == QEvent::Paint && timeFrame->title().isEmpty()) {
        timeFrame->setTitle(kTimeFrameTitle);
    }
    // Tab onto a pattern button lights its rows as the pointer does; the
    // focus the screen opens with, or a click's, leaves the rows to the pointer.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button != nullptr && button->property("patternNo").isValid() &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            lightRows(button->property("patternNo").toInt());
        }
    }
    if (event->type() == QEvent::MouseMove) {
        if (watched == this) {
            // Only the bare surface resets the rows: a pointer over any
            // control (a row label, the frame) leaves them as they are.
            const auto* move = static_cast<QMouseEvent*>(event);
            if (childAt(move->position().toPoint()) == nullptr) resetRows();
        } else if (auto* button = qobject_cast<QPushButton*>(watched)) {
            lightRows(button->property("patternNo").toInt());
        }
    }
    return ui::ScreenWindow::eventFilter(watched, event);
}

void MenuScreen::closedFromFrame() { emit endRequested(); }

}  // namespace screens
