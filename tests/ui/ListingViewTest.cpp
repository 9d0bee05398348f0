// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ListingView.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <string>

using lexfold::ui::ListingView;

namespace {

// A listing of `count` lines "line N" made as they are asked for, that notes how much of it was.
class CountedLines final : public lexfold::listing::ListingLines {
  public:
    // The count is fixed at construction; the lines themselves are made only when asked for.
    explicit CountedLines(std::size_t count) : count_(count) {}
    std::size_t lineCount() const override { return count_; }
    // Builds lines [from, min(to, count)) as "line N", each followed by CR LF except the last line
    // of the whole listing, so the listing has no trailing break; every line it makes adds one to
    // asked.
    std::string lines(std::size_t from, std::size_t to) const override
    {
        std::string out;
        for (std::size_t i = from; i < std::min(to, count_); ++i) {
            out += "line " + std::to_string(i) + (i + 1 < count_ ? "\r\n" : "");
            ++asked;
        }
        return out;
    }
    // Counts each request for the whole text and builds it through lines, so it adds count to
    // asked as well.
    std::string text() const override
    {
        ++wholeTexts;
        return lines(0, count_);
    }
    // Mutable because the counting happens inside const overrides.
    mutable std::size_t asked = 0;
    mutable int wholeTexts = 0;

  private:
    std::size_t count_;
};

} // namespace

class ListingViewTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ListingView> view_;

    // QString::toStdString gives UTF-8, so any U+FFFD on the clipboard would come back as its
    // three UTF-8 bytes, not as the original byte.
    std::string copied() const { return QGuiApplication::clipboard()->text().toStdString(); }
    // Turns a row and column into a viewport point for the monospace font set in init: 4 pixels of
    // margin, one pixel into the column so the point lands inside the character, and the middle of
    // the row's height; row 0 starts at the top.
    QPoint pointOf(int row, int column) const
    {
        const QFontMetrics m(view_->font());
        return {4 + column * m.horizontalAdvance(QLatin1Char('x')) + 1,
                row * m.height() + m.height() / 2};
    }

  private slots:
    void init()
    {
        view_ = std::make_unique<ListingView>();
        // A monospace font makes every character as wide as 'x', which pointOf depends on.
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        view_->setFont(mono);
        view_->resize(300, 200);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        // Key clicks go to the focus widget, so the view must have focus.
        view_->setFocus();
    }
    void cleanup() { view_.reset(); }

    void copyKeepsTheListingsBytes_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n");
        QTest::newRow("LF and a lone CR") << QByteArray("a\rb\nc");
        // 500 characters wrap in a 300-pixel view; the copy must still hold the line unbroken with
        // its CR LF.
        QTest::newRow("wrapped line")
            << QByteArray(std::string(500, 'w').c_str()).append("\r\nend\r\n");
        QTest::newRow("tabs and controls") << QByteArray("\tx\x01y\x7f\r\n");
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xf0\x9f\x98\x80\r\n");
        QTest::newRow("empty") << QByteArray();
    }
    void copyKeepsTheListingsBytes()
    {
        QFETCH(QByteArray, listing);
        view_->setListing(listing.toStdString());
        QTest::keyClick(view_.get(), Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A selects the whole listing as bytes, with CR LF, lone CR, controls and UTF-8 kept
        // exactly.
        QCOMPARE(view_->selectedListing(), listing.toStdString());
        // The clipboard is set first so the empty row can show that Ctrl+C with nothing selected
        // leaves it alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(view_.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copied(), listing.isEmpty() ? std::string("before") : listing.toStdString());
    }

    // A touchpad sends steps far smaller than a wheel's notch of 120: four of 30 scroll as one
    // notch does, and one of 30 alone does not scroll.
    void smallWheelStepsAddUp()
    {
        std::string listing;
        for (int i = 0; i < 200; ++i) {
            listing += "line " + std::to_string(i) + "\r\n";
        }
        view_->setListing(listing);
        // Sends a wheel event straight to the viewport with only an angle delta and no pixel
        // delta; a negative delta scrolls down.
        const auto turn = [this](int delta) {
            QWheelEvent wheel(QPointF(10, 10), view_->mapToGlobal(QPointF(10, 10)), QPoint(),
                              QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(view_->viewport(), &wheel);
        };
        // 30 is a quarter of a notch and leaves the view at the top; three more make 120, one
        // notch, which scrolls by QApplication::wheelScrollLines lines.
        turn(-30);
        QCOMPARE(view_->topLine(), std::size_t{0});
        for (int i = 0; i < 3; ++i) {
            turn(-30);
        }
        const auto notch = static_cast<std::size_t>(QApplication::wheelScrollLines());
        QCOMPARE(view_->topLine(), notch);
        turn(-120);
        QCOMPARE(view_->topLine(), 2 * notch);
    }

    // Bytes that are not UTF-8 reach the clipboard exactly, under application/octet-stream,
    // beside the UTF-8 text that shows them as U+FFFD.
    void copyPutsTheExactBytesBesideTheText()
    {
        // "\xFF" is not UTF-8, while "caf\xC3\xA9" is valid UTF-8.
        const std::string listing = "b\xFF.doc\r\ncaf\xC3\xA9\r\n";
        view_->setListing(listing);
        QTest::keyClick(view_.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view_.get(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        const QByteArray exact = QByteArray::fromStdString(listing);
        // The octet-stream entry holds the exact bytes, and the text entry holds the same bytes
        // decoded, with U+FFFD for the bad byte.
        QCOMPARE(data->data(QStringLiteral("application/octet-stream")), exact);
        QCOMPARE(data->text(), QString::fromUtf8(exact));
    }

    void bytesThatAreNotUtf8AreSelectedWhole()
    {
        const std::string listing = "a\xff\xfe"
                                    "b\r\n";
        view_->setListing(listing);
        view_->select(0, 0);
        // Four steps cover a, \xff, \xfe and b: each byte that is not UTF-8 is one step of its
        // own, never half of a character.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(view_.get(), Qt::Key_Right, Qt::ShiftModifier);
        }
        QCOMPARE(view_->selectedListing(), std::string("a\xff\xfe"
                                                       "b"));
        QTest::keyClick(view_.get(), Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(view_->selectedListing(), listing); // the line break as one step
    }

    void shiftArrowsExtendTheSelection()
    {
        // Shift+Right twice gives "al"; Shift+Down keeps column 2 on the next line, giving
        // "alpha\r\nbe"; Shift+End stops before the break.
        view_->setListing("alpha\r\nbeta\r\ngamma\r\n");
        view_->select(0, 0);
        QTest::keyClick(view_.get(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(view_.get(), Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(view_->selectedListing(), std::string("al"));
        QTest::keyClick(view_.get(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(view_->selectedListing(), std::string("alpha\r\nbe"));
        QTest::keyClick(view_.get(), Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(view_->selectedListing(), std::string("alpha\r\nbeta"));
        // A Down without Shift drops the selection and moves the cursor to column 4 of "gamma";
        // Shift+Up from there goes to column 4 of "beta", its end, so the selection is "\r\ngamm".
        QTest::keyClick(view_.get(), Qt::Key_Down);
        QCOMPARE(view_->selectionLength(), std::size_t{0});
        QTest::keyClick(view_.get(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(view_->selectedListing(), std::string("\r\ngamm")); // the same column above
    }

    void mouseDragSelects()
    {
        view_->setListing("first line\r\nsecond line\r\nthird line\r\n");
        // selectionPresenceChanged fires only when a selection appears or disappears, not on every
        // move that changes it.
        QSignalSpy presence(view_.get(), &ListingView::selectionPresenceChanged);
        QWidget *area = view_->viewport();
        // Column 6 of row 0 is the "l" of "line" and column 5 of row 2 is just after "third", so
        // the drag selects across two breaks.
        QTest::mousePress(area, Qt::LeftButton, {}, pointOf(0, 6));
        QTest::mouseMove(area, pointOf(1, 3));
        QTest::mouseMove(area, pointOf(2, 5));
        QTest::mouseRelease(area, Qt::LeftButton, {}, pointOf(2, 5));
        QCOMPARE(view_->selectedListing(), std::string("line\r\nsecond line\r\nthird"));
        QCOMPARE(presence.count(), 1);
        QCOMPARE(presence.first().first().toBool(), true);
        // A Shift+click extends from the anchor kept at the press point, row 0 column 6, back to
        // the start, giving "first ".
        QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier, pointOf(0, 0));
        QCOMPARE(view_->selectedListing(), std::string("first "));
        // A plain click drops the selection, which makes the second presence signal.
        QTest::mouseClick(area, Qt::LeftButton, {}, pointOf(1, 2));
        QCOMPARE(view_->selectionLength(), std::size_t{0});
        QCOMPARE(presence.count(), 2);
    }

    void aWrappedLineIsCopiedUnbroken()
    {
        // 80 words of about seven characters make one line of over 500 characters that wraps to
        // many rows at 300 pixels.
        std::string words;
        for (int i = 0; i < 80; ++i) {
            words += "word" + std::to_string(i) + " ";
        }
        view_->setListing(words + "\r\nnext\r\n");
        // Three rows down from the top are still inside the wrapped first line.
        QWidget *area = view_->viewport();
        QTest::mousePress(area, Qt::LeftButton, {}, pointOf(0, 0));
        QTest::mouseMove(area, pointOf(3, 4));
        QTest::mouseRelease(area, Qt::LeftButton, {}, pointOf(3, 4));
        const std::string selected = view_->selectedListing();
        // More than 60 bytes, a prefix of the line and no "\n" show that the rows crossed came
        // from one line, with no breaks added where it wraps.
        QVERIFY(selected.size() > 60);
        QVERIFY(words.starts_with(selected));
        QVERIFY(selected.find('\n') == std::string::npos);
    }

    // The characters of the whole listing, as the view shows them, one "\n" for each break.
    void charactersAreTheShownText_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QStringLiteral("one\ntwo\n");
        QTest::newRow("lone CR and LF") << QByteArray("a\rb\nc") << QStringLiteral("a\u240Db\nc");
        QTest::newRow("not UTF-8")
            << QByteArray("b\xFF.doc\r\n") << QStringLiteral("b\uFFFD.doc\n");
        QTest::newRow("surrogates") << QByteArray("\xf0\x9f\x98\x80x\r\n\xc3\xa9")
                                    << QString::fromUtf8("\xf0\x9f\x98\x80x\n\xc3\xa9");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    // Checks the character queries against the shown QString: textBetween clamps past the end,
    // lineAtCharacter counts the "\n"s before an offset, and lineStartCharacter gives the unit
    // just after the previous "\n".
    void charactersAreTheShownText()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QString, shown);
        view_->setListing(listing.toStdString());
        const auto count = static_cast<std::size_t>(shown.size());
        QCOMPARE(view_->characterCount(), count);
        QCOMPARE(view_->textBetween(0, count + 5), shown);
        for (std::size_t from = 0; from <= count; ++from) {
            // Each two-unit read also covers offsets at the end, where mid gives one unit or none.
            QCOMPARE(view_->textBetween(from, from + 2), shown.mid(qsizetype(from), 2));
            const auto line = static_cast<std::size_t>(shown.left(qsizetype(from)).count(u'\n'));
            QCOMPARE(view_->lineAtCharacter(from), line);
            const qsizetype start =
                from == 0 ? 0 : shown.lastIndexOf(u'\n', qsizetype(from) - 1) + 1;
            QCOMPARE(view_->lineStartCharacter(line), static_cast<std::size_t>(start));
        }
    }

    void cursorAndSelectionInCharacters()
    {
        // Bytes a0 b1 CR2 LF3 é4-5 U+1F600 6-9 z10 CR11 LF12 show as units a0 b1 \n2 é3 U+1F600
        // 4-5 z6 \n7.
        view_->setListing("ab\r\n\xc3\xa9\xf0\x9f\x98\x80z\r\n");
        QSignalSpy moved(view_.get(), &ListingView::cursorMoved);
        // Byte 1 is unit 1, and byte 10, the z, is unit 6, so the selection is [1, 6) with the
        // cursor at 6.
        view_->select(1, 10); // from "b" to between U+1F600 and "z"
        QCOMPARE(view_->selectionCharacters(), std::make_pair(std::size_t{1}, std::size_t{6}));
        QCOMPARE(view_->cursorCharacter(), std::size_t{6});
        QTest::keyClick(view_.get(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(view_->cursorCharacter(), std::size_t{4}); // a surrogate pair is one step
        QCOMPARE(view_->selectionCharacters(), std::make_pair(std::size_t{1}, std::size_t{4}));
        // Byte 3, the LF inside CR LF, maps to the break's start, unit 2, the same as byte 2, so
        // the selection is empty at 2.
        view_->select(3, 2); // the cursor before CR LF, the anchor inside it
        QCOMPARE(view_->selectionCharacters(), std::make_pair(std::size_t{2}, std::size_t{2}));
        // select(1, 10), the Shift+Left and select(3, 2) each move the cursor, making three
        // signals.
        QCOMPARE(moved.count(), 3);
    }

    // Showing, scrolling, moving to the end and copying a selection there make the lines they
    // show or copy, never the whole listing.
    void aListingIsNeverMadeWholeToBeShown()
    {
        // Two million lines that are made only when asked for; building them all would add two
        // million to asked.
        auto lines = std::make_shared<CountedLines>(2000000);
        view_->setListing(lines);
        view_->viewport()->repaint();
        view_->verticalScrollBar()->setValue(1000000);
        view_->viewport()->repaint();
        QTest::keyClick(view_.get(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(view_.get(), Qt::Key_Up, Qt::ShiftModifier);
        view_->viewport()->repaint();
        QCOMPARE(view_->selectedListing(), std::string("\r\nline 1999999"));
        QVERIFY(view_->topLine() > 1999000);
        QCOMPARE(lines->wholeTexts, 0);
        // Showing, scrolling and copying together must have made fewer than 20000 lines, a small
        // part of two million.
        QVERIFY2(lines->asked < 20000, std::to_string(lines->asked).c_str());
        // The direct lines call does not count as a whole text; listing() does, so wholeTexts
        // becomes exactly 1.
        QCOMPARE(view_->listing().size(), lines->lines(0, 2000000).size());
        QCOMPARE(lines->wholeTexts, 1);
    }

    void aMillionLinesScrollToTheEnd()
    {
        std::string listing;
        for (int i = 0; i < 1000000; ++i) {
            listing += "entry " + std::to_string(i) + "\r\n";
        }
        view_->setListing(listing);
        // The trailing CR LF ends with an empty line, so a million entries make 1000001 lines.
        QCOMPARE(view_->lineCount(), std::size_t{1000001});
        QTest::keyClick(view_.get(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(view_->topLine() > 999900);
        // The scroll bar counts lines, so its value equals topLine even this deep.
        QCOMPARE(view_->verticalScrollBar()->value(), static_cast<int>(view_->topLine()));
        // From the empty last line Shift+Up selects the whole line above it with its break.
        QTest::keyClick(view_.get(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(view_->selectedListing(), std::string("entry 999999\r\n"));
        view_->verticalScrollBar()->setValue(500000);
        QCOMPARE(view_->topLine(), std::size_t{500000});
        // offsetAt returns a byte offset into the listing, here the start of the line now at the
        // top.
        QCOMPARE(view_->offsetAt(QPoint(1, 1)), listing.find("entry 500000\r\n"));
        // A new listing keeps the view as far as it reaches.
        view_->setListing("short\r\n");
        // "short\r\n" has two lines, so the top line moves back to 0.
        QCOMPARE(view_->topLine(), std::size_t{0});
    }
};

QTEST_MAIN(ListingViewTest)
#include "ListingViewTest.moc"
