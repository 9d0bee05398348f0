// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ExcludeDialog.h"

#include "ui/SettingEdit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lexfold::ui {

// ExclTxt is made in the initializer list so the label below can name it as its buddy; as a child
// of the dialog, it is deleted with it.
ExcludeDialog::ExcludeDialog(QWidget *parent) : QDialog(parent), ExclTxt(new SettingEdit(this))
{
    setObjectName(QStringLiteral("ExcludeDialog"));
    setWindowTitle(QStringLiteral("Exclude"));
    setModal(false);

    auto *label = new QLabel(QStringLiteral("&Leave out names matching:"), this);
    label->setObjectName(QStringLiteral("ExclLabel"));
    // With ExclTxt as its buddy, the label's "&L" mnemonic moves the focus to the edit.
    label->setBuddy(ExclTxt);
    ExclTxt->setObjectName(QStringLiteral("ExclTxt"));
    ExclTxt->setAccessibleName(QStringLiteral("Exclude"));
    ExclTxt->setMinimumWidth(240);
    const QString hint = QStringLiteral(
        "To leave names out at every level, enter them with wildcards separated with semicolons "
        "(;); an excluded directory is not entered");
    ExclTxt->setStatusTip(hint);
    ExclTxt->setAccessibleDescription(hint);
    label->setStatusTip(hint);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("ExclClose"));
    // Close has the rejecting role, so the button and Escape both reach reject(), which hides this
    // modeless dialog rather than deleting it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(ExclTxt);
    layout->addWidget(buttons);
    // Fixed at the size the layout asks for, so the window cannot be resized.
    setFixedSize(sizeHint());
}

} // namespace lexfold::ui
