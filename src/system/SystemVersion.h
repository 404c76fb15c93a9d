#pragma once

#include <QtGlobal>

#include <functional>

// The system version as the program asks for it: one 32-bit value whose hexadecimal digits
// spell the version (0x1049 for 10.4.9). The program keeps layout variants for two families
// of systems and picks them by this value; on Linux it always runs the newer family, so the
// value reported is a fixed one of that family.
class SystemVersion {
public:
    // The value reported when no test source is installed: 10.4.9.
    static constexpr quint32 ReportedValue { 0x1049 };

    // Writes the version value and returns true; false when the query fails (then `value` is
    // left as it was).
    static bool Query(quint32& value);

    // A replacement answer for tests: (ok, value). Installed for the lifetime of a Scope.
    using Source = std::function<bool(quint32&)>;
    class Scope {
    public:
        explicit Scope(Source source);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Source m_previous;
    };

private:
    static Source& CurrentSource();
};
