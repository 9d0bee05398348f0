// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace lexfold::ui {

class ListingView;

// Makes `view` readable by screen readers: the first call installs the factory that gives every
// output area its accessible interface (read-only text over the view's character offsets), and
// each view then tells them when its listing is replaced and when its cursor or selection moves.
void makeAccessible(ListingView *view);

} // namespace lexfold::ui
