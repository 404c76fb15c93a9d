#pragma once

#include "framework/WidgetControl.h"

class QProgressBar;

// A progress bar from 0 to Maximum; a Maximum of 0 shows an indeterminate (busy) bar.
class ProgressBar : public WidgetControl {
public:
    ProgressBar(Window* window, int left, int top, int width, int height,
        Control* encloser = nullptr);

    int Value() const { return m_value; }
    void SetValue(int value);
    int Maximum() const { return m_maximum; }
    void SetMaximum(int maximum);

private:
    void Apply();

    QProgressBar* m_bar { nullptr };
    int m_value { 0 };
    int m_maximum { 100 };
};
