#include "ui/DriveComboBox.h"

#include "ui/DirectoryListBox.h"

#include <QStyle>

namespace lexfold::ui {

DriveComboBox::DriveComboBox(QWidget *parent) : QComboBox(parent), drives_(platform::listDrives())
{
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const platform::Drive &d : drives_) {
        addItem(icon, QString::fromStdString(d.root));
    }
    connect(this, &QComboBox::activated, this, &DriveComboBox::choose);
}

void DriveComboBox::setDirectoryList(DirectoryListBox *tree)
{
    tree_ = tree;
    connect(tree_, &DirectoryListBox::directoryChanged, this, &DriveComboBox::follow);
    follow();
}

std::string DriveComboBox::rootOf(const std::string &path) const
{
    return drives_[platform::driveOf(drives_, path)].root;
}

void DriveComboBox::choose(int index)
{
    if (tree_ == nullptr || index < 0 || static_cast<std::size_t>(index) >= drives_.size()) {
        return;
    }
    const std::string &root = drives_[static_cast<std::size_t>(index)].root;
    const auto it = visited_.find(root);
    try {
        tree_->setDirectory(it != visited_.end() ? it->second : root, root);
    } catch (const std::exception &e) {
        follow(); // back to the drive the tree is on
        emit failed(QString::fromUtf8(e.what()));
    }
}

void DriveComboBox::follow()
{
    visited_[tree_->root()] = tree_->directory();
    const QSignalBlocker blocker(this);
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        if (drives_[i].root == tree_->root()) {
            setCurrentIndex(static_cast<int>(i));
        }
    }
}

} // namespace lexfold::ui
