// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/ListingValues.h"
#include "settings/SettingsRecord.h"

#include <QObject>

#include <array>
#include <variant>

class QAction;
class QActionGroup;
class QCheckBox;
class QSpinBox;

namespace lexfold::ui {

class TextHolder;

// Ties each row of the table of values to the widget or command of the window that holds it,
// found by the holder's object name: a text field for a text, a check box or a checkable command
// for a switch, a spin box for a number, a group of checkable commands (each command's data its
// choice's index) for a choice. A row without a holder's name is kept here. The window keeps no
// copy of the values: read() asks every holder now, apply() gives every holder a value (the
// start-up values), and as a settings sink each value read from a file goes to its holder at once,
// so the holders' change events run between the values as they are read.
class SettingsBinding final : public QObject, public settings::SettingsSink {
    Q_OBJECT

  public:
    explicit SettingsBinding(QObject *parent = nullptr);

    // Throws std::logic_error when `window` has no holder of some value.
    void bindAll(QObject *window);

    listing::ListingSettings read() const;
    void apply(const listing::ListingSettings &values);

    void text(const listing::ListingValue &value, const std::string &text) override;
    void flag(const listing::ListingValue &value, bool on) override;
    void number(const listing::ListingValue &value, unsigned number) override;

  signals:
    // A text or a check box changed its value, by the user or by apply() or a load. A value that
    // a command holds says nothing here: its command's handler does what it takes.
    void changed(lexfold::listing::ValueId id);

  private:
    template <class T> void keep(T &kept, const T &given, const listing::ListingValue &value);

    using FlagHolder = std::variant<std::monostate, QCheckBox *, QAction *>;
    using NumberHolder = std::variant<std::monostate, QSpinBox *, QActionGroup *>;
    static constexpr std::size_t kValues = listing::kListingValues.size();

    std::array<TextHolder *, kValues> texts_{};
    std::array<FlagHolder, kValues> flags_{};
    std::array<NumberHolder, kValues> numbers_{};
    std::array<bool, kValues> kept_{};
    listing::ListingSettings keptValues_ = listing::ListingSettings::startup();
};

} // namespace lexfold::ui
