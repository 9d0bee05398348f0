// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SettingsBinding.h"

#include "listing/ListingSettings.h"
#include "ui/TextEdge.h"

#include <QAction>
#include <QCheckBox>

#include <stdexcept>

namespace lexfold::ui {

namespace {

std::size_t slot(settings::Field field)
{
    return static_cast<std::size_t>(field);
}

template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

void SettingsBinding::bind(settings::Field field, TextHolder *holder)
{
    texts_.at(slot(field)) = holder;
}

void SettingsBinding::bind(settings::Field field, QCheckBox *holder)
{
    flags_.at(slot(field)) = holder;
}

void SettingsBinding::bind(settings::Field field, QAction *holder)
{
    flags_.at(slot(field)) = holder;
}

listing::ListingSettings SettingsBinding::read() const
{
    listing::ListingSettings values;
    for (settings::Field f : settings::kTextFields) {
        settings::textOf(values, f) = texts_[slot(f)]->value();
    }
    for (settings::Field f : settings::kFlagFields) {
        settings::flagOf(values, f) =
            std::visit(Overloaded{[](std::monostate) -> bool { throw std::logic_error("unbound"); },
                                  [](const QCheckBox *box) { return box->isChecked(); },
                                  [](const QAction *command) { return command->isChecked(); }},
                       flags_[slot(f)]);
    }
    return values;
}

void SettingsBinding::apply(const listing::ListingSettings &values)
{
    for (settings::Field f : settings::kTextFields) {
        text(f, settings::textOf(values, f));
    }
    for (settings::Field f : settings::kFlagFields) {
        flag(f, settings::flagOf(values, f));
    }
}

void SettingsBinding::text(settings::Field field, const std::string &value)
{
    texts_[slot(field)]->setValue(value);
}

void SettingsBinding::flag(settings::Field field, bool value)
{
    // A command's state is set without running its handler; a check box that changes raises its
    // change event, as a click would.
    std::visit(Overloaded{[](std::monostate) { throw std::logic_error("unbound"); },
                          [value](QCheckBox *box) { box->setChecked(value); },
                          [value](QAction *command) { command->setChecked(value); }},
               flags_[slot(field)]);
}

} // namespace lexfold::ui
