// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AboutBox.h"

#include "ui/LinkLabel.h"
#include "ui/Maker.h"

#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <algorithm>

// The licence text lives in this library's resources, which a static library must register
// itself.
static void initLicence()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this helper sits above
    // lexfold::ui.
    Q_INIT_RESOURCE(licence);
}

namespace lexfold::ui {

namespace {

// The fixed notice goes before the licence text. Its two closing blank lines leave a gap before
// the licence starts.
const char *kTerms =
    "Lexfold - directory listings as text\n"
    "Copyright (C) 2026 Brenvik Software\n"
    "\n"
    "Lexfold is free software: you can redistribute it and/or modify it under the terms of "
    "the GNU General Public License as published by the Free Software Foundation, either "
    "version 3 of the License, or (at your option) any later version.\n"
    "\n"
    "Lexfold is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; "
    "without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR "
    "PURPOSE. See the GNU General Public License for more details.\n"
    "\n"
    "The whole licence follows below this notice. It is also at "
    "https://www.gnu.org/licenses/gpl-3.0.html and, on Debian systems, in "
    "/usr/share/common-licenses/GPL-3.\n"
    "\n"
    "The listings that you make with Lexfold are yours, to use as you wish.\n"
    "\n"
    "PARTS FROM OTHERS\n"
    "The window uses Qt 6, (C) The Qt Company Ltd. and other contributors, under the GNU "
    "Lesser General Public License, version 3: https://www.qt.io/licensing/. Qt is linked "
    "as shared libraries, so you may replace it with a version of your own.\n"
    "\n"
    "The letter case of names is compared with a table made from the Unicode Character "
    "Database, Copyright (C) 1991-2022 Unicode, Inc., distributed under the Terms of Use in "
    "https://www.unicode.org/copyright.html (licence Unicode-DFS-2016).\n"
    "\n"
    "The command-line lister lexfold-list includes CLI11, Copyright (c) 2017-2020 University "
    "of Cincinnati, developed by Henry Schreiner under NSF AWARD 1414736, under the "
    "BSD-3-Clause licence.\n"
    "\n"
    "The full notices are in the copyright file of the package, "
    "/usr/share/doc/lexfold/copyright, and in the folder LICENSES of the source code.\n"
    "\n"
    "PRIVACY\n"
    "Lexfold reads the directories that you choose and writes only the settings files and "
    "listings that you save. It sends nothing anywhere.\n"
    "\n"
    "Comments, suggestions and changes are welcome at the addresses below.\n"
    "\n"
    "\n";

QString terms()
{
    // The resources are registered before the resource path is opened, so the path can be found.
    initLicence();
    QFile licence(QStringLiteral(":/licence/GPL-3.0-or-later.txt"));
    QString text = QString::fromUtf8(kTerms);
    // Where the resource cannot be opened, only the notice is shown and no error is raised.
    if (licence.open(QIODevice::ReadOnly)) {
        text += QString::fromUtf8(licence.readAll());
    }
    return text;
}

} // namespace

// The window is a tool window kept on top. With CustomizeWindowHint only the title bar and close
// button named here are shown.
TBrenvik::TBrenvik(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("Brenvik"));
    setWindowTitle(QStringLiteral("About Brenvik Software"));

    auto *title = new QLabel(QStringLiteral("Lexfold"), this);
    title->setObjectName(QStringLiteral("Label6"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    // The terms are read-only, wrap at the memo's width and always show a vertical scroll bar. The
    // base colour is set to the button colour, so the memo reads as part of the window rather than
    // as a field to type in.
    auto *memo = new QPlainTextEdit(terms(), this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setBackgroundRole(QPalette::Button);
    QPalette p = memo->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    memo->setPalette(p);

    auto *webCaption = new QLabel(QStringLiteral("Website:"), this);
    webCaption->setObjectName(QStringLiteral("Label1"));
    // The link shows its caption only; a click opens the address through Label3Click or
    // Label4Click.
    auto *web = new LinkLabel(QString::fromUtf8(maker::kWebCaption), this);
    web->setObjectName(QStringLiteral("Label3"));
    auto *mailCaption = new QLabel(QStringLiteral("Email:"), this);
    mailCaption->setObjectName(QStringLiteral("Label2"));
    auto *mail = new LinkLabel(QString::fromUtf8(maker::kEmailAddress), this);
    mail->setObjectName(QStringLiteral("Label4"));
    auto *notice =
        new QLabel(QStringLiteral("Made by %1").arg(QString::fromUtf8(maker::kName)), this);
    notice->setObjectName(QStringLiteral("Label5"));
    auto *ok = new QPushButton(QStringLiteral("OK."), this);
    ok->setObjectName(QStringLiteral("Button1"));
    // The button is neither default nor auto-default, so Enter pressed in another control does not
    // press it. eventFilter gives it Enter only while it has the focus.
    ok->setAutoDefault(false);
    ok->setDefault(false);
    ok->setMinimumSize(75, 25);

    // Every control at its place in a window of a fixed inner size; the labels at the bottom
    // are one line each.
    title->move(8, 8);
    // Each control has a fixed place inside the 331 by 215 window that setFixedSize sets below.
    memo->setGeometry(8, 24, 317, 128);
    for (QWidget *label : {static_cast<QWidget *>(webCaption), static_cast<QWidget *>(web),
                           static_cast<QWidget *>(mailCaption), static_cast<QWidget *>(mail),
                           static_cast<QWidget *>(notice)}) {
        // Each label is sized to its text first, so geometry().right() below is the real right
        // edge of the caption.
        label->adjustSize();
    }
    webCaption->move(8, 155);
    mailCaption->move(8, 171);
    // The addresses line up after the wider caption where the font needs more than 48 pixels.
    const int links =
        std::max({56, webCaption->geometry().right() + 5, mailCaption->geometry().right() + 5});
    web->move(links, 155);
    mail->move(links, 171);
    notice->move(8, 195);
    ok->setGeometry(251, 186, 75, 25);

    connect(ok, &QPushButton::clicked, this, &TBrenvik::Button1Click);
    // Only the OK button is watched, so `watched` in eventFilter is always that button.
    ok->installEventFilter(this);
    connect(web, &LinkLabel::clicked, this, &TBrenvik::Label3Click);
    connect(mail, &LinkLabel::clicked, this, &TBrenvik::Label4Click);

    // The focus starts in the memo, so the keyboard scrolls the terms at once.
    memo->setFocus();
    setFixedSize(331, 215);
}

bool TBrenvik::eventFilter(QObject *watched, QEvent *event)
{
    // Not a default button, so Esc never presses it; Enter does while it has the focus.
    if (event->type() == QEvent::KeyPress) {
        // Only key presses are handled; every other event goes on to QWidget.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QPushButton *>(watched)->click();
            // Returning true consumes the key, so it is not also passed to the button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TBrenvik::showEvent(QShowEvent *event)
{
    // placed_ makes the window centre itself on its first show only. Later shows keep the place
    // the user moved it to.
    if (!placed_) {
        placed_ = true;
        if (const QScreen *desktop = screen()) {
            // For example, an available area centred on (960, 540) and a rect centred on (165,
            // 107) move the window to (795, 433).
            move(desktop->availableGeometry().center() - rect().center());
        }
    }
    QWidget::showEvent(event);
}

void TBrenvik::Button1Click()
{
    // Hiding rather than closing keeps the window and its scroll position for the next show.
    hide();
}

void TBrenvik::Label3Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(maker::kWebAddress)));
}

void TBrenvik::Label4Click()
{
    // The "mailto:" prefix makes the desktop open the address in the default mail program.
    QDesktopServices::openUrl(
        QUrl(QStringLiteral("mailto:") + QString::fromUtf8(maker::kEmailAddress)));
}

} // namespace lexfold::ui
