// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DirectoryListBox.h"

#include "ui/Bytes.h"
#include "ui/DirectoryRows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <filesystem>

namespace lexfold::ui {

DirectoryListBox::DirectoryListBox(QWidget *parent)
    : QListView(parent), rows_(new DirectoryRows(this))
{
    setModel(rows_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DirectoryListBox::clicked);
}

void DirectoryListBox::setDirectory(const std::string &directory, const std::string &root,
                                    const std::vector<std::string> &subdirectories)
{
    // Shown again with fresh subdirectories, the tree keeps the row the user selected and its
    // scroll position, so a directory that changes on disk does not pull the selection away.
    const bool again = directory == directory_ && root == root_ && currentRow() >= 0;
    const std::string selected = again ? rows_->row(currentRow()).path : std::string();
    const int scrolled = verticalScrollBar()->value();
    directory_ = directory;
    root_ = root;

    // The path from the root down: the root itself, then each component below it.
    std::vector<DirectoryRows::Row> rows;
    rows.reserve(subdirectories.size() + 8);
    rows.push_back({fromBytes(root_), root_, true});
    const std::filesystem::path relative =
        std::filesystem::path(directory_).lexically_relative(root_);
    std::filesystem::path walk(root_);
    if (!relative.empty() && relative != ".") {
        for (const auto &part : relative) {
            walk /= part;
            rows.push_back({QString(static_cast<qsizetype>(rows.size()) * 2, QLatin1Char(' ')) +
                                fromBytes(part.string()),
                            walk.string(), true});
        }
    }
    int current = static_cast<int>(rows.size()) - 1;
    const QString indent(static_cast<qsizetype>(rows.size()) * 2, QLatin1Char(' '));
    const std::filesystem::path here(directory_);
    for (const std::string &name : subdirectories) {
        rows.push_back({indent + fromBytes(name), (here / name).string(), false});
    }
    if (again) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].path == selected) {
                current = static_cast<int>(i);
                break;
            }
        }
    }
    {
        const QSignalBlocker blocker(selectionModel());
        rows_->setRows(std::move(rows));
        setCurrentRow(current);
        if (again) {
            verticalScrollBar()->setValue(scrolled);
        }
    }
    emit directoryChanged();
}

int DirectoryListBox::count() const
{
    return rows_->rowCount();
}

int DirectoryListBox::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void DirectoryListBox::setCurrentRow(int row)
{
    setCurrentIndex(rows_->index(row));
}

QString DirectoryListBox::rowText(int row) const
{
    return rows_->row(row).shown.trimmed();
}

QRect DirectoryListBox::rowRect(int row) const
{
    return visualRect(rows_->index(row));
}

void DirectoryListBox::openRow(int row)
{
    if (row < 0 || row >= count()) {
        return;
    }
    // A copy: answering the request replaces the rows.
    const std::string path = rows_->row(row).path;
    emit openRequested(path);
}

void DirectoryListBox::openParent()
{
    // The rows on the path down end with the current directory; the one above it is its parent.
    int current = -1;
    while (current + 1 < count() && rows_->row(current + 1).open) {
        ++current;
    }
    openRow(current - 1);
}

void DirectoryListBox::mousePressEvent(QMouseEvent *event)
{
    const int before = currentRow();
    QListView::mousePressEvent(event);
    // A click on the item already selected raises the click event too.
    if (currentRow() == before && indexAt(event->position().toPoint()).isValid()) {
        emit clicked();
    }
}

void DirectoryListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    QListView::mouseDoubleClickEvent(event);
    if (at.isValid()) {
        openRow(at.row());
    }
}

void DirectoryListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openRow(currentRow());
        return;
    }
    if ((event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) ||
        (event->key() == Qt::Key_Up && event->modifiers() == Qt::AltModifier)) {
        openParent();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace lexfold::ui
