// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;

namespace lexfold::ui {

class SettingEdit;
class SettingMemo;
class TreeGroup;

// The basic-mode settings: the four affix memos (Edit1 to Edit4, Tab and Enter are text in
// them), Hide extension and Don't list dirs, the Tree group and the Filter group with FCB and
// FilTxt. A grid keeps the rows of the original arrangement while letting labels take the width
// the font needs.
class BasicPanel : public QWidget {
    Q_OBJECT

  public:
    explicit BasicPanel(const QString &notice, const QString &useFilterHint,
                        QWidget *parent = nullptr);

    SettingMemo *dirPrefix() const { return Edit1; }
    SettingMemo *dirPostfix() const { return Edit2; }
    SettingMemo *filePrefix() const { return Edit3; }
    SettingMemo *filePostfix() const { return Edit4; }
    QCheckBox *hideExtension() const { return CheckBox1; }
    QCheckBox *dontListDirs() const { return CheckBox2; }
    QCheckBox *useFilter() const { return FCB; }
    SettingEdit *filterText() const { return FilTxt; }
    TreeGroup *tree() const { return gb2; }

  private:
    SettingMemo *Edit1;
    SettingMemo *Edit2;
    SettingMemo *Edit3;
    SettingMemo *Edit4;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QGroupBox *gb1;
    QCheckBox *FCB;
    SettingEdit *FilTxt;
    TreeGroup *gb2;
};

} // namespace lexfold::ui
