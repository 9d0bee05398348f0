// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AboutBox.h"

#include "ui/LinkLabel.h"
#include "ui/Maker.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <algorithm>

namespace lexfold::ui {

namespace {

const char *kTerms =
    "Lexfold - directory listings as text\n"
    "Copyright (c) Brenvik Software. All rights reserved.\n"
    "\n"
    "Lexfold is freeware. You may use it at home and at work, on as many machines as you "
    "like, free of charge.\n"
    "\n"
    "You may copy Lexfold and give it away as long as:\n"
    "- it is passed on whole and unchanged, with this notice;\n"
    "- nothing is charged for it beyond the cost of the medium;\n"
    "- it is not sold, rented or bundled with a product that is sold, without the written "
    "consent of Brenvik Software.\n"
    "\n"
    "You may not alter, decompile or disassemble Lexfold, nor remove or change any notice in "
    "it.\n"
    "\n"
    "The listings that you make with Lexfold are yours, to use as you wish.\n"
    "\n"
    "NO WARRANTY\n"
    "Lexfold is provided \"as is\", without warranty of any kind, express or implied, "
    "including but not limited to the warranties of merchantability, fitness for a particular "
    "purpose and non-infringement. You use it at your own risk.\n"
    "\n"
    "LIMITATION OF LIABILITY\n"
    "In no event shall Brenvik Software be liable for any damages, including lost data, lost "
    "profits or any other incidental or consequential damages, arising out of the use of or the "
    "inability to use Lexfold, even if Brenvik Software has been told of the possibility of "
    "such damages.\n"
    "\n"
    "PRIVACY\n"
    "Lexfold reads the directories that you choose and writes only the settings files and "
    "listings that you save. It sends nothing anywhere.\n"
    "\n"
    "Thank you for using Lexfold. Comments and suggestions are welcome at the addresses "
    "below.\n";

} // namespace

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

    auto *memo = new QPlainTextEdit(QString::fromUtf8(kTerms), this);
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
    ok->setAutoDefault(false);
    ok->setDefault(false);
    ok->setMinimumSize(75, 25);

    // Every control at its place in a window of a fixed inner size; the labels at the bottom
    // are one line each.
    title->move(8, 8);
    memo->setGeometry(8, 24, 317, 128);
    for (QWidget *label : {static_cast<QWidget *>(webCaption), static_cast<QWidget *>(web),
                           static_cast<QWidget *>(mailCaption), static_cast<QWidget *>(mail),
                           static_cast<QWidget *>(notice)}) {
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
    ok->installEventFilter(this);
    connect(web, &LinkLabel::clicked, this, &TBrenvik::Label3Click);
    connect(mail, &LinkLabel::clicked, this, &TBrenvik::Label4Click);

    memo->setFocus();
    setFixedSize(331, 215);
}

bool TBrenvik::eventFilter(QObject *watched, QEvent *event)
{
    // Not a default button, so Esc never presses it; Enter does while it has the focus.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QPushButton *>(watched)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TBrenvik::showEvent(QShowEvent *event)
{
    if (!placed_) {
        placed_ = true;
        if (const QScreen *desktop = screen()) {
            move(desktop->availableGeometry().center() - rect().center());
        }
    }
    QWidget::showEvent(event);
}

void TBrenvik::Button1Click()
{
    hide();
}

void TBrenvik::Label3Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(maker::kWebAddress)));
}

void TBrenvik::Label4Click()
{
    QDesktopServices::openUrl(
        QUrl(QStringLiteral("mailto:") + QString::fromUtf8(maker::kEmailAddress)));
}

} // namespace lexfold::ui
