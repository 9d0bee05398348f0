// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

namespace lexfold::ui {

// Offers a key to the commands' shortcuts before the focused field sees it: a field that would
// take the key (Ctrl+C in a text field) is not asked while an enabled command of `window` is
// bound to it. With the command disabled the key goes on to the field as usual. Installed on
// the application, so it holds in every window of the program.
class ShortcutFilter : public QObject {
    Q_OBJECT

  public:
    explicit ShortcutFilter(QWidget *window);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QWidget *window_;
};

} // namespace lexfold::ui
