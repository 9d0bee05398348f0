// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace lexfold::ui {

// The About window: the program's name, its terms of use and the maker's addresses. Hiding it,
// by "OK." or its close box, keeps it as it was for the next time.
class TBrenvik : public QWidget {
    Q_OBJECT

  public:
    explicit TBrenvik(QWidget *parent = nullptr);

    void Button1Click();
    void Label3Click();
    void Label4Click();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    bool placed_ = false;
};

} // namespace lexfold::ui
