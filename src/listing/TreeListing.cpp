// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/TreeListing.h"

namespace lexfold::listing {

TreeListing::TreeListing(const ListingSettings &settings, const ListingWriter &write,
                         std::size_t pieceSize)
    : passes_(settings, &write, pieceSize)
{
}

std::string_view TreeListing::pathOf(const Open &open) const
{
    return std::string_view(path_).substr(0, open.pathLength);
}

void TreeListing::directoriesUpTo(Open &open, std::size_t to)
{
    if (to <= open.next) {
        return;
    }
    if (passes_.listsDirectories()) {
        passes_.directories(*open.entries, open.details, {pathOf(open), open.depth}, open.next, to);
    }
    open.next = to;
}

void TreeListing::close()
{
    Open &open = open_.back();
    directoriesUpTo(open, open.entries->count());
    passes_.files(*open.entries, open.details, {pathOf(open), open.depth});
    open_.pop_back();
}

void TreeListing::directory(const Directory &d)
{
    while (!open_.empty() && open_.back().depth >= d.depth) {
        close();
    }
    if (!open_.empty()) {
        Open &parent = open_.back();
        directoriesUpTo(parent, d.place);
        // Its own line, when the mask let it through, comes first; a second line that another
        // pattern gave it stays in its place after the entries below.
        bracketed_.assign("[").append(d.name).append("]");
        if (d.place < parent.entries->count() && parent.entries->entry(d.place) == bracketed_) {
            directoriesUpTo(parent, d.place + 1);
        }
    }
    path_.assign(d.path);
    open_.push_back({d.keep, d.entries, d.details, d.path.size(), d.depth, 0});
}

void TreeListing::finish()
{
    while (!open_.empty()) {
        close();
    }
    passes_.flush();
}

} // namespace lexfold::listing
