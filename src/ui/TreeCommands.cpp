// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TreeCommands.h"

#include "ui/ExcludeDialog.h"

#include <QAction>
#include <QMenu>

namespace lexfold::ui {

TreeCommands::TreeCommands(QWidget *window, QMenu *tools)
    : QObject(window), ExcludeDialog1(new ExcludeDialog(window))
{
    struct Command {
        const char *name;
        const char *caption;
        const char *hint;
        bool checkable;
    };
    // Each row becomes one command; only the non-checkable one opens the dialog.
    const Command table[] = {
        {"ExcludeView", "Exclude...", "Leave names out of the listing at every level of the tree",
         false},
        {"ListHidden", "Hidden Names", "List and enter names beginning with a dot", true},
        {"FollowLinks", "Follow Links",
         "Enter symbolic links to directories; a directory already being walked is not entered "
         "again",
         true},
        {"OneFileSystem", "One File System", "Do not enter directories on other file systems",
         true},
    };
    tools->addSeparator()->setObjectName(QStringLiteral("N4"));
    for (const Command &c : table) {
        // The window, not the menu, owns each command, which is also what makes it findable among
        // the window's children by its object name.
        auto *a = new QAction(QString::fromUtf8(c.caption), window);
        a->setObjectName(QString::fromLatin1(c.name));
        a->setIconText(QString::fromUtf8(c.caption));
        a->setStatusTip(QString::fromUtf8(c.hint));
        a->setCheckable(c.checkable);
        if (c.checkable) {
            // triggered comes from user toggles and trigger(), not from setChecked, so values
            // applied by the binding raise no changed() here.
            connect(a, &QAction::triggered, this, &TreeCommands::changed);
        } else {
            connect(a, &QAction::triggered, this, &TreeCommands::ExcludeViewExecute);
        }
        tools->addAction(a);
    }
}

void TreeCommands::ExcludeViewExecute()
{
    // raise and activateWindow bring an already open dialog to the front with the focus, instead
    // of leaving it behind the window.
    ExcludeDialog1->show();
    ExcludeDialog1->raise();
    ExcludeDialog1->activateWindow();
}

} // namespace lexfold::ui
