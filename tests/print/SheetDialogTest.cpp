// SPDX-License-Identifier: GPL-3.0-or-later

// The companion's window on the offscreen platform: the pattern list, saving a PDF through the
// save button and the preview a teacher looks at before printing.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageRanges>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "domain/PatternTitles.h"
#include "domain/Patterns.h"
#include "print/QtTranslation.h"
#include "print/SheetDialog.h"
#include "print/SheetPainter.h"
#include "support/ModalWindow.h"

namespace {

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

// A printer that writes what it is sent to a PDF file, with the print dialog's choices.
void printToFile(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// The page, as the program paints it, on a white picture a tenth of a millimetre a pixel.
QImage renderedPage(const worksheets::PracticeSheet& sheet, print::SheetSide side) {
    QImage page(2100, 2970, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    print::paintSheetPage(painter, sheet, side);
    painter.end();
    return page;
}

bool inkAt(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 200; }

}  // namespace

class SheetDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

    void listsThe22PatternsByName() {
        print::SheetDialog dialog(1);
        QComboBox* patterns = dialog.patternBox();
        // The 22 patterns, then chosen times tables, chosen divisors and a mix of chosen kinds.
        QCOMPARE(patterns->count(), static_cast<int>(domain::kPatternNumbers.size()) + 3);
        QSet<QString> names;
        for (int i = 0; i < static_cast<int>(domain::kPatternNumbers.size()); ++i) {
            const int patternNo = patterns->itemData(i).toInt();
            QCOMPARE(patternNo, domain::kPatternNumbers[static_cast<std::size_t>(i)]);
            QCOMPARE(patterns->itemText(i), domain::patternSheetTitle(patternNo));
            names.insert(patterns->itemText(i));
        }
        QCOMPARE(names.size(), static_cast<int>(domain::kPatternNumbers.size()));
        QCOMPARE(patterns->itemText(patterns->findData(2)),
                 QStringLiteral("くりあがりの　ある　たしざん"));
        // The menu's name of the pattern is at hand for the teacher.
        QCOMPARE(patterns->itemData(patterns->findData(2), Qt::ToolTipRole).toString(),
                 QStringLiteral("たしざん　？？＋？くりあがり"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ポラッタ計算 プリント"));
        // Ready to print one sheet of twenty; the key only when asked for.
        QCOMPARE(dialog.chosenSheetCount(), 1);
        QVERIFY(!dialog.answerKeyChosen());
        QCOMPARE(dialog.perPageBox()->currentData().toInt(), 20);
    }

    // What a teacher does: pick "くりあがり", three sheets with the key, save as PDF.
    void savesThreeSheetsOfCarryingWithTheirKey() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("くりあがり"));
        print::SheetDialog dialog(5);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.patternBox()->setCurrentIndex(
            dialog.patternBox()->findText(QStringLiteral("くりあがり"), Qt::MatchStartsWith));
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
        print::SheetDialog dialog(9);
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
        print::SheetDialog dialog(3);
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
    // The sheets previewed are the ones printed and the ones saved, and the key is theirs.
    void previewPrintAndSaveGiveTheSameSheets() {
        QTemporaryDir folder;
        print::SheetDialog dialog(21);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.choosePattern(105);
        dialog.sheetCountBox()->setValue(2);
        dialog.answerKeyBox()->setChecked(true);

        const QString saved = folder.filePath(QStringLiteral("saved.pdf"));
        QString problem;
        QVERIFY2(dialog.saveTo(saved, &problem), qPrintable(problem));
        QPrinter printer(QPrinter::HighResolution);
        const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
        printToFile(printer, printed);
        QVERIFY(dialog.printTo(printer));
        const QString previewed = folder.filePath(QStringLiteral("previewed.pdf"));
        whenModalOpens<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            printToFile(*preview->printer(), previewed);
            preview->findChild<QPrintPreviewWidget*>()->print();
            preview->reject();
        });
        QTest::mouseClick(dialog.previewButton(), Qt::LeftButton);

        const QStringList pages = pdfPages(saved);
        QCOMPARE(pages.size(), 4);
        QCOMPARE(pdfPages(printed), pages);
        QCOMPARE(pdfPages(previewed), pages);
        QVERIFY(pages[0].contains(dialog.currentCode()));
    }

    // Pages 1-2 of two sheets with their keys, twice: the two sheets twice, no key among them.
    void printFollowsThePageRangeCopiesAndCollation() {
        QTemporaryDir folder;
        print::SheetDialog dialog(8);
        dialog.choosePattern(3);
        dialog.sheetCountBox()->setValue(2);
        dialog.answerKeyBox()->setChecked(true);
        struct Case {
            QString pages;  // as typed in a print dialog; empty for all
            int copies;
            bool collate;
            QStringList heads;  // what each printed page says at its top right
        };
        const QString first = QStringLiteral("1まいめ");
        const QString second = QStringLiteral("2まいめ");
        const QString firstKey = QStringLiteral("1まいめの　こたえ");
        for (const Case& c :
             {Case{"1-2", 2, true, {first, second, first, second}},
              Case{"1-2", 2, false, {first, first, second, second}},
              Case{"2-3", 3, true, {second, second, second, firstKey}},
              Case{"1,3", 2, true, {first, first, firstKey}},
              Case{"", 1, true, {first, second, firstKey, QStringLiteral("2まいめの　こたえ")}}}) {
            QPrinter printer(QPrinter::HighResolution);
            const QString path = folder.filePath(
                QStringLiteral("p%1-%2%3.pdf").arg(c.pages).arg(c.copies).arg(c.collate));
            printToFile(printer, path);
            if (!c.pages.isEmpty()) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setPageRanges(QPageRanges::fromString(c.pages));
            }
            printer.setCopyCount(c.copies);
            printer.setCollateCopies(c.collate);
            QVERIFY(dialog.printTo(printer));
            QCOMPARE(printer.docName(), dialog.printJobName());
            const QStringList pages = pdfPages(path);
            QCOMPARE(pages.size(), c.heads.size());
            for (int i = 0; i < pages.size(); ++i) {
                const QString head = pages[i].section(u'\n', 0, 0).remove(u' ');
                QVERIFY2(head.endsWith(QString(c.heads[i]).remove(u'\u3000')), qPrintable(head));
                QCOMPARE(pages[i].contains(QStringLiteral("こたえ")),
                         c.heads[i].contains(QStringLiteral("こたえ")));
            }
        }
        QVERIFY(dialog.printJobName().contains(domain::patternSheetTitle(3)));
    }

    // The code at the foot of a page, typed into the window, makes that very sheet again.
    void codeFieldMakesTheSheetOfACodeAgain() {
        QTemporaryDir folder;
        print::SheetDialog first(11);
        first.choosePattern(8);
        first.perPageBox()->setCurrentIndex(first.perPageBox()->findData(30));
        first.sheetCountBox()->setValue(3);
        const QString set = folder.filePath(QStringLiteral("set.pdf"));
        QString problem;
        QVERIFY(first.saveTo(set, &problem));
        const QString secondPage = pdfPages(set).at(1);
        static const QRegularExpression codePattern(QStringLiteral("コード\\s*([A-Z0-9-]+)"));
        const QString code = codePattern.match(secondPage).captured(1);
        QVERIFY2(code.endsWith(QStringLiteral("-2")), qPrintable(code));

        print::SheetDialog other(99);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::keyClicks(other.codeField(), code);
        QTest::mouseClick(other.codeButton(), Qt::LeftButton);
        QCOMPARE(other.chosenPattern(), 8);
        QCOMPARE(other.currentCode(), code);
        const QString again = folder.filePath(QStringLiteral("again.pdf"));
        QVERIFY(other.saveTo(again, &problem));
        QCOMPARE(pdfPages(again), QStringList{secondPage});

        // A code with a slip is told, and nothing changes.
        bool told = false;
        whenModalOpens<QMessageBox>([&](QMessageBox* box) {
            told = box->text().contains(QStringLiteral("P2-20-x"));
            box->accept();
        });
        other.codeField()->setText(QStringLiteral("P2-20-x"));
        QTest::mouseClick(other.codeButton(), Qt::LeftButton);
        QVERIFY(told);
        QCOMPARE(other.currentCode(), code);
    }

    void newProblemsDrawAnotherSetAndSayItsCode() {
        print::SheetDialog dialog(5);
        const QString before = dialog.currentCode();
        QTest::mouseClick(dialog.newProblemsButton(), Qt::LeftButton);
        QVERIFY(dialog.currentCode() != before);
        QVERIFY(dialog.findChildren<QLabel*>().size() > 0);
        bool shown = false;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            shown = shown || label->text().startsWith(dialog.currentCode());
        }
        QVERIFY(shown);
    }

    void chosenTablesAndKindsMakeTheirSheets() {
        print::SheetDialog dialog(3);
        dialog.patternBox()->setCurrentIndex(
            dialog.patternBox()->findText(QStringLiteral("かけ算九九"), Qt::MatchStartsWith));
        // Nothing chosen yet: nothing to print.
        QVERIFY(!dialog.printButton()->isEnabled());
        dialog.numberBox(8)->setChecked(true);
        dialog.numberBox(7)->setChecked(true);
        QVERIFY(dialog.printButton()->isEnabled());
        if (qEnvironmentVariableIsSet("SHEETS_WINDOW_PICTURE")) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.grab().save(qEnvironmentVariable("SHEETS_WINDOW_PICTURE"));
        }
        QVERIFY(dialog.currentCode().startsWith(QStringLiteral("T78-20-3-")));

        dialog.patternBox()->setCurrentIndex(
            dialog.patternBox()->findText(QStringLiteral("しゅるい"), Qt::MatchStartsWith));
        for (const int kind : {2, 3, 11}) dialog.kindBox(kind)->setChecked(true);
        dialog.perPageBox()->setCurrentIndex(dialog.perPageBox()->findData(10));
        QVERIFY(dialog.currentCode().startsWith(QStringLiteral("K23B-10-3-")));
    }

    // Saving as "name" where "name.pdf" is: asked first, and "No" keeps the old file.
    void savingAsksBeforeReplacingAFile() {
        QTemporaryDir folder;
        const QString old = folder.filePath(QStringLiteral("class.pdf"));
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        print::SheetDialog dialog(4);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            QString asked;
            whenModalOpens<QFileDialog>([&](QFileDialog* files) {
                whenModalOpens<QMessageBox>([&](QMessageBox* box) {
                    asked = box->text();
                    box->button(answer)->click();
                });
                files->selectFile(folder.filePath(QStringLiteral("class")));
                QMetaObject::invokeMethod(files, "accept");
            });
            QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
            QVERIFY2(asked.contains(QStringLiteral("class.pdf")), qPrintable(asked));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            file.close();
            QCOMPARE(bytes.startsWith("%PDF-"), answer == QMessageBox::Yes);
        }
    }

    void escapeLeavesTheWindowOpen() {
        print::SheetDialog dialog(1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        // Esc still closes a dialog opened over it.
        bool closed = false;
        whenModalOpens<QPrintDialog>([&](QPrintDialog* printDialog) {
            QTest::keyClick(printDialog, Qt::Key_Escape);
            closed = !printDialog->isVisible();
        });
        QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
        QVERIFY(closed);
        QVERIFY(dialog.isVisible());
    }

    // With Qt's own Japanese texts loaded, the standard dialogs speak Japanese too.
    void standardDialogsSpeakJapanese() {
        QVERIFY(print::installJapaneseQtTranslation(*qApp));
        QMessageBox question(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                             QMessageBox::Yes | QMessageBox::No);
        QVERIFY2(question.button(QMessageBox::Yes)->text().contains(QStringLiteral("はい")),
                 qPrintable(question.button(QMessageBox::Yes)->text()));
        QVERIFY(question.button(QMessageBox::No)->text().contains(QStringLiteral("いいえ")));

        print::SheetDialog dialog(1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList texts;
        whenModalOpens<QPrintDialog>([&](QPrintDialog* printDialog) {
            for (const QPushButton* button : printDialog->findChildren<QPushButton*>()) {
                texts << button->text();
            }
            printDialog->reject();
        });
        QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
        QVERIFY2(texts.join(u' ').contains(QStringLiteral("キャンセル")),
                 qPrintable(texts.join(u' ')));
    }

    // The widest problems of every kind, at every size of print: the right operand keeps a
    // clear gap to "＝" (at least 1.5 mm of paper), and the answer box is at least 27 mm wide
    // and 12 mm high for three handwritten digits. Judged on the painted page itself.
    void widestProblemsKeepClearOfTheEqualsSignAndFitTheirBoxes() {
        // Per kind, the widest problem it can make, and its answer.
        const QList<QStringList> widest = {
            {"89", "＋", "9", "98"},     {"100", "－", "9", "91"},    {"89", "＋", "9", "98"},
            {"98", "－", "9", "89"},     {"90", "＋", "90", "180"},   {"180", "－", "90", "90"},
            {"800", "＋", "100", "900"}, {"900", "－", "800", "100"}, {"99", "＋", "99", "198"},
            {"99", "－", "10", "89"},    {"9", "×", "9", "81"},       {"81", "÷", "9", "9"},
            {"888", "＋", "888", "888"}};
        for (const int perPage : {10, 20, 30}) {
            worksheets::PracticeSheet full;
            full.recipe.perPage = *worksheets::problemsPerPageFrom(perPage);
            worksheets::PracticeSheet bare = full;  // the same rows without their operands
            for (int i = 0; i < perPage; ++i) {
                const QStringList& w = widest[i % widest.size()];
                full.problems.push_back({{w[0], w[1], w[2]}, w[3].toInt()});
                bare.problems.push_back({{QString(), QString(), QString()}, w[3].toInt()});
            }
            const QImage withOperands = renderedPage(full, print::SheetSide::Problems);
            const QImage withoutOperands = renderedPage(bare, print::SheetSide::Problems);
            const int rows = perPage == 30 ? 15 : 10;
            const int columns = perPage == 10 ? 1 : 2;
            const int rowHeight = 2240 / rows;
            for (int column = 0; column < columns; ++column) {
                // Clear of the line between the two columns.
                const int left = column == 0 ? 0 : 1060;
                const int right = column == 0 && columns == 2 ? 1040 : 2100;
                for (int row = 0; row < rows; ++row) {
                    const int top = 580 + row * rowHeight + 8;
                    const int bottom = 580 + (row + 1) * rowHeight - 8;
                    // The operands' ink is what the full row has and the bare row has not.
                    int operandLeft = right;
                    int operandRight = left;
                    for (int y = top; y < bottom; ++y) {
                        for (int x = left; x < right; ++x) {
                            if (inkAt(withOperands, x, y) && !inkAt(withoutOperands, x, y)) {
                                operandLeft = std::min(operandLeft, x);
                                operandRight = std::max(operandRight, x);
                            }
                        }
                    }
                    QVERIFY(operandRight > operandLeft);
                    // "＝" is the first ink of the bare row after where the operands begin.
                    int equalsLeft = right;
                    for (int y = top; y < bottom; ++y) {
                        for (int x = operandLeft; x < right; ++x) {
                            if (inkAt(withoutOperands, x, y)) {
                                equalsLeft = std::min(equalsLeft, x);
                                break;
                            }
                        }
                    }
                    const QString where = QStringLiteral("%1 per page, column %2, row %3")
                                              .arg(perPage)
                                              .arg(column)
                                              .arg(row);
                    QVERIFY2(equalsLeft - operandRight >= 15, qPrintable(where));
                    // The box: from the right, the first ink is its right side, then blank
                    // paper, then its left side, on the row's middle line.
                    const int middle = (top + bottom) / 2;
                    int x = right - 1;
                    while (x > left && !inkAt(withoutOperands, x, middle)) --x;
                    const int boxRight = x;
                    while (x > left && inkAt(withoutOperands, x, middle)) --x;
                    while (x > left && !inkAt(withoutOperands, x, middle)) --x;
                    const int boxLeft = x;
                    QVERIFY2(boxRight - boxLeft >= 270, qPrintable(where));
                    QVERIFY2(boxLeft > operandRight, qPrintable(where));
                    int boxTop = middle;
                    while (boxTop > top - 8 && !inkAt(withoutOperands, boxRight - 40, boxTop)) {
                        --boxTop;
                    }
                    int boxBottom = middle;
                    while (boxBottom < bottom + 8 &&
                           !inkAt(withoutOperands, boxRight - 40, boxBottom)) {
                        ++boxBottom;
                    }
                    QVERIFY2(boxBottom - boxTop >= 120, qPrintable(where));
                }
            }
        }
    }
};

QTEST_MAIN(SheetDialogTest)
#include "SheetDialogTest.moc"
