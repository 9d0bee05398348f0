#pragma once

#include <QListWidget>

#include <string>
#include <vector>

namespace lexfold::ui {

class FileListBox;

// The directory tree: the path from the drive's root down to the current directory, then that
// directory's subdirectories, indented. Double-click or Enter makes an item current and moves
// the bound file list there; a single click or the arrow keys only select and raise clicked().
class DirectoryListBox : public QListWidget {
    Q_OBJECT

  public:
    explicit DirectoryListBox(QWidget *parent = nullptr);

    void setFileList(FileListBox *fileList) { fileList_ = fileList; }
    const std::string &directory() const { return directory_; }
    const std::string &root() const { return root_; }

    // Moves to `directory` on the drive whose root is `root`; throws platform::PlatformError
    // and changes nothing when it cannot be entered or read.
    void setDirectory(const std::string &directory, const std::string &root);

  signals:
    void clicked();
    void directoryChanged();
    void failed(const QString &message);

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void openItem(QListWidgetItem *item);
    void fill(const std::vector<std::string> &subdirectories);

    FileListBox *fileList_ = nullptr;
    std::string directory_;
    std::string root_ = "/";
};

} // namespace lexfold::ui
