// SPDX-License-Identifier: MIT
#include "ModalScript.h"

#include <QDialog>

namespace pelloria::test {

ModalScript::ModalScript(int watchdogMs)
{
    Watchdog.setInterval(watchdogMs);
    QObject::connect(&Watchdog, &QTimer::timeout, [this] {
        Expired = true;
        CloseStrayModals();
    });
}

ModalScript::~ModalScript()
{
    CloseStrayModals();
}

void ModalScript::AddStep(std::function<bool(QWidget*)> matches,
                          std::function<void(QWidget*)> action)
{
    // The timer captures the index, not a reference to the step, because a later push_back may
    // move the elements of Steps.
    const std::size_t index = Steps.size();
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(2);
    QObject::connect(poll.get(), &QTimer::timeout, [this, index] {
        if (Next != index || Expired) {
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        Step& step = Steps[index];
        if (modal == nullptr || !step.Matches(modal)) {
            return;
        }
        // The timer is stopped and Next moved on before the action runs. The action may block in a
        // nested modal loop, where the following step must already find its turn and this one must
        // not fire again.
        step.Poll->stop();
        ++Next;
        step.Action(modal);
    });
    Steps.push_back({std::move(matches), std::move(action), std::move(poll)});
}

void ModalScript::Run(const std::function<void()>& body)
{
    for (Step& step : Steps) {
        step.Poll->start();
    }
    // The watchdog is not single-shot: while the body still blocks, it fires again after each
    // interval and closes whatever is open by then.
    Watchdog.start();
    body();
    Watchdog.stop();
    for (Step& step : Steps) {
        step.Poll->stop();
    }
}

void ModalScript::CloseStrayModals()
{
    // A bounded number of rounds: closing one modal widget uncovers the next.
    for (int round = 0; round < 16; ++round) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }
}

} // namespace pelloria::test
