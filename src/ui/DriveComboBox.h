#pragma once

#include <QComboBox>

#include "platform/Drives.h"

#include <map>
#include <string>

namespace lexfold::ui {

class DirectoryListBox;

// The drive selector: the machine's volumes. Choosing one moves the bound directory tree to
// that drive's current directory: the one last visited on it, else its root.
class DriveComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit DriveComboBox(QWidget *parent = nullptr);

    void setDirectoryList(DirectoryListBox *tree);
    const std::vector<platform::Drive> &drives() const { return drives_; }
    std::string rootOf(const std::string &path) const;

  signals:
    void failed(const QString &message);

  private:
    void choose(int index);
    void follow();

    DirectoryListBox *tree_ = nullptr;
    std::vector<platform::Drive> drives_;
    std::map<std::string, std::string> visited_; // drive root -> its current directory
};

} // namespace lexfold::ui
