// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own look on a desktop that wants another: a dark palette
// and another style are forced on the application before the program sets
// its look, as a dark desktop theme does at start-up. The screens must still
// show the design's colours, as flat fills, with crisp shapes, in a face
// whose zero cannot be taken for another sign.

#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "domain/ColourThemes.h"
#include "fonts/Fonts.h"
#include "fonts/Twips.h"
#include "screens/menu/MenuScreen.h"
#include "screens/quiz/QuizScreen.h"
#include "screens/results/ResultScreen.h"
#include "storage/RankingStore.h"
#include "support/DesignColours.h"
#include "support/FindControl.h"
#include "support/ScreenHarness.h"
#include "ui/Controls.h"

namespace {

const QColor kFace = designcolours::kButtonFace;
const QColor kBlack(0, 0, 0);

// What a dark desktop theme hands to Qt applications.
QPalette darkDesktopPalette() {
    QPalette dark(QColor(53, 53, 53));
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        dark.setColor(role, QColor(238, 238, 236));
    }
    dark.setColor(QPalette::Base, QColor(45, 45, 45));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    return dark;
}

QImage grabbed(QWidget* control) { return control->grab().toImage(); }

// Points well inside a button, clear of its bevel and of a centred caption.
QList<QPoint> fillPoints(const QSize& size) {
    const int w = size.width();
    const int h = size.height();
    return {{4, 4}, {w - 5, 4}, {4, h - 5}, {w - 5, h - 5}, {4, h / 2}, {w - 5, h / 2}};
}

// The darkest pixel of a control: its text, where it has one.
int darkestGrey(const QImage& image) {
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

}  // namespace

class ProgramLookTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ScreenHarness> program;
    QPalette desktopPalette;

    screens::MenuScreen* menu() const {
        return program->screen<screens::MenuScreen>(app::ScreenId::Menu);
    }
    screens::QuizScreen* quizScreen() const {
        return program->screen<screens::QuizScreen>(app::ScreenId::Quiz);
    }

    void expectFlatFill(QWidget* control, const QColor& colour) {
        const QImage image = grabbed(control);
        for (const QPoint& p : fillPoints(image.size())) {
            QCOMPARE(QColor(image.pixel(p)), colour);
        }
    }

    void openQuizScreen() {
        program->app.choice.layout = LayoutSize::Standard;
        program->app.screens.show(app::ScreenId::Quiz);
        QVERIFY(quizScreen() != nullptr);
    }

  private slots:
    // The palette the desktop gave, before any test or the program set one.
    void initTestCase() { desktopPalette = QApplication::palette(); }

    // Under the GTK platform theme with a dark theme, the desktop's own
    // palette really is dark, so the other cases test against it.
    void desktopIsDark() {
        if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") != QLatin1String("gtk3")) {
            QSKIP("runs under the GTK platform theme");
        }
        QVERIFY(qGray(desktopPalette.color(QPalette::Window).rgb()) < 100);
        QVERIFY(qGray(desktopPalette.color(QPalette::WindowText).rgb()) > 150);
    }

    void init() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkDesktopPalette());
        program = std::make_unique<ScreenHarness>();
        program->copyProgramFiles();
        app::startProgram(program->app);
        QVERIFY(menu() != nullptr);
    }

    void cleanup() { program.reset(); }

    void menuTextAndBackgroundsAreTheDesigns_data() {
        QTest::addColumn<QString>("name");  // the control's, or the window
        QTest::addColumn<QColor>("background");
        QTest::newRow("row 0") << "kindRows(0)" << designcolours::kMenuEvenRow;
        QTest::newRow("row 1") << "kindRows(1)" << designcolours::kMenuOddRow;
        QTest::newRow("データ") << "dataButton" << QColor(255, 192, 255);
        QTest::newRow("1024×768") << "layoutButtons(1)" << designcolours::kChosenLayout;
        QTest::newRow("800×600") << "layoutButtons(0)" << kFace;
        QTest::newRow("解像度") << "layoutPanel" << QColor(255, 255, 192);
        QTest::newRow("おわり") << "endButton" << kFace;
        QTest::newRow("３０　ぷん") << "thirtyMinutesOption" << kFace;
        QTest::newRow("window") << "window" << kFace;
    }

    void menuTextAndBackgroundsAreTheDesigns() {
        QFETCH(QString, name);
        QFETCH(QColor, background);
        screens::MenuScreen* m = menu();
        QWidget* w = name == QLatin1String("window") ? m : control<QWidget>(m, name);
        QVERIFY(w != nullptr);
        QCOMPARE(ui::background(w), background);
        QCOMPARE(w->palette().color(w->foregroundRole()), kBlack);
        if (w != m) {
            // On screen: the design's background around dark text.
            const QImage image = grabbed(w);
            if (qobject_cast<QPushButton*>(w) != nullptr) {
                expectFlatFill(w, background);
            } else {
                QCOMPARE(QColor(image.pixel(image.width() - 2, 1)), background);
            }
            QVERIFY2(darkestGrey(image) < 60, qPrintable(name));
        }
    }

    // Buttons show their colour as a flat fill, not a gradient over it.
    void colouredButtonsAreFlatFills() {
        expectFlatFill(control<QPushButton>(menu(), "dataButton"), QColor(255, 192, 255));
        expectFlatFill(control<QPushButton>(menu(), "layoutButtons", 1),
                       designcolours::kChosenLayout);
        click(control<QPushButton>(menu(), "layoutButtons", 0));
        expectFlatFill(control<QPushButton>(menu(), "layoutButtons", 0),
                       designcolours::kChosenLayout);
        expectFlatFill(control<QPushButton>(menu(), "layoutButtons", 1), kFace);
    }

    // Data mode turns the window pink; the standard buttons keep their face.
    void standardButtonsKeepTheirFaceInDataMode() {
        click(control<QPushButton>(menu(), "dataButton"));
        QCOMPARE(ui::background(menu()), designcolours::kDataMode);
        expectFlatFill(control<QPushButton>(menu(), "endButton"), kFace);
        expectFlatFill(control<QPushButton>(menu(), "helpButton"), kFace);
        expectFlatFill(control<QPushButton>(menu(), "patternButtons", 0), kFace);
    }

    void colourButtonsShowTheirSwatch() {
        openQuizScreen();
        for (int i = 0; i < domain::kColourButtonCount; ++i) {
            QPushButton* swatch =
                control<QPushButton>(quizScreen(), "colourButtons", static_cast<std::size_t>(i));
            const QImage image = grabbed(swatch);
            const QPoint middle(image.width() / 2, image.height() / 2);
            const QColor designed =
                designcolours::kColourButtonSwatches[static_cast<std::size_t>(i)];
            QCOMPARE(QColor(image.pixel(middle)), designed);
            expectFlatFill(swatch, designed);
        }
    }

    void quizScreenTextIsTheDesigns() {
        openQuizScreen();
        screens::QuizScreen* t = quizScreen();
        for (QWidget* w : std::initializer_list<QWidget*>{control<QPushButton>(t, "helpButton"),
                                                          control<QPushButton>(t, "menuButton")}) {
            QCOMPARE(w->palette().color(w->foregroundRole()), kBlack);
            expectFlatFill(w, kFace);
        }
        QCOMPARE(control<QLabel>(t, "timeCaption")
                     ->palette()
                     .color(control<QLabel>(t, "timeCaption")->foregroundRole()),
                 kBlack);
    }

    void resultScreenTextIsTheDesigns() {
        program->app.choice.patternNo = 0;
        program->app.lastResult.misses = 0;
        program->app.screens.show(app::ScreenId::Result);
        auto* r = program->screen<screens::ResultScreen>(app::ScreenId::Result);
        QVERIFY(r != nullptr);
        QPushButton* key = control<QPushButton>(r, "nameKeys", 0);
        QCOMPARE(key->palette().color(key->foregroundRole()), kBlack);
        expectFlatFill(key, kFace);
        QVERIFY(darkestGrey(grabbed(key)) < 60);
        QLabel* place = control<QLabel>(r, "places", 2);
        QCOMPARE(place->palette().color(place->foregroundRole()), kBlack);
        QCOMPARE(QColor(grabbed(place).pixel(1, 1)), designcolours::rankingRow(2));
        QVERIFY(darkestGrey(grabbed(place)) < 60);
    }

    // Shapes have hard edges: every pixel is the fill or what lies behind.
    void shapesHaveCrispEdges() {
        for (auto corners : {ui::ShapeBox::Corners::Square, ui::ShapeBox::Corners::Rounded}) {
            QWidget ground;
            ground.setFixedSize(120, 80);
            ui::setBackground(&ground, QColor(255, 255, 255));
            auto* shape = new ui::ShapeBox(&ground, corners, QColor(0, 0, 128));
            shape->setGeometry(10, 10, 97, 53);
            const QImage image = grabbed(&ground);
            int filled = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    QVERIFY(pixel == qRgb(0, 0, 128) || pixel == qRgb(255, 255, 255));
                    if (pixel == qRgb(0, 0, 128)) ++filled;
                }
            }
            if (corners == ui::ShapeBox::Corners::Square) {
                QCOMPARE(filled, 97 * 53);
            } else {
                QVERIFY(filled > 97 * 53 * 9 / 10 && filled < 97 * 53);
            }
        }
    }

    // A zero with a slash or a dot reads as another sign to a young pupil:
    // the face's "0" has no ink in its middle, and its digits are half a kana wide.
    void zeroIsPlainAndDigitsHalfWidth() {
        const QFont font = fonts::designFont(36, false);
        QCOMPARE(QFontInfo(font).family(), fonts::japaneseFontFamily());
        for (bool bold : {false, true}) {
            QFont face = font;
            face.setBold(bold);
            face.setPixelSize(96);
            QImage image(120, 120, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(face);
            painter.setPen(Qt::black);
            painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("0"));
            painter.end();
            QRect ink;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
                }
            }
            QVERIFY(ink.width() > 20 && ink.height() > 40);
            // The middle third of the zero's inside is empty.
            const QRect middle(ink.center().x() - ink.width() / 6,
                               ink.center().y() - ink.height() / 6, ink.width() / 3,
                               ink.height() / 3);
            for (int y = middle.top(); y <= middle.bottom(); ++y) {
                for (int x = middle.left(); x <= middle.right(); ++x) {
                    QVERIFY2(qGray(image.pixel(x, y)) > 200, "ink in the middle of the zero");
                }
            }
            const QFontMetrics metrics(face);
            for (char digit = '0'; digit <= '9'; ++digit) {
                QCOMPARE(metrics.horizontalAdvance(QLatin1Char(digit)) * 2,
                         metrics.horizontalAdvance(QChar(0x3042)));
            }
        }
    }

    // The mark is laid over a right answer: its ring goes round the widest
    // answers, three digits, without touching them, in both layouts and in
    // the dense cut of each picture.
    void marksRingAnswersWithoutTouchingThem_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("density");
        QTest::newRow("まる") << "まる.gif" << 1.0 << 1;
        QTest::newRow("まる２") << "まる２.gif" << 1.25 << 1;
        QTest::newRow("まる@2x") << "まる@2x.gif" << 1.0 << 2;
        QTest::newRow("まる２@2x") << "まる２@2x.gif" << 1.25 << 2;
    }

    void marksRingAnswersWithoutTouchingThem() {
        QFETCH(QString, picture);
        QFETCH(double, factor);
        QFETCH(int, density);
        const QImage mark = QImage(QStringLiteral(PORATTA_PROGRAM_DIR "/pas2t/") + picture)
                                .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!mark.isNull());
        // The answer text lies in the answer box, a little below the mark's top.
        const QRect answer(0, fonts::px(1080, factor) - fonts::px(960, factor),
                           fonts::px(1215, factor), fonts::px(735, factor));
        for (const char* digits : {"888", "100", "110", "777", "555", "198"}) {
            QImage text(mark.size(), QImage::Format_RGB32);
            text.setDevicePixelRatio(density);
            text.fill(Qt::white);
            QPainter painter(&text);
            painter.setFont(fonts::designFont(36, false, factor));
            painter.setPen(Qt::black);
            painter.drawText(answer, Qt::AlignHCenter | Qt::AlignTop, QLatin1String(digits));
            painter.end();
            int ringPixels = 0;
            for (int y = 0; y < mark.height(); ++y) {
                for (int x = 0; x < mark.width(); ++x) {
                    if (qAlpha(mark.pixel(x, y)) == 0) continue;
                    ++ringPixels;
                    // No ink under the ring, nor right beside it.
                    for (int dy = -density; dy <= density; ++dy) {
                        for (int dx = -density; dx <= density; ++dx) {
                            const QPoint near(x + dx, y + dy);
                            if (!text.rect().contains(near)) continue;
                            QVERIFY2(qGray(text.pixel(near)) > 160,
                                     qPrintable(QStringLiteral("%1 touched at %2,%3")
                                                    .arg(QLatin1String(digits))
                                                    .arg(near.x())
                                                    .arg(near.y())));
                        }
                    }
                }
            }
            QVERIFY(ringPixels > mark.width());
        }
    }

    // Hard edges on every bar colour: a mark's pixel is the ring's one red or
    // see-through, never a blend that would show as a fringe.
    void marksHaveNoFringe() {
        for (const char* name : {"まる.gif", "まる２.gif", "まる@2x.gif", "まる２@2x.gif"}) {
            const QImage mark =
                QImage(QStringLiteral(PORATTA_PROGRAM_DIR "/pas2t/") + QString::fromUtf8(name))
                    .convertToFormat(QImage::Format_ARGB32);
            QVERIFY(!mark.isNull());
            QSet<QRgb> opaque;
            for (int y = 0; y < mark.height(); ++y) {
                for (int x = 0; x < mark.width(); ++x) {
                    const QRgb pixel = mark.pixel(x, y);
                    QVERIFY(qAlpha(pixel) == 0 || qAlpha(pixel) == 255);
                    if (qAlpha(pixel) == 255) opaque.insert(pixel);
                }
            }
            QCOMPARE(opaque.size(), 1);
        }
    }

    // On a screen of two device pixels per pixel the pictures come from their
    // dense cut and take the same room as on any other screen.
    void picturesAreDenseOnDenseScreens() {
        if (qApp->devicePixelRatio() < 2) QSKIP("runs with QT_SCALE_FACTOR=2");
        openQuizScreen();
        const QSize markSize = QImage(QStringLiteral(PORATTA_PROGRAM_DIR "/pas2t/まる.gif")).size();
        const QPixmap mark = control<QLabel>(quizScreen(), "rightMarks", 0)->pixmap();
        QCOMPARE(mark.devicePixelRatio(), 2.0);
        QCOMPARE(mark.deviceIndependentSize().toSize(), markSize);
        const QSize startSize =
            QImage(QStringLiteral(PORATTA_PROGRAM_DIR "/pas2t/はじめ.gif")).size();
        QCOMPARE(control<QPushButton>(quizScreen(), "startButton")->iconSize(), startSize);
        const QIcon icon = control<QPushButton>(quizScreen(), "startButton")->icon();
        QCOMPARE(icon.pixmap(startSize, 2.0).size(), startSize * 2);
    }

    // Without the program's own face, the face fontconfig prefers for
    // Japanese; with no Japanese face at all, one line says what to install.
    void fontChoiceWithOtherFonts_data() {
        QTest::addColumn<QStringList>("fonts");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("complaint");
        const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu");
        const QString proportional =
            QStringLiteral("/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Regular.ttf");
        QTest::newRow("as installed") << QStringList{} << "BIZ UDGothic" << false;
        QTest::newRow("another Japanese face")
            << QStringList{dejaVu, proportional} << "BIZ UDPGothic" << false;
        QTest::newRow("no Japanese face") << QStringList{dejaVu} << "" << true;
    }

    void fontChoiceWithOtherFonts() {
        QFETCH(QStringList, fonts);
        QFETCH(QString, chosen);
        QFETCH(bool, complaint);
        QTemporaryDir folder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!fonts.isEmpty()) {
            // A fontconfig set-up with only these fonts, and the desktop's rules.
            QString config = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n");
            for (const QString& font : fonts) {
                const QFileInfo info(font);
                QVERIFY2(info.exists(), qPrintable(font));
                QString dir = font;
                if (info.isFile()) {
                    dir = folder.filePath(QStringLiteral("fonts"));
                    QDir().mkpath(dir);
                    QVERIFY(QFile::copy(font, dir + '/' + info.fileName()));
                }
                config += QStringLiteral("<dir>%1</dir>\n").arg(dir);
            }
            config += QStringLiteral("<cachedir>%1</cachedir>\n").arg(folder.filePath("cache"));
            config += QStringLiteral(
                "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n");
            QFile file(folder.filePath(QStringLiteral("fonts.conf")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(config.toUtf8());
            file.close();
            environment.insert(QStringLiteral("FONTCONFIG_FILE"), file.fileName());
        }
        QProcess choice;
        choice.setProcessEnvironment(environment);
        choice.start(QStringLiteral(PORATTA_FONT_CHOICE), {});
        QVERIFY(choice.waitForFinished(30000));
        QCOMPARE(choice.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(choice.readAllStandardOutput()).trimmed(), chosen);
        const QString errors = QString::fromUtf8(choice.readAllStandardError());
        QCOMPARE(errors.contains(QLatin1String(buildinfo::kJapaneseFontPackage)), complaint);
    }

    // A desktop's font settings may ask for no hinting or for the strongest; the
    // screens draw their texts the same either way, with the face's own hinting.
    void textIsTheSameWhateverHintingTheDesktopAsks() {
        QTemporaryDir folder;
        const auto screenshotsWith = [&](const QString& hintStyle) -> QString {
            const QString shots = folder.filePath(hintStyle);
            QDir().mkpath(shots);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("PORATTA_SCREENSHOT_DIR"), shots);
            if (!hintStyle.isEmpty()) {
                // The desktop's whole set-up, then its choice of hinting, as a desktop's
                // font settings add it last.
                QFile file(folder.filePath(hintStyle + QStringLiteral(".conf")));
                if (!file.open(QIODevice::WriteOnly)) return {};
                file.write(QStringLiteral(
                               "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                               "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                               "<match target=\"font\"><edit name=\"hintstyle\" mode=\"assign\">"
                               "<const>%1</const></edit></match>\n</fontconfig>\n")
                               .arg(hintStyle)
                               .toUtf8());
                file.close();
                environment.insert(QStringLiteral("FONTCONFIG_FILE"), file.fileName());
            }
            QProcess screenshots;
            screenshots.setProcessEnvironment(environment);
            screenshots.start(QCoreApplication::applicationFilePath(), {"screenshots"});
            if (!screenshots.waitForFinished(60000) || screenshots.exitCode() != 0) return {};
            return shots;
        };
        const QString asInstalled = screenshotsWith(QString());
        QVERIFY(!asInstalled.isEmpty());
        for (const QString& hintStyle : {QStringLiteral("hintnone"), QStringLiteral("hintfull")}) {
            const QString other = screenshotsWith(hintStyle);
            QVERIFY2(!other.isEmpty(), qPrintable(hintStyle));
            for (const QString& picture :
                 {QStringLiteral("menu.png"), QStringLiteral("result.png")}) {
                const QImage expected(asInstalled + '/' + picture);
                QVERIFY(!expected.isNull());
                QVERIFY2(QImage(other + '/' + picture) == expected,
                         qPrintable(hintStyle + ": " + picture + " differs"));
            }
        }
    }

    // Screenshots for a person to look at, when asked for.
    void screenshots() {
        const QString folder = qEnvironmentVariable("PORATTA_SCREENSHOT_DIR");
        if (folder.isEmpty()) QSKIP("PORATTA_SCREENSHOT_DIR not set");
        menu()->grab().save(folder + "/menu.png");
        click(control<QPushButton>(menu(), "dataButton"));
        menu()->grab().save(folder + "/menu-data.png");
        for (LayoutSize size : kBothLayouts) {
            program->app.choice.layout = size;
            program->app.screens.show(app::ScreenId::Quiz);
            click(control<QPushButton>(quizScreen(), "startButton"));
            quizScreen()->grab().save(folder +
                                      QStringLiteral("/test-%1.png").arg(layoutName(size)));
            program->app.screens.close(app::ScreenId::Quiz);
        }
        domain::RankingList list = domain::defaultList();
        list[0] = {QStringLiteral("ぱぴぷぺぽがぎぐげござじずぜ"), 1, 5, 100};
        QVERIFY(storage::RankingStore(program->folder.path()).write(0, list));
        program->app.choice.patternNo = 0;
        program->app.lastResult.misses = 0;
        program->app.choice.layout = LayoutSize::Standard;
        program->app.screens.show(app::ScreenId::Result);
        program->screen<screens::ResultScreen>(app::ScreenId::Result)
            ->grab()
            .save(folder + "/result.png");
    }
};

QTEST_MAIN(ProgramLookTest)
#include "ProgramLookTest.moc"
