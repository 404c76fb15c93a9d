#pragma once

#include "framework/WidgetControl.h"

#include <memory>

class QProgressBar;
class Timer;

// A progress bar from 0 to Maximum; a Maximum of 0 shows a busy bar without a measured value:
// a block that slides to and fro across the groove, moved by a timer on the program's clock.
class ProgressBar : public WidgetControl {
public:
    ProgressBar(Window* window, int left, int top, int width, int height,
        Control* encloser = nullptr);
    ~ProgressBar() override;

    int Value() const { return m_value; }
    void SetValue(int value);
    int Maximum() const { return m_maximum; }
    void SetMaximum(int maximum);

    // Milliseconds between two steps of the busy block, and the steps of one way across.
    static constexpr int kBusyStepMs = 50;
    static constexpr int kBusySteps = 20;

private:
    void Apply();

    QProgressBar* m_bar { nullptr };
    std::unique_ptr<Timer> m_busyTimer;
    int m_value { 0 };
    int m_maximum { 100 };
};
