// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DirectoryRows.h"

#include <QApplication>
#include <QStyle>

namespace lexfold::ui {

// The two icons are fetched once from the application style and shared by every row.
DirectoryRows::DirectoryRows(QObject *parent)
    : QAbstractListModel(parent),
      open_(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon)),
      closed_(QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon))
{
}

void DirectoryRows::setRows(std::vector<Row> rows)
{
    // A reset notifies views once for the whole list, and views drop any index they hold, so the
    // current row has to be set again afterwards, as DirectoryListBox::setDirectory does.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int DirectoryRows::rowCount(const QModelIndex &parent) const
{
    // The model is a flat list: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

namespace {

// The name a row shows, without its indentation; the display role of match() reads it.
constexpr int kNameRole = Qt::UserRole;

} // namespace

QModelIndexList DirectoryRows::match(const QModelIndex &start, int role, const QVariant &value,
                                     int hits, Qt::MatchFlags flags) const
{
    // Keyboard search asks match() for the display role, which is redirected to the bare name so
    // that typing "us" finds an indented "usr".
    return QAbstractListModel::match(start, role == Qt::DisplayRole ? kNameRole : role, value, hits,
                                     flags);
}

QVariant DirectoryRows::data(const QModelIndex &index, int role) const
{
    // An out-of-range row gives an empty QVariant rather than indexing past rows_.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row &r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return r.shown;
    case kNameRole:
        return r.shown.trimmed();
    case Qt::DecorationRole:
        // Rows on the open path show the open folder icon; subdirectories show the closed one.
        return r.open ? open_ : closed_;
    default:
        return {};
    }
}

} // namespace lexfold::ui
