// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include "support/PictureBomb.h"
#include "ui/Pictures.h"

// Pictures come from files beside the program: read when sound and within
// bounds, refused before decoding otherwise.
class PicturesTest : public QObject {
    Q_OBJECT

  private:
    // Holds every file the rows write. It lives as long as the test object, so the files made in
    // readsOrRefuses_data are still there when readsOrRefuses runs.
    QTemporaryDir folder;

    // Returns an empty path when the file cannot be opened, and readsOrRefuses then fails on that
    // empty path. Whether the write succeeds is not checked.
    QString writeBytes(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
        file.write(bytes);
        return file.fileName();
    }
    // Saves a solid dark green picture; QImage picks the format from the file's suffix. Returns an
    // empty path if saving fails.
    QString writePicture(const QString& name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = folder.filePath(name);
        return image.save(path) ? path : QString();
    }

  private slots:
    void readsOrRefuses_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("bound");
        QTest::addColumn<QSize>("shown");  // invalid: refused
        // The rows one pixel wider (1025) and one pixel taller (769) only fail if this bound is
        // 1024 × 768.
        const QSize largest = ui::kLargestPicture;
        QTest::newRow("small picture")
            << writePicture("key.png", {41, 41}) << largest << QSize(41, 41);
        QTest::newRow("as large as the bound")
            << writePicture("full.png", largest) << largest << largest;
        QTest::newRow("one pixel wider")
            << writePicture("wide.png", {1025, 10}) << largest << QSize();
        QTest::newRow("one pixel taller")
            << writePicture("tall.png", {10, 769}) << largest << QSize();
        QTest::newRow("larger than a given bound")
            << writePicture("mark.png", {60, 40}) << QSize(50, 50) << QSize();
        QTest::newRow("picture bomb")
            << writeBytes("bomb.gif", pictureBomb()) << largest << QSize();
        // A valid GIF signature followed by 300 bytes of 0xff, so the reader sees a GIF that
        // cannot be decoded.
        QTest::newRow("damaged") << writeBytes("damaged.gif",
                                               QByteArray("GIF89a") + QByteArray(300, '\xff'))
                                 << largest << QSize();
        QTest::newRow("empty") << writeBytes("empty.gif", {}) << largest << QSize();
        QTest::newRow("missing") << folder.filePath("missing.gif") << largest << QSize();
        QDir(folder.path()).mkdir("folder.gif");
        QTest::newRow("a folder") << folder.filePath("folder.gif") << largest << QSize();
        // Opening a pipe for reading waits for a writer that never comes.
        const QString pipe = folder.filePath("pipe.gif");
        // The row expects loadPicture to return no picture for this pipe instead of blocking the
        // test.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QTest::newRow("a pipe") << pipe << largest << QSize();
    }
    void readsOrRefuses() {
        QFETCH(QString, path);
        QFETCH(QSize, bound);
        QFETCH(QSize, shown);
        QVERIFY(!path.isEmpty());
        const QPixmap picture = ui::loadPicture(path, bound);
        // An invalid expected size marks a refused row: loadPicture must return a null pixmap.
        if (!shown.isValid()) {
            QVERIFY(picture.isNull());
        } else {
            QCOMPARE(picture.size(), shown);
            // Checking the colour of the top-left pixel shows that the pixels were decoded, not
            // only that the size was read.
            QCOMPARE(picture.toImage().pixelColor(0, 0), QColor(Qt::darkGreen));
        }
    }

    // The figure behind the bound: what the bomb costs when refused (never a pass/fail).
    void bombCostIsReported() {
        const QString path = writeBytes("bomb2.gif", pictureBomb());
        // QImageReader::size reads only the header, so it reports the declared 5600 × 5600 without
        // decoding the 34 bytes.
        QCOMPARE(QFileInfo(path).size(), 34);
        QCOMPARE(QImageReader(path).size(), QSize(5600, 5600));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(ui::loadPicture(path).isNull());
        // Nanoseconds divided by 1000 give microseconds. The figure is logged and never compared.
        qInfo("refusing the 5600x5600 picture took %lld us", timer.nsecsElapsed() / 1000);
    }
};

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
