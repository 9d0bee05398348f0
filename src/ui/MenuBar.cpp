#include "ui/MenuBar.h"

#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace lexfold::ui {

TMenuBar::TMenuBar(QWidget *parent) : QToolBar(parent), bar_(new QMenuBar(this))
{
    bar_->setNativeMenuBar(false);
    bar_->setObjectName(QStringLiteral("MenuBar2Buttons"));
    addWidget(bar_);
}

void TMenuBar::setMenu(QMenu *menu)
{
    if (menu == menu_) {
        return;
    }
    if (menu_ != nullptr) {
        const QList<QAction *> shown = bar_->actions();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            bar_->removeAction(*it);
        }
    }
    menu_ = menu;
    if (menu_ == nullptr) {
        return;
    }
    for (QAction *item : menu_->actions()) {
        bar_->addAction(item);
        QMenu *dropDown = item->menu();
        if (dropDown == nullptr) {
            continue;
        }
        // The first entry is highlighted as soon as a menu drops down, so its hint shows.
        connect(dropDown, &QMenu::aboutToShow, dropDown, [dropDown] {
            QTimer::singleShot(0, dropDown, [dropDown] {
                for (QAction *a : dropDown->actions()) {
                    if (!a->isSeparator() && a->isEnabled() && a->isVisible()) {
                        dropDown->setActiveAction(a);
                        break;
                    }
                }
            });
        });
    }
}

} // namespace lexfold::ui
