// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ListingView.h"

#include <QAccessible>
#include <QTest>

using lexfold::ui::ListingView;

// The output area read through its accessible interface, as a screen reader reads it.
class ListingViewAccessibleTest : public QObject {
    Q_OBJECT

  private:
    // A fresh view for every test function and data row; init makes it and cleanup destroys it, so
    // no listing, selection or name carries over between rows.
    std::unique_ptr<ListingView> view_;

    // Queries the accessible interface anew on every call and gives null when there is none or it
    // has no text interface; init checks for non-null once, so the test slots dereference the
    // result without checking.
    QAccessibleTextInterface *text() const
    {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(view_.get());
        return a == nullptr ? nullptr : a->textInterface();
    }

  private slots:
    void init()
    {
        // The view is shown and exposed before the interface is queried, and init fails at once if
        // no text interface comes back, rather than letting a later test crash on a null pointer.
        view_ = std::make_unique<ListingView>();
        view_->resize(300, 200);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        QVERIFY(text() != nullptr);
    }
    void cleanup() { view_.reset(); }

    // Each row pairs the listing's raw bytes with the text a screen reader should get: CR LF
    // becomes one "\n", a lone CR is shown as U+240D, a byte that is not UTF-8 becomes U+FFFD, and
    // offsets count UTF-16 units.
    void readsTheShownText_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF breaks as one LF")
            << QByteArray("one\r\ntwo\r\n") << QStringLiteral("one\ntwo\n");
        QTest::newRow("LF, and a lone CR is a picture")
            << QByteArray("a\rb\nc") << QStringLiteral("a\u240db\nc");
        QTest::newRow("a byte that is not UTF-8")
            << QByteArray("x\xffy\r\n") << QStringLiteral("x\ufffdy\n");
        // "café 😀\nz" is 9 units long, not 8 characters: c, a, f, é, space, two units for U+1F600,
        // "\n" and z.
        QTest::newRow("two UTF-16 units for one character")
            << QByteArray("caf\xc3\xa9 \xf0\x9f\x98\x80\r\nz")
            << QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80\nz");
        QTest::newRow("a tab stays") << QByteArray("\ta\r\n") << QStringLiteral("\ta\n");
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << QStringLiteral("\n\n");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void readsTheShownText()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QString, shown);
        view_->setListing(listing.toStdString());
        // characterCount must match QString::size, so it counts UTF-16 units; a surrogate pair
        // adds 2.
        QCOMPARE(text()->characterCount(), int(shown.size()));
        // An end offset of -1 is expected to read to the end of the text.
        QCOMPARE(text()->text(0, -1), shown);
        // Every piece, from anywhere to anywhere, is that piece of the whole.
        for (int from = 0; from <= shown.size(); ++from) {
            for (int to = from; to <= shown.size() + 1; ++to) {
                QCOMPARE(text()->text(from, to), shown.mid(from, to - from));
            }
        }
    }

    // Each row gives the piece at, before and after an offset into the shown text, plus the start
    // and end expected for the piece at the offset; all offsets are UTF-16 units.
    void readsByBoundary_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        const int line = QAccessible::LineBoundary;
        const int word = QAccessible::WordBoundary;
        const int character = QAccessible::CharBoundary;
        const QByteArray two("one\r\ntwo\r\n");
        QTest::newRow("the first line, with its break") << two << 0 << line << "one\n"
                                                        << 0 << 4 << ""
                                                        << "two\n";
        // Offset 3 is the "\n" of "one\n", so the line [0, 4) includes the break rather than
        // treating it as a separate piece.
        QTest::newRow("a break belongs to the line it ends") << two << 3 << line << "one\n"
                                                             << 0 << 4 << ""
                                                             << "two\n";
        QTest::newRow("the second line") << two << 5 << line << "two\n"
                                         << 4 << 8 << "one\n"
                                         << "";
        QTest::newRow("a last line without a break")
            << QByteArray("a\nbc") << 3 << line << "bc" << 2 << 4 << "a\n"
            << "";
        // Offset 4 equals the length of "a\nbc"; at the end the view reports the last line [2, 4)
        // instead of an empty piece.
        QTest::newRow("the end reads the last line")
            << QByteArray("a\nbc") << 4 << line << "bc" << 2 << 4 << "a\n"
            << "";
        QTest::newRow("a paragraph is a line")
            << QByteArray("a b\r\nc") << 1 << int(QAccessible::ParagraphBoundary) << "a b\n"
            << 0 << 4 << ""
            << "c";
        // In "alpha beta.txt" offset 7 is inside "beta" [6, 10); the space before it and the "."
        // after it are separate pieces, so punctuation ends a word.
        QTest::newRow("a word") << QByteArray("alpha beta.txt\r\n") << 7 << word << "beta" << 6
                                << 10 << " "
                                << ".";
        QTest::newRow("a word stops at the line's end")
            << QByteArray("ab\r\ncd") << 1 << word << "ab" << 0 << 2 << ""
            << "\n";
        QTest::newRow("a word on the next line")
            << QByteArray("ab\r\ncd") << 3 << word << "cd" << 3 << 5 << "\n"
            << "";
        QTest::newRow("a character") << QByteArray("ab") << 1 << character << "b" << 1 << 2 << "a"
                                     << "";
        // Offset 2 is the second unit of U+1F600, which spans [1, 3); the whole pair comes back
        // and the start moves back to 1.
        QTest::newRow("a character of two UTF-16 units, from its second")
            << QByteArray("a\xf0\x9f\x98\x80z") << 2 << character
            << QString::fromUtf8("\xf0\x9f\x98\x80") << 1 << 3 << "a"
            << "z";
        // Offset 2 is the end of "ab": an empty piece at [2, 2), with "b" before it.
        QTest::newRow("no character past the end")
            << QByteArray("ab") << 2 << character << "" << 2 << 2 << "b"
            << "";
    }
    void readsByBoundary()
    {
        QFETCH(QByteArray, listing);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(QString, at);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, before);
        QFETCH(QString, after);
        view_->setListing(listing.toStdString());
        // The boundary column holds an int because the rows mix enum values; it is cast back here.
        const auto type = QAccessible::TextBoundaryType(boundary);
        int s = -1;
        int e = -1;
        QCOMPARE(text()->textAtOffset(offset, type, &s, &e), at);
        QCOMPARE(s, start);
        QCOMPARE(e, end);
        // Besides the text, the s and e written by the before and after calls must read back the
        // same piece through text(s, e), so the reported range matches the returned text, even
        // when that text is empty.
        QCOMPARE(text()->textBeforeOffset(offset, type, &s, &e), before);
        QCOMPARE(text()->text(s, e), before);
        QCOMPARE(text()->textAfterOffset(offset, type, &s, &e), after);
        QCOMPARE(text()->text(s, e), after);
    }

    // The anchor and cursor are byte offsets into the listing, while the expected cursor position
    // and selection are UTF-16 offsets into the shown text; a start of -1 means no selection is
    // expected.
    void readsCursorAndSelection_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<int>("anchor"); // bytes
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("position"); // characters
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // The 11 bytes show as 7 units "été\nab\n": each é is two bytes but one unit, and each CR
        // LF is two bytes but one "\n".
        const QByteArray text("\xc3\xa9t\xc3\xa9\r\nab\r\n"); // été, ab
        QTest::newRow("no selection") << text << 0 << 0 << 0 << -1 << -1;
        QTest::newRow("after a character of two bytes") << text << 2 << 2 << 1 << -1 << -1;
        // Byte 3 starts the second é, which is unit 2; byte 9 is the CR after "ab", which is unit
        // 6 (é, t, é, \n, a, b).
        QTest::newRow("over the break") << text << 3 << 9 << 6 << 2 << 6;
        // An anchor of 99 lies past the 11 bytes and is clamped to the end, unit 7; byte 5 is the
        // CR after "été", unit 3, and the selection is reported low to high as [3, 7).
        QTest::newRow("backwards, to the end") << text << 99 << 5 << 3 << 3 << 7;
        QTest::newRow("all") << text << 0 << int(text.size()) << 7 << 0 << 7;
    }
    void readsCursorAndSelection()
    {
        QFETCH(QByteArray, listing);
        QFETCH(int, anchor);
        QFETCH(int, cursor);
        QFETCH(int, position);
        QFETCH(int, start);
        QFETCH(int, end);
        view_->setListing(listing.toStdString());
        // Both offsets are bytes; the view converts them to UTF-16 units for the accessible
        // interface.
        view_->select(std::size_t(anchor), std::size_t(cursor));
        QCOMPARE(text()->cursorPosition(), position);
        // Rows where the anchor equals the cursor expect no selection at all, not an empty one.
        QCOMPARE(text()->selectionCount(), start < 0 ? 0 : 1);
        if (start >= 0) {
            int s = -1;
            int e = -1;
            text()->selection(0, &s, &e);
            QCOMPARE(s, start);
            QCOMPARE(e, end);
        }
    }

    // The accessible name comes from the widget's accessible name, and the state must report the
    // view as read-only, multi-line and focusable.
    void readsNameAndState()
    {
        view_->setAccessibleName(QStringLiteral("Directory listing"));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(view_.get());
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Directory listing"));
        QVERIFY(a->state().readOnly);
        QVERIFY(a->state().multiLine);
        QVERIFY(a->state().focusable);
    }
};

QTEST_MAIN(ListingViewAccessibleTest)
#include "ListingViewAccessibleTest.moc"
