#pragma once

#include "framework/Window.h"

// The one instance of a window class. Get() creates the window on first use (the class's
// constructor builds it, then its controls' Open events and its Event_Open run); IsOpen()
// never creates. Closing the window clears the instance, so the next Get() builds a new one.
//
//   class PrefsWin : public Window { ... };
//   inline WindowAccessor<PrefsWin> ThePrefsWin;   // ThePrefsWin.Get()->Show();
//
// A class that should be visible when created shows itself (Show) in its Event_Open or the
// caller shows it after placing it.
template <typename T>
class WindowAccessor {
public:
    T* Get()
    {
        if (!m_window) {
            T* window = new T();
            m_window = window;
            window->SetInstanceSlot(&m_window);
            window->Open();
        }
        return static_cast<T*>(m_window);
    }
    T* operator->() { return Get(); }

    bool IsOpen() const { return m_window != nullptr; }
    // The instance when open, else nullptr; never creates.
    T* Instance() const { return static_cast<T*>(m_window); }

private:
    Window* m_window { nullptr };
};
