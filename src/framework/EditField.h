#pragma once

#include "framework/WidgetControl.h"

#include <QColor>
#include <functional>

class QLineEdit;

// A one-line text field. Setting Text raises TextChange synchronously (when the text really
// changes), as typing does. LimitText caps what the user can type or paste (0: no cap); text
// set by the program is never cut, and the user may still shorten it.
class EditField : public WidgetControl {
public:
    EditField(Window* window, int left, int top, int width, int height,
        Control* encloser = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    int LimitText() const { return m_limit; }
    void SetLimitText(int limit);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool Password() const;
    void SetPassword(bool password);
    bool Border() const;
    void SetBorder(bool border);
    void SetTextColor(const QColor& color);
    void SetBackColor(const QColor& color);
    int SelStart() const;
    int SelLength() const;
    void Select(int start, int length);
    void SelectAll();

    std::function<void()> TextChange;

    QLineEdit* Edit() const { return m_edit; }

private:
    QLineEdit* m_edit { nullptr };
    class QValidator* m_validator { nullptr };
    int m_limit { 0 };
};
