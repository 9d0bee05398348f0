// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SettingsBinding.h"

#include "listing/ListingValues.h"
#include "ui/SettingEdit.h"
#include "ui/SettingMemo.h"

#include <QAction>
#include <QCheckBox>

#include <stdexcept>

namespace lexfold::ui {

namespace {

using listing::ListingValue;
using listing::ValueKind;

std::size_t slot(const ListingValue &value)
{
    return static_cast<std::size_t>(value.id);
}

template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

[[noreturn]] void unbound(const ListingValue &value)
{
    throw std::logic_error("no holder for " + std::string(value.name));
}

} // namespace

SettingsBinding::SettingsBinding(QObject *parent) : QObject(parent) {}

void SettingsBinding::bindAll(QObject *window)
{
    for (const ListingValue &value : listing::kListingValues) {
        const QString name =
            QString::fromLatin1(value.holder.data(), static_cast<qsizetype>(value.holder.size()));
        QObject *holder = window->findChild<QObject *>(name);
        const auto report = [this, &value] { emit changed(value.id); };
        if (value.kind == ValueKind::Text) {
            if (auto *memo = qobject_cast<SettingMemo *>(holder)) {
                connect(memo, &SettingMemo::valueChanged, this, report);
                texts_[slot(value)] = memo;
            } else if (auto *edit = qobject_cast<SettingEdit *>(holder)) {
                connect(edit, &SettingEdit::valueChanged, this, report);
                texts_[slot(value)] = edit;
            } else {
                unbound(value);
            }
        } else if (auto *box = qobject_cast<QCheckBox *>(holder)) {
            connect(box, &QCheckBox::toggled, this, report);
            flags_[slot(value)] = box;
        } else if (auto *command = qobject_cast<QAction *>(holder)) {
            flags_[slot(value)] = command;
        } else {
            unbound(value);
        }
    }
}

listing::ListingSettings SettingsBinding::read() const
{
    listing::ListingSettings values;
    for (const ListingValue &value : listing::kListingValues) {
        if (value.kind == ValueKind::Text) {
            values.*value.text = texts_[slot(value)]->value();
            continue;
        }
        values.*value.on =
            std::visit(Overloaded{[&value](std::monostate) -> bool { unbound(value); },
                                  [](const QCheckBox *box) { return box->isChecked(); },
                                  [](const QAction *command) { return command->isChecked(); }},
                       flags_[slot(value)]);
    }
    return values;
}

void SettingsBinding::apply(const listing::ListingSettings &values)
{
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
}

void SettingsBinding::text(const ListingValue &value, const std::string &text)
{
    texts_[slot(value)]->setValue(text);
}

void SettingsBinding::flag(const ListingValue &value, bool on)
{
    // A command's state is set without running its handler; a check box that changes raises its
    // change event, as a click would.
    std::visit(Overloaded{[&value](std::monostate) { unbound(value); },
                          [on](QCheckBox *box) { box->setChecked(on); },
                          [on](QAction *command) { command->setChecked(on); }},
               flags_[slot(value)]);
}

} // namespace lexfold::ui
