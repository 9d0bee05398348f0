// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TreeListingRun.h"

#include "listing/TreeListing.h"

namespace lexfold::platform {

namespace {

class ListingVisitor final : public TreeVisitor {
  public:
    ListingVisitor(listing::TreeListing &listing, TreeListingResult &result)
        : listing_(listing), result_(result)
    {
    }
    void directory(const TreeDirectory &d) override
    {
        std::span<const listing::EntryDetails> details;
        // Details are null unless the settings ask for them, and the span then stays empty.
        if (d.details) {
            details = *d.details;
        }
        // The list and its details are kept together for as long as the listing holds either.
        auto keep = std::make_shared<const Kept>(Kept{d.entries, d.details});
        // The raw entry pointer and the details span point into objects that `keep` shares
        // ownership of, so they stay valid for as long as the listing holds `keep`.
        listing_.directory({keep, d.entries.get(), details, d.path, d.depth, d.place, d.name});
    }
    // Errors are appended in the order the walk reports them, which is the order the directories
    // are met.
    void error(const TreeError &error) override { result_.errors.push_back(error); }

  private:
    struct Kept {
        std::shared_ptr<const EntryList> entries;
        std::shared_ptr<const std::vector<listing::EntryDetails>> details;
    };
    listing::TreeListing &listing_;
    TreeListingResult &result_;
};

} // namespace

TreeListingResult writeTreeListing(const std::string &root,
                                   const listing::ListingSettings &settings,
                                   const listing::ListingWriter &write, const WalkControl &control,
                                   std::size_t pieceSize)
{
    TreeListingResult result;
    listing::TreeListing listing(settings, write, pieceSize);
    ListingVisitor visitor(listing, result);
    // walkTree throws when the root itself cannot be read, and that exception leaves this function
    // with no result.
    result.finished = walkTree(root, WalkOptions::of(settings), visitor, control);
    // A cancelled walk leaves the listing unfinished, because finish is only called once the whole
    // tree has been handed over.
    if (result.finished) {
        listing.finish();
    }
    return result;
}

std::string buildTreeListing(const std::string &root, const listing::ListingSettings &settings,
                             TreeListingResult *result, const WalkControl &control)
{
    std::string text;
    TreeListingResult r = writeTreeListing(
        root, settings, [&text](std::string_view piece) { text.append(piece); }, control);
    if (result != nullptr) {
        *result = std::move(r);
    }
    return text;
}

} // namespace lexfold::platform
