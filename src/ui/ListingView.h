#pragma once

#include <QPlainTextEdit>

#include <string>
#include <vector>

namespace lexfold::ui {

// The output area. It shows the listing wrapped to its width, but keeps the listing's own bytes:
// what is copied, all of it or the selection, is exactly those bytes with their CR LF line
// breaks, never the wrapped rows.
class ListingView : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit ListingView(QWidget *parent = nullptr);

    void setListing(std::string listing);
    const std::string &listing() const { return listing_; }
    std::string selectedListing() const;
    qsizetype selectionLength() const;

  signals:
    void selectionPresenceChanged(bool hasSelection);
    void listingChanged();

  private:
    // Byte offset in the listing of a character position in the shown text.
    std::size_t byteOffset(int position) const;
    void onSelectionChanged();

    std::string listing_;
    std::vector<std::size_t> lineStarts_; // byte offset of each shown line
    bool hadSelection_ = false;
};

} // namespace lexfold::ui
