// SPDX-License-Identifier: GPL-3.0-or-later

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "screens/menu/MenuScreen.h"
#include "screens/results/TopTenScreen.h"
#include "storage/ListLock.h"
#include "storage/RankingStore.h"
#include "support/DesignColours.h"
#include "support/FindControl.h"
#include "support/ScreenHarness.h"
#include "support/SmallDisk.h"
#include "ui/Controls.h"

namespace {

const QByteArray kEmptyEntryBytes("\r\n 59 \r\n 59 \r\n 0 \r\n");

QStringList rowOf(const QWidget* screen, int row) {
    return {control<QLabel>(screen, "names", row)->text(),
            control<QLabel>(screen, "minutes", row)->text(),
            control<QLabel>(screen, "seconds", row)->text(),
            control<QLabel>(screen, "scores", row)->text()};
}

const QStringList kEmptyRow = {"", "", "", ""};

}  // namespace

// The top-10 data screen: the list as the file holds it, and the erase
// button that resets the file at once.
class TopTenScreenTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ScreenHarness> program;

    screens::TopTenScreen* data() const {
        return program->screen<screens::TopTenScreen>(app::ScreenId::TopTen);
    }
    QString kei2(int pattern) const {
        return program->path(QStringLiteral("kei2/t2a%1.txt").arg(pattern));
    }
    QByteArray fileBytes(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    void writeBytes(int pattern, const QByteArray& bytes) {
        QFile file(kei2(pattern));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void open(int pattern) {
        program->app.choice.patternNo = pattern;
        program->app.choice.layout = LayoutSize::Standard;
        program->app.screens.show(app::ScreenId::TopTen);
        QVERIFY(data() != nullptr);
    }
    void expectFixedCaptions() {
        const QStringList places = {"１", "２", "３", "４", "５", "６", "７", "８", "９", "１０"};
        for (std::size_t row = 1; row <= 10; ++row) {
            QCOMPARE(control<QLabel>(data(), "places", row)->text(),
                     places[static_cast<int>(row) - 1]);
            QCOMPARE(control<QLabel>(data(), "minuteUnits", row)->text(), QStringLiteral("分"));
            QCOMPARE(control<QLabel>(data(), "secondUnits", row)->text(), QStringLiteral("秒"));
            QCOMPARE(control<QLabel>(data(), "pointUnits", row)->text(), QStringLiteral("点"));
        }
    }

  private slots:
    void init() {
        program = std::make_unique<ScreenHarness>();
        storage::RankingStore(program->folder.path()).createMissing();
    }
    void cleanup() { program.reset(); }

    // Whatever the file holds, ten rows show; what could not be read is empty.
    void showsTheFileAsRead_data() {
        QTest::addColumn<QByteArray>("bytes");  // null: no file at all
        QTest::addColumn<QList<QStringList>>("rows");
        const QByteArray three(
            "\x82\xa0\x82\xa2\r\n 3 \r\n-5 \r\n 100 \r\n"  // あい, 3 minutes -5 seconds
            "\x82\xa4\r\n 59 \r\n 10 \r\n 90 \r\n"         // う with 59 minutes
            "\x81\x40\x82\xa8\r\n 0 \r\n 0 \r\n 0 \r\n");  // a blank and お
        const QList<QStringList> threeRows = {
            {"あい", "2", "55", "100"}, {"う", "", "", ""}, {"　お", "0", "0", "0"}};
        auto padded = [](QList<QStringList> rows) {
            while (rows.size() < 10) rows << kEmptyRow;
            return rows;
        };
        QTest::newRow("fresh file") << kEmptyEntryBytes.repeated(10) << padded({});
        QTest::newRow("whole list") << three + kEmptyEntryBytes.repeated(7) << padded(threeRows);
        QTest::newRow("missing file") << QByteArray() << padded({});
        QTest::newRow("short file") << three << padded(threeRows);
        QTest::newRow("cut inside a record") << three + "\x82\xa9\r\n 4 \r\n" << padded(threeRows);
        QTest::newRow("huge garbage line")
            << three + QByteArray(2 * 1024 * 1024, '\x01') << padded(threeRows);
        // Bytes that are no text show as marks; the record itself is kept.
        QTest::newRow("not Shift-JIS") << QByteArray("\xff\xfe\r\n 1 \r\n 2 \r\n 3 \r\n")
                                       << padded({{QStringLiteral("\uFFFD\uFFFD"), "1", "2", "3"}});
    }
    void showsTheFileAsRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, rows);
        QFile::remove(kei2(9));
        if (!bytes.isNull()) writeBytes(9, bytes);
        open(9);
        for (int row = 1; row <= 10; ++row) QCOMPARE(rowOf(data(), row), rows[row - 1]);
        expectFixedCaptions();
    }

    // On a full disk the erase cannot be done: the list on disk stays whole,
    // the table, which shows the list as read, still shows what is there, and
    // the screen says the list was not erased.
    void eraseOnAFullDiskKeepsTheList() {
        SmallDisk disk(program->path("kei2"), 256);
        if (!disk.mounted()) QSKIP(qPrintable(disk.why()));
        storage::RankingStore(program->folder.path()).createMissing();
        const QByteArray list =
            QByteArray("\x82\xa0\r\n 1 \r\n 2 \r\n 100 \r\n") + kEmptyEntryBytes.repeated(9);
        writeBytes(104, list);
        disk.fill();
        open(104);
        QVERIFY(!control<QLabel>(data(), "eraseFailedLabel")->isVisible());
        click(control<QPushButton>(data(), "eraseButton"));
        QCOMPARE(fileBytes(kei2(104)), list);
        QCOMPARE(rowOf(data(), 1), (QStringList{"あ", "1", "2", "100"}));
        QVERIFY(control<QLabel>(data(), "eraseFailedLabel")->isVisible());
        QCOMPARE(control<QLabel>(data(), "eraseFailedLabel")->text(),
                 QStringLiteral("データを　けせませんでした。"));
        click(control<QPushButton>(data(), "backButton"));
        open(104);
        QCOMPARE(rowOf(data(), 1), (QStringList{"あ", "1", "2", "100"}));
        QVERIFY(!control<QLabel>(data(), "eraseFailedLabel")->isVisible());
    }

    void eraseResetsOnlyThisListAndKeepsTheTable() {
        // Every list different, so any stray write shows.
        QMap<QString, QByteArray> before;
        for (const QString& name : QDir(program->path("kei2")).entryList(QDir::Files)) {
            QFile file(program->path("kei2/" + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray bytes = QByteArray("\x82\xa0\r\n 1 \r\n 2 \r\n ") +
                                     QByteArray::number(name.size() * 10) + " \r\n" +
                                     kEmptyEntryBytes.repeated(9);
            file.write(bytes);
            before.insert(name, bytes);
        }
        QCOMPARE(before.size(), 22);

        open(105);
        QCOMPARE(rowOf(data(), 1), (QStringList{"あ", "1", "2", "100"}));
        click(control<QPushButton>(data(), "eraseButton"));  // "データをけす"
        QCOMPARE(fileBytes(kei2(105)), kEmptyEntryBytes.repeated(10));
        // The list erased is kept beside it, so that the erase can be undone.
        QCOMPARE(fileBytes(kei2(105) + ".erased"), before.value("t2a105.txt"));
        QVERIFY(!control<QLabel>(data(), "eraseFailedLabel")->isVisible());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() == "t2a105.txt" || it.key() == "t2a105.txt.erased") continue;
            QCOMPARE(fileBytes(program->path("kei2/" + it.key())), it.value());
        }
        QCOMPARE(rowOf(data(), 1), (QStringList{"あ", "1", "2", "100"}));

        click(control<QPushButton>(data(), "backButton"));  // "もどる"
        QCOMPARE(program->status(app::ScreenId::TopTen), app::ScreenRegistry::Status::Closed);
        open(105);
        QCOMPARE(rowOf(data(), 1), kEmptyRow);
    }

    // Another program holds the list's lock when the pupil presses "データをけす": the
    // window goes on handling events while the erase waits (a timer armed at the press fires
    // while the list is still whole), and the erase lands once the lock is let go.
    void eraseWaitsForAHeldLockWithTheWindowAlive() {
        const QByteArray list =
            QByteArray("\x82\xa0\r\n 1 \r\n 2 \r\n 100 \r\n") + kEmptyEntryBytes.repeated(9);
        writeBytes(106, list);
        open(106);
        auto otherProgram = std::make_unique<storage::ListLock>(kei2(106), 0);
        QVERIFY(otherProgram->state() == storage::ListLock::State::Held);

        bool eventsWhileWaiting = false;
        auto* eraseButton = control<QPushButton>(data(), "eraseButton");
        connect(eraseButton, &QPushButton::pressed, this, [&] {
            QTimer::singleShot(0, this, [&] {
                eventsWhileWaiting = fileBytes(kei2(106)) == list;
                otherProgram.reset();  // the other program is done with the list
            });
        });
        click(eraseButton);

        QVERIFY(eventsWhileWaiting);
        QCOMPARE(fileBytes(kei2(106)), kEmptyEntryBytes.repeated(10));
        QCOMPARE(fileBytes(kei2(106) + ".erased"), list);
        QVERIFY(!control<QLabel>(data(), "eraseFailedLabel")->isVisible());
        QCOMPARE(rowOf(data(), 1), (QStringList{"あ", "1", "2", "100"}));
    }

    void eraseWithoutTheFolderCreatesNothing() {
        QVERIFY(QDir(program->path("kei2")).removeRecursively());
        open(0);
        click(control<QPushButton>(data(), "eraseButton"));
        QVERIFY(!QFileInfo::exists(program->path("kei2")));
        QVERIFY(control<QLabel>(data(), "eraseFailedLabel")->isVisible());
        QCOMPARE(program->status(app::ScreenId::TopTen), app::ScreenRegistry::Status::Visible);
    }

    // The frame's close button leaves the way "もどる" does: back to the
    // menu, which was only hidden and shows again as it was left.
    void frameCloseReturnsToTheMenuAsLeft() {
        app::startProgram(program->app);
        auto* menu = program->screen<screens::MenuScreen>(app::ScreenId::Menu);
        click(control<QPushButton>(menu, "layoutButtons", 0));  // 800x600
        click(control<QPushButton>(menu, "dataButton"));        // data mode
        click(control<QPushButton>(menu, "helpButton"));        // help lines
        click(control<QPushButton>(menu, "patternButtons", 6));
        QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Hidden);
        QCOMPARE(data()->size(), QSize(505, 433));

        data()->close();
        QCOMPARE(program->status(app::ScreenId::TopTen), app::ScreenRegistry::Status::Closed);
        QCOMPARE(program->screen<screens::MenuScreen>(app::ScreenId::Menu), menu);
        QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Visible);
        QVERIFY(menu->mode() == domain::MenuMode::Data);
        QCOMPARE(program->app.choice.layout, LayoutSize::Standard);
        QVERIFY(control<QLabel>(menu, "helpLines", 0)->isVisible());
        QCOMPARE(ui::background(menu), designcolours::kDataMode);
        QCOMPARE(program->endCount, 0);
    }
};

QTEST_MAIN(TopTenScreenTest)
#include "TopTenScreenTest.moc"
