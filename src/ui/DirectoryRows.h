// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>
#include <QIcon>

#include <string>
#include <vector>

namespace lexfold::ui {

// The rows of the directory tree: the open path from the root down, then the subdirectories.
class DirectoryRows : public QAbstractListModel {
    Q_OBJECT

  public:
    explicit DirectoryRows(QObject *parent = nullptr);

    struct Row {
        QString shown;    // the name, indented by its depth
        std::string path; // the directory it stands for
        bool open;        // on the path down, rather than a subdirectory
    };
    void setRows(std::vector<Row> rows);
    const Row &row(int index) const { return rows_[static_cast<std::size_t>(index)]; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Matches a shown text against the names alone, so typing a name's first letters finds it
    // whatever its indentation.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits,
                          Qt::MatchFlags flags) const override;
    QVariant data(const QModelIndex &index, int role) const override;

  private:
    std::vector<Row> rows_;
    QIcon open_;
    QIcon closed_;
};

} // namespace lexfold::ui
