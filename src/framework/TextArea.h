#pragma once

#include "framework/WidgetControl.h"

#include <QColor>
#include <functional>

class QPlainTextEdit;

// An edit field of several lines: the text wraps within the width (a word longer than a line,
// such as a path, breaks anywhere), and with ScrollBarVertical a scroll bar beside the text
// reaches the lines below. It shows the text from its start. Setting Text raises TextChange
// synchronously when the text really changes, as typing does.
class TextArea : public WidgetControl {
public:
    TextArea(Window* window, int left, int top, int width, int height, Control* encloser = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool Border() const;
    void SetBorder(bool border);
    bool ScrollBarVertical() const;
    void SetScrollBarVertical(bool on);
    void SetTextColor(const QColor& color);
    void SetBackColor(const QColor& color);
    // The number of lines the text takes at the present width.
    int LineCount() const;

    std::function<void()> TextChange;

    QPlainTextEdit* Edit() const { return m_edit; }

private:
    QPlainTextEdit* m_edit { nullptr };
};
