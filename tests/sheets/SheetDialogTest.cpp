// SPDX-License-Identifier: GPL-3.0-or-later

// The companion's window on the offscreen platform: the pattern list, saving a PDF through the
// save button and the preview a teacher looks at before printing.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "domain/Patterns.h"
#include "sheets/SheetDialog.h"
#include "sheets/SheetPatternTitles.h"

namespace {

// Runs `handle` on the modal window that the next click opens, once it is up.
template <class Modal>
void whenModalOpens(const std::function<void(Modal*)>& handle) {
    QTimer::singleShot(0, [handle] {
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        QVERIFY2(modal != nullptr, "the expected window did not open");
        handle(modal);
    });
}

QStringList pdfPages(const QString& pdfPath) {
    QProcess tool;
    tool.start(QStringLiteral(PDFTOTEXT_PATH),
               {QStringLiteral("-raw"), pdfPath, QStringLiteral("-")});
    tool.waitForFinished(60'000);
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The paper of a previewed page: the white area amid the grey backdrop, without its edge.
QRect paperOf(const QImage& image) {
    QRect paper;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > 245 && colour.green() > 245 && colour.blue() > 245) {
                paper |= QRect(x, y, 1, 1);
            }
        }
    }
    return paper.adjusted(3, 3, -3, -3);
}

// Pixels on the paper that a printer would ink: dark ones, or the key's red ones.
int inkOnPaper(const QImage& image, const std::function<bool(const QColor&)>& isInk) {
    const QRect paper = paperOf(image);
    int ink = 0;
    for (int y = paper.top(); y <= paper.bottom(); ++y) {
        for (int x = paper.left(); x <= paper.right(); ++x) {
            if (isInk(image.pixelColor(x, y))) ++ink;
        }
    }
    return ink;
}

bool isDark(const QColor& c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }
bool isRed(const QColor& c) { return c.red() > 120 && c.green() < 80 && c.blue() < 80; }

}  // namespace

class SheetDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

    void listsThe22PatternsByName() {
        sheets::SheetDialog dialog(1);
        QComboBox* patterns = dialog.patternBox();
        QCOMPARE(patterns->count(), static_cast<int>(problems::kPatternNumbers.size()));
        QSet<QString> names;
        for (int i = 0; i < patterns->count(); ++i) {
            const int patternNo = patterns->itemData(i).toInt();
            QCOMPARE(patternNo, problems::kPatternNumbers[static_cast<std::size_t>(i)]);
            QCOMPARE(patterns->itemText(i), sheets::sheetPatternTitle(patternNo));
            names.insert(patterns->itemText(i));
        }
        QCOMPARE(names.size(), patterns->count());
        QCOMPARE(patterns->itemText(patterns->findData(2)),
                 QStringLiteral("たしざん　？？＋？くりあがり"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ポラッタ計算 プリント"));
        // Ready to print one sheet with its key without touching anything.
        QCOMPARE(dialog.chosenSheetCount(), 1);
        QVERIFY(dialog.answerKeyChosen());
    }

    // What a teacher does: pick "くりあがり", three sheets with the key, save as PDF.
    void savesThreeSheetsOfCarryingWithTheirKey() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("くりあがり"));
        sheets::SheetDialog dialog(5);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.patternBox()->setCurrentIndex(
            dialog.patternBox()->findText(QStringLiteral("くりあがり"), Qt::MatchEndsWith));
        QCOMPARE(dialog.chosenPattern(), 2);
        dialog.sheetCountBox()->setValue(3);
        dialog.answerKeyBox()->setChecked(true);

        whenModalOpens<QFileDialog>([&](QFileDialog* files) {
            files->selectFile(path);
            QMetaObject::invokeMethod(files, "accept");
        });
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);

        // The name was given without an extension; the file is a PDF all the same.
        const QString saved = path + QStringLiteral(".pdf");
        QVERIFY(QFile::exists(saved));
        const QStringList pages = pdfPages(saved);
        QCOMPARE(pages.size(), 6);
        for (int page = 0; page < 6; ++page) {
            QVERIFY(pages[page].contains(QStringLiteral("くりあがり")));
            QCOMPARE(pages[page].contains(QStringLiteral("こたえ")), page >= 3);
        }
    }

    void previewShowsEverySheetAndKeyPageWithInk() {
        sheets::SheetDialog dialog(9);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.choosePattern(109);
        dialog.sheetCountBox()->setValue(2);
        dialog.answerKeyBox()->setChecked(true);

        int pagesShown = 0;
        QList<QImage> pictures;
        whenModalOpens<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            auto* pagesView = preview->findChild<QPrintPreviewWidget*>();
            QVERIFY(pagesView != nullptr);
            preview->resize(700, 900);
            pagesView->setViewMode(QPrintPreviewWidget::SinglePageView);
            pagesView->fitInView();
            pagesShown = pagesView->pageCount();
            for (int page = 1; page <= pagesShown; ++page) {
                pagesView->setCurrentPage(page);
                QApplication::processEvents();
                pictures << pagesView->grab().toImage();
            }
            preview->reject();
        });
        QTest::mouseClick(dialog.previewButton(), Qt::LeftButton);

        QCOMPARE(pagesShown, 4);
        QCOMPARE(pictures.size(), 4);
        if (qEnvironmentVariableIsSet("SHEETS_PREVIEW_PICTURE")) {
            pictures[2].save(qEnvironmentVariable("SHEETS_PREVIEW_PICTURE"));
        }
        for (int page = 0; page < 4; ++page) {
            QVERIFY(paperOf(pictures[page]).width() > 300);
            QVERIFY2(inkOnPaper(pictures[page], isDark) > 2000, qPrintable(QString::number(page)));
            // Only the key pages carry the red answers.
            QCOMPARE(inkOnPaper(pictures[page], isRed) > 100, page >= 2);
        }
    }

    // Printing goes through the system's print dialog; cancelling it prints nothing and leaves
    // the window as it was. (A real print is left out: it would reach a real printer.)
    void printAsksForAPrinterAndCanBeCancelled() {
        sheets::SheetDialog dialog(3);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        bool asked = false;
        whenModalOpens<QPrintDialog>([&](QPrintDialog* printDialog) {
            asked = true;
            QCOMPARE(printDialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
            QCOMPARE(printDialog->printer()->pageLayout().orientation(), QPageLayout::Portrait);
            printDialog->reject();
        });
        QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
        QVERIFY(asked);
        QVERIFY(dialog.isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

QTEST_MAIN(SheetDialogTest)
#include "SheetDialogTest.moc"
