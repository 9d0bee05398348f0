// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class QMenu;

namespace lexfold::ui {

// The application's current hint. A widget's hint is its status tip, or that of its nearest
// container that has one; a highlighted menu entry's hint is its command's. Status tips are
// never shown as pop-ups: every one of them ends up here instead.
class HintTracker : public QObject {
    Q_OBJECT

  public:
    explicit HintTracker(QObject *parent = nullptr);

    QString hint() const { return hint_; }
    // A highlighted entry of `menu` makes its command's hint the current one.
    void trackMenu(QMenu *menu);
    static QString hintOf(const QWidget *widget);

  signals:
    void hintChanged();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void setHint(const QString &hint);
    void followMouse();

    QString hint_;
    bool followPending_ = false;
};

} // namespace lexfold::ui
