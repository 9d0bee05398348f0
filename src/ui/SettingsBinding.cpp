// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SettingsBinding.h"

#include "listing/ListingValues.h"
#include "ui/SettingEdit.h"
#include "ui/SettingMemo.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QSpinBox>

#include <stdexcept>

namespace lexfold::ui {

namespace {

using listing::ListingValue;
using listing::ValueKind;

// A row's id is its index into every per-value array here, so each id must be below kValues.
std::size_t slot(const ListingValue &value)
{
    return static_cast<std::size_t>(value.id);
}

// Merges several lambdas into one callable, so that std::visit can pick the lambda that matches
// the variant's current alternative.
template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// Being noreturn lets the monostate lambdas declare a bool or unsigned result without a return
// statement.
[[noreturn]] void unbound(const ListingValue &value)
{
    throw std::logic_error("no holder for " + std::string(value.name));
}

} // namespace

SettingsBinding::SettingsBinding(QObject *parent) : QObject(parent) {}

template <class T>
void SettingsBinding::keep(T &kept, const T &given, const listing::ListingValue &value)
{
    // As a field reports only a change of its value, so does a value kept here.
    if (kept != given) {
        kept = given;
        emit changed(value.id);
    }
}

void SettingsBinding::bindAll(QObject *window)
{
    for (const ListingValue &value : listing::kListingValues) {
        // A row with no holder name has no widget; it lives in keptValues_, which starts at the
        // start-up values.
        if (value.holder.empty()) {
            kept_[slot(value)] = true;
            continue;
        }
        const QString name =
            QString::fromLatin1(value.holder.data(), static_cast<qsizetype>(value.holder.size()));
        // findChild searches the whole window recursively; when nothing has that name, holder is
        // null, every qobject_cast below fails, and unbound() throws.
        QObject *holder = window->findChild<QObject *>(name);
        // value refers to a row of the constant table, so the connections below can capture it by
        // reference.
        const auto report = [this, &value] { emit changed(value.id); };
        switch (value.kind) {
        case ValueKind::Text:
            // A text accepts either of the two text holders; both are reached later only through
            // the TextHolder interface.
            if (auto *memo = qobject_cast<SettingMemo *>(holder)) {
                connect(memo, &SettingMemo::valueChanged, this, report);
                texts_[slot(value)] = memo;
            } else if (auto *edit = qobject_cast<SettingEdit *>(holder)) {
                connect(edit, &SettingEdit::valueChanged, this, report);
                texts_[slot(value)] = edit;
            } else {
                unbound(value);
            }
            break;
        case ValueKind::Switch:
            if (auto *box = qobject_cast<QCheckBox *>(holder)) {
                connect(box, &QCheckBox::toggled, this, report);
                flags_[slot(value)] = box;
            } else if (auto *command = qobject_cast<QAction *>(holder)) {
                flags_[slot(value)] = command;
            } else {
                unbound(value);
            }
            break;
        case ValueKind::Number:
        // A number and a choice share the same kinds of holder; they differ only in how the window
        // presents them.
        case ValueKind::Choice:
            if (auto *spin = qobject_cast<QSpinBox *>(holder)) {
                connect(spin, &QSpinBox::valueChanged, this, report);
                numbers_[slot(value)] = spin;
            } else if (auto *group = qobject_cast<QActionGroup *>(holder)) {
                numbers_[slot(value)] = group;
            } else {
                unbound(value);
            }
            break;
        }
    }
}

listing::ListingSettings SettingsBinding::read() const
{
    // Starting from keptValues_ means the rows skipped below still carry their kept values in the
    // result.
    listing::ListingSettings values = keptValues_;
    for (const ListingValue &value : listing::kListingValues) {
        if (kept_[slot(value)]) {
            continue;
        }
        switch (value.kind) {
        case ValueKind::Text:
            values.*value.text = texts_[slot(value)]->value();
            break;
        case ValueKind::Switch:
            // A monostate here means bindAll never stored a holder for this switch, so unbound()
            // throws instead of returning a default.
            values.*value.on =
                std::visit(Overloaded{[&value](std::monostate) -> bool { unbound(value); },
                                      [](const QCheckBox *box) { return box->isChecked(); },
                                      [](const QAction *command) { return command->isChecked(); }},
                           flags_[slot(value)]);
            break;
        case ValueKind::Number:
        case ValueKind::Choice:
            values.*value.number =
                std::visit(Overloaded{[&value](std::monostate) -> unsigned { unbound(value); },
                                      [](const QSpinBox *spin) {
                                          return static_cast<unsigned>(spin->value());
                                      },
                                      [](const QActionGroup *group) {
                                          // A choice is the data of the checked command; with no
                                          // command checked it reads as 0.
                                          const QAction *checked = group->checkedAction();
                                          return checked != nullptr ? checked->data().toUInt() : 0U;
                                      }},
                           numbers_[slot(value)]);
            break;
        }
    }
    return values;
}

void SettingsBinding::apply(const listing::ListingSettings &values)
{
    // Three passes hand values out in a fixed order, so the holders' change events arrive for all
    // texts first, then all switches, then all numbers.
    for (const ListingValue &value : listing::kListingValues) {
        if (value.kind == ValueKind::Text) {
            text(value, values.*value.text);
        }
    }
    for (const ListingValue &value : listing::kListingValues) {
        if (value.kind == ValueKind::Switch) {
            flag(value, values.*value.on);
        }
    }
    for (const ListingValue &value : listing::kListingValues) {
        if (value.kind == ValueKind::Number || value.kind == ValueKind::Choice) {
            number(value, values.*value.number);
        }
    }
}

void SettingsBinding::text(const ListingValue &value, const std::string &text)
{
    if (kept_[slot(value)]) {
        keep(keptValues_.*value.text, text, value);
        return;
    }
    // A memo or edit reports valueChanged only on a real change, so setting the same text raises
    // no changed().
    texts_[slot(value)]->setValue(text);
}

void SettingsBinding::flag(const ListingValue &value, bool on)
{
    if (kept_[slot(value)]) {
        keep(keptValues_.*value.on, on, value);
        return;
    }
    // A command's state is set without running its handler; a check box that changes raises its
    // change event, as a click would.
    std::visit(Overloaded{[&value](std::monostate) { unbound(value); },
                          [on](QCheckBox *box) { box->setChecked(on); },
                          [on](QAction *command) { command->setChecked(on); }},
               flags_[slot(value)]);
}

void SettingsBinding::number(const ListingValue &value, unsigned number)
{
    if (kept_[slot(value)]) {
        keep(keptValues_.*value.number, number, value);
        return;
    }
    // As with a switch: a spin box raises its change event, a group of commands does not.
    std::visit(Overloaded{[&value](std::monostate) { unbound(value); },
                          [number](QSpinBox *spin) { spin->setValue(static_cast<int>(number)); },
                          [number](QActionGroup *group) {
                              // Example: with number 2, only the command whose data is 2 ends
                              // checked; if no command carries 2, all of them end unchecked.
                              for (QAction *command : group->actions()) {
                                  command->setChecked(command->data().toUInt() == number);
                              }
                          }},
               numbers_[slot(value)]);
}

} // namespace lexfold::ui
