#pragma once

#include "framework/Control.h"

#include <QColor>

// A titled frame drawn by the window: an etched frame with its caption at the top left.
class GroupBox : public Control {
public:
    GroupBox(Window* window, int left, int top, int width, int height,
        const QString& caption = {}, Control* encloser = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    QString TextFont() const { return m_font; }
    void SetTextFont(const QString& font);
    int TextSize() const { return m_size; }
    void SetTextSize(int pixels);
    bool Bold() const { return m_bold; }
    void SetBold(bool bold);

    bool IsDrawn() const override { return true; }
    void Draw(Graphics& g) override;

private:
    QString m_caption;
    QString m_font { QStringLiteral("smallsystem") };
    int m_size { 11 };
    bool m_bold { false };
};
