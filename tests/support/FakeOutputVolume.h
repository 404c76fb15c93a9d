#pragma once

#include "media/SystemOutputVolume.h"
#include "media/SystemVolume.h"

#include <memory>

// A system output volume held in memory, in place of the sound server's: the test main puts
// one in place for every suite, so that no test changes the desktop's volume; a refusing one
// stands for a sound server that is missing or refuses.
class FakeOutputVolume : public SystemOutputVolume {
public:
    std::optional<double> Read() override
    {
        ++reads;
        if (refusing)
            return std::nullopt;
        return level;
    }
    bool Write(double value) override
    {
        ++writes;
        if (refusing)
            return false;
        level = value;
        return true;
    }

    double level { 1.0 };
    bool refusing { false };
    int reads { 0 };
    int writes { 0 }; // refused ones included
};

// A fresh fake in place for the life of the scope; the one before comes back after it.
class ScopedFakeOutputVolume {
public:
    ScopedFakeOutputVolume()
    {
        auto fake = std::make_unique<FakeOutputVolume>();
        m_fake = fake.get();
        m_before = SystemVolume::Use(std::move(fake));
    }
    ~ScopedFakeOutputVolume() { SystemVolume::Use(std::move(m_before)); }
    ScopedFakeOutputVolume(const ScopedFakeOutputVolume&) = delete;
    ScopedFakeOutputVolume& operator=(const ScopedFakeOutputVolume&) = delete;

    FakeOutputVolume* operator->() const { return m_fake; }
    FakeOutputVolume& operator*() const { return *m_fake; }

private:
    FakeOutputVolume* m_fake { nullptr };
    std::unique_ptr<SystemOutputVolume> m_before;
};
