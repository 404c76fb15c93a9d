#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

// File permissions as an ordinary user sees them, for as long as the object lives, on this
// thread. Tests that check what the program does with a file it may not read or a folder it
// may not write run as root in containers, and root passes every permission check: there the
// file system user becomes "nobody" (which drops the override), elsewhere nothing changes.
// Folders that such a test needs to reach must be open to others (0755).
class Unprivileged {
public:
    Unprivileged()
        : m_root(::geteuid() == 0)
    {
        if (m_root) {
            ::setfsgid(kNobody);
            ::setfsuid(kNobody);
        }
    }
    ~Unprivileged()
    {
        if (m_root) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    static constexpr unsigned kNobody = 65534;
    bool m_root;
};
