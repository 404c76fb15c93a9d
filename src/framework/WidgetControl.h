#pragma once

#include "framework/Control.h"

#include <QPointer>
#include <QWidget>

class QWidget;

// A control on a real Qt widget (input controls: edit field, check box, buttons, ...). The
// widget is a child of the window's content area placed at the control's rectangle; it is
// shown while the control IsShown(). A control lying wholly outside the content area never
// takes the keyboard focus by itself, nor does one of a floating window. Real widgets lie in front of the controls the window draws.
class WidgetControl : public Control {
public:
    WidgetControl(Window* window, QWidget* widget, int left, int top, int width, int height,
        Control* encloser);
    ~WidgetControl() override;

    QWidget* NativeWidget() const override { return m_widget; }

    void SetFocus() override;
    bool HasFocus() const;
    // False: the control never takes the keyboard focus (AcceptFocus off).
    bool AcceptFocus() const { return m_acceptFocus; }
    void SetAcceptFocus(bool accept);

    QString TextFont() const { return m_font; }
    void SetTextFont(const QString& font);
    int TextSize() const { return m_size; }
    void SetTextSize(int pixels);
    bool Bold() const { return m_bold; }
    void SetBold(bool bold);
    // False when the control is a check box or radio button whose caption, in its present
    // font, needs more width than the control has: the text shows cut off on the right.
    bool CaptionFits() const;

protected:
    void Update() override;
    void ApplyFont();

private:
    bool InsideContent() const;
    bool TakesFocus() const;

    // Guarded: the widget may already have gone with its window's widget.
    QPointer<QWidget> m_widget;
    Qt::FocusPolicy m_focusPolicy { Qt::StrongFocus };
    bool m_acceptFocus { true };
    QString m_font { QStringLiteral("smallsystem") };
    int m_size { 11 };
    bool m_bold { false };
};
