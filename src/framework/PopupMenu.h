#pragma once

#include "framework/WidgetControl.h"

#include <QStringList>
#include <functional>

class QComboBox;

// A pop-up menu of text rows. ListIndex is the chosen row (-1 none); setting it raises Change
// synchronously when the choice really changes, as a choice by the user does. Indexes outside
// the rows are ignored.
class PopupMenu : public WidgetControl {
public:
    PopupMenu(Window* window, int left, int top, int width, int height,
        const QStringList& rows = {}, Control* encloser = nullptr);

    void AddRow(const QString& text);
    void AddRows(const QStringList& rows);
    void InsertRow(int row, const QString& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    QString List(int row) const;
    int ListIndex() const;
    void SetListIndex(int index);
    // The text of the chosen row ("" for none).
    QString Text() const;

    std::function<void()> Change;

private:
    QComboBox* m_combo { nullptr };
};
