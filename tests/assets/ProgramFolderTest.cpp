// SPDX-License-Identifier: GPL-3.0-or-later

// What the build lays out in the program folder: every picture and help
// text the screens load, in the form and size their controls need.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>
#include <cmath>
#include <vector>

#include "storage/ProgramFiles.h"

namespace {

const QDir kProgramDir(QStringLiteral(PORATTA_PROGRAM_DIR));

QString picturePath(const QString& name) { return kProgramDir.filePath("pas2t/" + name); }

// Twips of the screen design to whole pixels, rounding down: a picture
// must not overflow its control.
int pixels(int twips) { return twips / 15; }

struct PictureCase {
    QString name;
    QSize smallest;  // smaller would look lost on its control
    QSize largest;   // larger would not fit its control
};

std::vector<PictureCase> pictureCases() {
    std::vector<PictureCase> cases;
    // Keypad keys are 612 × 612 twips; the OK key 1452 × 612.
    for (int digit = 0; digit <= 9; ++digit) {
        cases.push_back({QStringLiteral("%1%1.gif").arg(digit), {36, 36}, {41, 41}});
    }
    cases.push_back({QStringLiteral("ＯＫ１.gif"), {88, 36}, {pixels(1452) + 1, 41}});
    // Start and grade buttons are 1572 × 615 twips.
    for (const char* name : {"はじめ.gif", "さいてん.gif", "もういちど.gif"}) {
        cases.push_back({QString::fromUtf8(name), {96, 36}, {pixels(1572) + 1, 41}});
    }
    // The mark lies from the answer box's left to the end of the row bar
    // (1335 twips) and from the bar's top down at most the bar's 975 twips;
    // it must cover the 1215 × 735 answer text. The large mark is 1.25 times that.
    cases.push_back(
        {QStringLiteral("まる.gif"), {pixels(1215), pixels(735)}, {pixels(1335), pixels(975)}});
    cases.push_back({QStringLiteral("まる２.gif"),
                     {pixels(1215 * 5 / 4), pixels(735 * 5 / 4)},
                     {pixels(1335 * 5 / 4), pixels(975 * 5 / 4)}});
    // The score lies from 1560, 6240 to the button panel (5640) and the clock (8160).
    for (int score = 0; score <= 100; score += 10) {
        cases.push_back({QStringLiteral("%1点.gif").arg(score),
                         {200, 80},
                         {pixels(5640 - 1560), pixels(8160 - 6240)}});
    }
    return cases;
}

// The build's list of pictures and the program's catalogue are one: nothing the program loads is
// missing, and nothing is painted that the program never loads.
TEST(ProgramFolder, HoldsExactlyThePicturesTheProgramLoads) {
    QStringList expected;
    for (const QString& name : storage::allPictureNames()) {
        expected << name
                 << QString(name).replace(QStringLiteral(".gif"), QStringLiteral("@2x.gif"));
    }
    QStringList found =
        QDir(kProgramDir.filePath(QStringLiteral("pas2t"))).entryList(QDir::Files, QDir::Name);
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected);
}

TEST(ProgramFolder, EveryPictureIsAGifThatFitsItsControl) {
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.name.toStdString());
        QImageReader reader(picturePath(c.name));
        ASSERT_EQ(reader.format(), QByteArray("gif"));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), c.smallest.width());
        EXPECT_GE(image.height(), c.smallest.height());
        EXPECT_LE(image.width(), c.largest.width());
        EXPECT_LE(image.height(), c.largest.height());
    }
}

bool isReddish(QRgb pixel) {
    return qAlpha(pixel) == 255 && qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The mark is laid over a right answer: the answer shows through its middle,
// the row bar through its corners, and a red ring runs round the middle.
TEST(ProgramFolder, MarksAreRedRingsOpenInTheMiddle) {
    for (const char* name : {"まる.gif", "まる２.gif"}) {
        SCOPED_TRACE(name);
        const QImage mark =
            QImage(picturePath(QString::fromUtf8(name))).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(mark.isNull());
        const int w = mark.width();
        const int h = mark.height();
        for (const QPoint see : {QPoint(w / 2, h / 2), QPoint(w / 3, h / 2), QPoint(0, 0),
                                 QPoint(w - 1, h - 1), QPoint(w - 1, 0), QPoint(0, h - 1)}) {
            EXPECT_EQ(qAlpha(mark.pixel(see)), 0) << see.x() << "," << see.y();
        }
        // Along the middle row and the middle column, from each edge inwards,
        // the ring is met before the see-through middle.
        auto ringBetween = [&](QPoint from, QPoint step) {
            for (QPoint p = from; p != QPoint(w / 2, h / 2); p += step) {
                if (isReddish(mark.pixel(p))) return true;
            }
            return false;
        };
        EXPECT_TRUE(ringBetween({0, h / 2}, {1, 0}));
        EXPECT_TRUE(ringBetween({w - 1, h / 2}, {-1, 0}));
        EXPECT_TRUE(ringBetween({w / 2, 0}, {0, 1}));
        EXPECT_TRUE(ringBetween({w / 2, h - 1}, {0, -1}));
    }
}

// The start and grade pictures cover their buttons, so they carry the
// button's own colour at the edges and the button looks all of a piece.
TEST(ProgramFolder, ButtonPicturesMatchTheirButtonColour) {
    struct Case {
        const char* name;
        QRgb button;
    };
    const Case cases[] = {{"はじめ.gif", qRgb(128, 255, 128)},
                          {"もういちど.gif", qRgb(128, 255, 128)},
                          {"さいてん.gif", qRgb(128, 255, 255)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = QImage(picturePath(QString::fromUtf8(c.name)));
        ASSERT_FALSE(image.isNull());
        const QRect edge = image.rect();
        for (const QPoint corner :
             {edge.topLeft(), edge.topRight(), edge.bottomLeft(), edge.bottomRight()}) {
            EXPECT_EQ(image.pixel(corner), c.button);
        }
    }
}

struct HelpCase {
    const char* name;
    int labelWidthTwips;
    int labelHeightTwips;
    int fontPixels;  // the label's font: 9 pt is 12 px, 9.75 pt is 13 px
};

// The label each help text is shown in: the quiz screen's for stages 1 to 3,
// the result screen's beside the name keyboard.
const HelpCase kHelpCases[] = {
    {"he2t11.txt", 4500, 1000, 12},
    {"he2t12.txt", 5300, 1100, 12},
    {"he2t13.txt", 4300, 1300, 12},
    {"he2t3.txt", 3612, 2292, 13},
};

QByteArray readHelpBytes(const char* name) {
    QFile file(kProgramDir.filePath(QStringLiteral("se2t/") + QString::fromUtf8(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

bool everyLineEndIsCrLf(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    }
    return bytes.endsWith("\r\n");
}

// The Japanese gothic faces are fixed-pitch: half-width letters take half
// the font size, all others a full one.
double widthInPixels(const QString& line, int fontPixels) {
    double width = 0;
    for (const QChar ch : line) {
        const bool halfWidth =
            ch.unicode() < 0x80 || (ch.unicode() >= 0xFF61 && ch.unicode() <= 0xFF9F);
        width += halfWidth ? fontPixels / 2.0 : fontPixels;
    }
    return width;
}

bool isHardForSecondGraders(QChar ch) {
    // Kanji beyond the few that first graders learn make the text unreadable.
    static const QString easyKanji = QStringLiteral("一二三四五六七八九十百上下左右中大小日月年円");
    return ch.script() == QChar::Script_Han && !easyKanji.contains(ch);
}

TEST(ProgramFolder, HelpTextsAreShiftJisLinesThatFitTheirLabels) {
    for (const HelpCase& c : kHelpCases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = readHelpBytes(c.name);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(everyLineEndIsCrLf(bytes));
        // A comma would split a sentence onto two lines of the label.
        EXPECT_FALSE(bytes.contains(','));

        QStringDecoder fromShiftJis("Shift_JIS");
        ASSERT_TRUE(fromShiftJis.isValid());
        const QString text = fromShiftJis(bytes);
        EXPECT_FALSE(fromShiftJis.hasError());

        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();  // after the final CR LF
        // The screens put an empty line before the first one.
        const double lineHeight = std::ceil(c.fontPixels * 1.1);
        EXPECT_LE((lines.size() + 1) * lineHeight, pixels(c.labelHeightTwips));
        for (const QString& line : lines) {
            SCOPED_TRACE(line.toStdString());
            EXPECT_FALSE(line.trimmed().isEmpty());
            EXPECT_LE(widthInPixels(line, c.fontPixels), pixels(c.labelWidthTwips));
            EXPECT_FALSE(std::any_of(line.begin(), line.end(), isHardForSecondGraders));
        }
    }
}

TEST(ProgramFolder, RankingFolderExists) {
    EXPECT_TRUE(QFileInfo(kProgramDir.filePath(QStringLiteral("kei2"))).isDir());
}

}  // namespace
