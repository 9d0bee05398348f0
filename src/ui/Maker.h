// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The maker's addresses and notice, in one place.
namespace lexfold::ui::maker {

inline constexpr const char *kName = "Brenvik Software";
inline constexpr const char *kWebAddress = "https://brenvik.example/";
inline constexpr const char *kWebCaption = "brenvik.example";
inline constexpr const char *kEmailAddress = "lexfold@brenvik.example";
inline constexpr const char *kNotice = "Lexfold is free software by Brenvik Software";

} // namespace lexfold::ui::maker
