#pragma once

#include <QListView>

#include <string>
#include <vector>

namespace lexfold::ui {

class FileListBox;
class DirectoryRows;

// The directory tree: the path from the drive's root down to the current directory, then that
// directory's subdirectories, indented. Double-click or Enter makes an item current and moves
// the bound file list there; a single click or the arrow keys only select and raise clicked().
// The rows live in a plain list model that is filled in one go, so a directory with many
// thousands of subdirectories shows at once.
class DirectoryListBox : public QListView {
    Q_OBJECT

  public:
    explicit DirectoryListBox(QWidget *parent = nullptr);

    void setFileList(FileListBox *fileList) { fileList_ = fileList; }
    const std::string &directory() const { return directory_; }
    const std::string &root() const { return root_; }

    // Moves to `directory` on the drive whose root is `root`; throws platform::PlatformError
    // and changes nothing when it cannot be entered or read.
    void setDirectory(const std::string &directory, const std::string &root);

    int count() const;
    int currentRow() const;
    void setCurrentRow(int row);
    // The directory name a row shows, and where it is on screen.
    QString rowText(int row) const;
    QRect rowRect(int row) const;

  signals:
    void clicked();
    void directoryChanged();
    void failed(const QString &message);

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void openRow(int row);

    DirectoryRows *rows_;
    FileListBox *fileList_ = nullptr;
    std::string directory_;
    std::string root_ = "/";
};

} // namespace lexfold::ui
