// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/SettingsRecord.h"

#include <array>
#include <variant>

class QAction;
class QCheckBox;

namespace lexfold::listing {
struct ListingSettings;
}

namespace lexfold::ui {

class TextHolder;

// The one table from each listing value to the widget or command that holds it. The window
// keeps no copy of the values: read() asks every holder now, apply() gives every holder a value
// (the start-up values), and as a settings sink each field read from a file goes to its holder
// at once, so the holders' change events run between the fields as they are read.
class SettingsBinding final : public settings::SettingsSink {
  public:
    void bind(settings::Field field, TextHolder *holder);
    void bind(settings::Field field, QCheckBox *holder);
    void bind(settings::Field field, QAction *holder);

    listing::ListingSettings read() const;
    void apply(const listing::ListingSettings &values);

    void text(settings::Field field, const std::string &value) override;
    void flag(settings::Field field, bool value) override;

  private:
    using FlagHolder = std::variant<std::monostate, QCheckBox *, QAction *>;
    static constexpr std::size_t kFields =
        settings::kTextFields.size() + settings::kFlagFields.size();

    std::array<TextHolder *, kFields> texts_{};
    std::array<FlagHolder, kFields> flags_{};
};

} // namespace lexfold::ui
