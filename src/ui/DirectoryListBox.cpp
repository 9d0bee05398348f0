#include "ui/DirectoryListBox.h"

#include "platform/EntryList.h"
#include "ui/FileListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include <filesystem>

namespace lexfold::ui {

namespace {

constexpr int kPathRole = Qt::UserRole;

QString shown(const std::string &bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

DirectoryListBox::DirectoryListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
    connect(this, &QListWidget::currentRowChanged, this, &DirectoryListBox::clicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryListBox::openItem);
}

void DirectoryListBox::setDirectory(const std::string &directory, const std::string &root)
{
    // The path as the user walked it: links are not resolved, "." and ".." are.
    std::string path = std::filesystem::absolute(directory).lexically_normal().string();
    if (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    // One reading serves both: the file list's, when it moves, gives the subdirectories too.
    std::vector<std::string> subdirectories;
    if (fileList_ != nullptr && !fileList_->isAt(path)) {
        fileList_->setDirectory(path);
        subdirectories = fileList_->entries().subdirectories();
    } else {
        subdirectories = platform::EntryList::subdirectories(path);
    }
    directory_ = path;
    root_ = root;
    fill(subdirectories);
    emit directoryChanged();
}

void DirectoryListBox::fill(const std::vector<std::string> &subdirectories)
{
    const QSignalBlocker blocker(this);
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The path from the root down: the root itself, then each component below it.
    std::vector<std::string> chain{root_};
    const std::filesystem::path relative =
        std::filesystem::path(directory_).lexically_relative(root_);
    std::filesystem::path walk(root_);
    if (!relative.empty() && relative != ".") {
        for (const auto &part : relative) {
            walk /= part;
            chain.push_back(walk.string());
        }
    }
    int level = 0;
    for (const std::string &p : chain) {
        const std::string name = level == 0 ? p : std::filesystem::path(p).filename().string();
        auto *item =
            new QListWidgetItem(open, QString(level * 2, QLatin1Char(' ')) + shown(name), this);
        item->setData(kPathRole, QByteArray::fromStdString(p));
        ++level;
    }
    setCurrentRow(static_cast<int>(chain.size()) - 1);
    for (const std::string &name : subdirectories) {
        auto *item =
            new QListWidgetItem(closed, QString(level * 2, QLatin1Char(' ')) + shown(name), this);
        item->setData(kPathRole, QByteArray::fromStdString(
                                     (std::filesystem::path(directory_) / name).string()));
    }
}

void DirectoryListBox::openItem(QListWidgetItem *item)
{
    if (item == nullptr) {
        return;
    }
    const QByteArray path = item->data(kPathRole).toByteArray();
    try {
        setDirectory(path.toStdString(), root_);
    } catch (const std::exception &e) {
        emit failed(QString::fromUtf8(e.what()));
    }
}

void DirectoryListBox::mousePressEvent(QMouseEvent *event)
{
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    // A click on the item already selected raises the click event too.
    if (currentRow() == before && itemAt(event->position().toPoint()) != nullptr) {
        emit clicked();
    }
}

void DirectoryListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace lexfold::ui
