// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QWidget>

namespace pelloria::test {

// Watches the paint events of one widget: how many came and what they covered.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QWidget& widget) : Widget(widget) { widget.installEventFilter(this); }
    ~PaintProbe() override { Widget.removeEventFilter(this); }

    PaintProbe(const PaintProbe&) = delete;
    PaintProbe& operator=(const PaintProbe&) = delete;

    void Clear()
    {
        Painted = QRegion();
        Count = 0;
    }

    // Waits until at least one paint came, then lets any paint already due
    // arrive. Returns what all of them covered; empty when none came.
    QRegion WaitForPaint(int timeoutMs = 2000)
    {
        if (QTest::qWaitFor([this] { return Count > 0; }, timeoutMs)) {
            QTest::qWait(20);
        }
        return Painted;
    }

    QRegion Painted;
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &Widget && event->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent*>(event)->region();
            ++Count;
        }
        return false;
    }

private:
    QWidget& Widget;
};

} // namespace pelloria::test
