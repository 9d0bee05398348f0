// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Save Listing As: the listing's exact bytes into a file the user names.

#include "ui/text.h"

#include "platform/SafeWrite.h"
#include "ui/BrowserPanel.h"
#include "ui/Bytes.h"
#include "ui/DirectoryListBox.h"
#include "ui/ListingView.h"

#include <QAction>
#include <QFileDialog>

#include <filesystem>

namespace lexfold::ui {

void TLexfold::SaveListingExecute()
{
    const QString proposed =
        ShAdvanced->isChecked() ? QStringLiteral("index.htm") : QStringLiteral("listing.txt");
    std::string proposal = Panel1->tree()->directory();
    if (proposal.empty() || proposal.back() != '/') {
        proposal += '/';
    }
    proposal += toBytes(proposed);
    // A directory whose name is not UTF-8 is one the dialog cannot open: it opens the nearest
    // one above that it can and proposes the rest of the path from there; the parts the user
    // leaves as they are keep their bytes.
    std::filesystem::path opened(Panel1->tree()->directory());
    while (opened.has_relative_path() && toBytes(fromBytes(opened.string())) != opened.string()) {
        opened = opened.parent_path();
    }
    const std::string from = opened.string();
    const std::size_t restAt = from.size() + (from.empty() || from.back() != '/' ? 1 : 0);
    ListingDialog->setDirectory(fromBytes(from));
    // The filter that shows the files the proposal could replace.
    ListingDialog->selectNameFilter(ShAdvanced->isChecked()
                                        ? QStringLiteral("Web Pages (*.htm *.html)")
                                        : QStringLiteral("Text Files (*.txt)"));
    ListingDialog->selectFile(fromBytes(std::string_view(proposal).substr(restAt)));
    if (ListingDialog->exec() != QDialog::Accepted || ListingDialog->selectedFiles().isEmpty()) {
        return;
    }
    const std::string path = pathBytes(ListingDialog->selectedFiles().constFirst(), {proposal});
    guarded([this, &path] {
        // With Active off the output area stays empty; the user asked for a file, so it gets the
        // listing of the values and entries as they are now.
        platform::writeFileSafely(path, ProgActive->isChecked() ? Panel1->output()->listing()
                                                                : builtListing());
    });
}

} // namespace lexfold::ui
