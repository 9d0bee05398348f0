// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <functional>

namespace lexfold::ui {

// Work that lets waiting events run (the rebuild does, and so does every modal dialog) must not
// run while a pop-up (a menu, a context menu, the drive list) or a drop is still inside its own
// event handler: the waiting events can close and free that object under the handler, as a
// context menu frees itself once closed. AfterEvent watches the input events that reach pop-ups
// and the drag and drop events; while one may still be handled, run() keeps the work back until
// control is in the event loop again.
class AfterEvent : public QObject {
    Q_OBJECT

  public:
    // Watches the application's events for as long as it lives.
    explicit AfterEvent(QObject *parent);
    ~AfterEvent() override;

    // True while such a handler may be running.
    static bool inHandler();
    // Runs `work` now, or once no such handler is running; `context` going first drops it.
    static void run(QObject *context, const std::function<void()> &work);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void hold();

    bool held_ = false;
};

} // namespace lexfold::ui
