#pragma once

// The Qt widgets behind a Window. Internal to the framework: the program uses Window.

#include <QObject>
#include <QWidget>

class Window;

// Whether `object` is a widget that types text (one-line and multi-line text fields, spin
// boxes): keys reach it before the window.
bool TypesText(const QObject* object);
// The editable text widget that `widget` is or lies in (a text area's viewport takes its
// presses), or nullptr.
QWidget* TypingWidget(QWidget* widget);

// The top-level widget: frame events (activation, moves, resizes, the close box, keys).
class WindowWidget : public QWidget {
public:
    WindowWidget(Window* window, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Window* m_window { nullptr };
    bool m_minimized { false };
};

// The content area: drawn from the window's image, pointer events and drops.
class ContentWidget : public QWidget {
public:
    ContentWidget(Window* window, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Window* m_window { nullptr };
    // Wheel turns too small for a whole line yet (high-resolution wheels, touchpads), in
    // eighths of a degree times lines per notch.
    int m_wheelRestX { 0 };
    int m_wheelRestY { 0 };
};

// Watches the real widgets of input controls: pointer moves over them take part in the
// window's enter/move/exit routing, and keys reach the window first unless they type text.
class NativeFilter : public QObject {
public:
    NativeFilter(Window* window, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Window* m_window { nullptr };
};
