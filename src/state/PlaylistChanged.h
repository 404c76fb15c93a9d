#pragma once

#include <functional>
#include <utility>

// Whether the playlist differs from its file (Globals::Changed). It reads as a bool; every
// assignment is told to its watcher, so that what shows the flag (the main window's SAVE
// button) follows each edit, whichever part of the program makes it: sorting, moving, the
// mixer, relinking, pasting, removing, loading and saving.
class PlaylistChanged {
public:
    PlaylistChanged() = default;
    PlaylistChanged(const PlaylistChanged&) = delete;
    PlaylistChanged& operator=(const PlaylistChanged&) = delete;

    PlaylistChanged& operator=(bool changed)
    {
        m_changed = changed;
        if (m_watcher)
            m_watcher();
        return *this;
    }
    operator bool() const { return m_changed; }

    // nullptr: nobody watches.
    void SetWatcher(std::function<void()> watcher) { m_watcher = std::move(watcher); }

private:
    bool m_changed { false };
    std::function<void()> m_watcher;
};
