// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MenuBar.h"

#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>

namespace lexfold::ui {

namespace {

// Some styles mark a menu button only while its menu is open. In keyboard mode, after Alt
// alone, the bar has the focus and its current button is drawn as the mouse over it would be.
class KeyboardModeStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_MenuBarItem && (option->state & State_Selected) && widget != nullptr &&
            widget->hasFocus()) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
                QStyleOptionMenuItem marked = *item;
                marked.state |= State_Sunken;
                QProxyStyle::drawControl(element, &marked, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

TMenuBar::TMenuBar(QWidget *parent) : QToolBar(parent), bar_(new QMenuBar(this))
{
    bar_->setNativeMenuBar(false);
    auto *style = new KeyboardModeStyle;
    style->setParent(bar_);
    bar_->setStyle(style);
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
