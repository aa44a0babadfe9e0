// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace pelloria::test {

// Drives modal widgets from inside their own event loops. Each step waits until
// the active modal widget is of its type, then acts on it; steps run in order,
// each on its own timer so that a step may open the next modal loop itself. A
// watchdog closes every modal widget left open, so no test can hang.
class ModalScript {
public:
    explicit ModalScript(int watchdogMs = 10000);
    ~ModalScript();

    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    template <typename W> ModalScript& Then(std::function<void(W*)> action)
    {
        AddStep([](QWidget* w) { return qobject_cast<W*>(w) != nullptr; },
                [action = std::move(action)](QWidget* w) { action(qobject_cast<W*>(w)); });
        return *this;
    }

    // Runs `body`, which is expected to open the first modal widget; the steps
    // run while it blocks.
    void Run(const std::function<void()>& body);

    bool Finished() const { return Next == Steps.size(); }
    bool TimedOut() const { return Expired; }

private:
    struct Step {
        std::function<bool(QWidget*)> Matches;
        std::function<void(QWidget*)> Action;
        std::unique_ptr<QTimer> Poll;
    };

    void AddStep(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> action);
    void CloseStrayModals();

    std::vector<Step> Steps;
    std::size_t Next = 0;
    QTimer Watchdog;
    bool Expired = false;
};

} // namespace pelloria::test
