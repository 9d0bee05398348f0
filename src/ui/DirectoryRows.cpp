// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DirectoryRows.h"

#include <QApplication>
#include <QStyle>

namespace lexfold::ui {

DirectoryRows::DirectoryRows(QObject *parent)
    : QAbstractListModel(parent),
      open_(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon)),
      closed_(QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon))
{
}

void DirectoryRows::setRows(std::vector<Row> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int DirectoryRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant DirectoryRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row &r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return r.shown;
    case Qt::DecorationRole:
        return r.open ? open_ : closed_;
    default:
        return {};
    }
}

} // namespace lexfold::ui
