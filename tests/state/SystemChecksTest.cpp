#include "state/SystemChecks.h"

#include "framework/Exceptions.h"
#include "framework/Window.h"
#include "system/SystemVersion.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(SystemChecks, VersionTextFromTheVersionValue)
{
    const struct {
        bool ok;
        quint32 value;
        const char* text;
    } cases[] = {
        { true, 0x1049, "10.4.9" },
        { true, 0x1060, "10.6" },   // fix level 0 is dropped
        { true, 0x0922, "9.2.2" },
        { true, 0x0860, "8.6" },
        { true, 0x0761, "7.6.1" },  // three digits: a major part of one character
        { true, 0x104A, "10.4.A" }, // digits above 9 stay hexadecimal
        { true, 0x10, ".1" },       // two digits: the minor digit, no major part
        { true, 0x5, "..5" },
        { true, 0x0, "." },
        { false, 0x1049, ".." },    // a failed query
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Globals::SystemVersionText(c.ok, c.value), QString::fromLatin1(c.text))
            << std::hex << c.value << " ok " << c.ok;
    }
}

TEST(SystemChecks, GetSysVersionAsksTheSystemVersion)
{
    // The program runs as the newer family of systems.
    const QString reported = Globals::GetSysVersion();
    EXPECT_EQ(reported, "10.4.9");
    EXPECT_TRUE(reported.startsWith('1'));

    {
        SystemVersion::Scope fake([](quint32& value) { value = 0x0922; return true; });
        EXPECT_EQ(Globals::GetSysVersion(), "9.2.2");
        SystemVersion::Scope failing([](quint32&) { return false; });
        EXPECT_EQ(Globals::GetSysVersion(), "..");
    }
    EXPECT_EQ(Globals::GetSysVersion(), reported); // the scopes are gone
}

TEST(SystemChecks, MediaLayerIsPresent)
{
    EXPECT_TRUE(Globals::QTInstalled());
}

TEST(SystemChecks, FontAvailableMatchesWholeNamesIgnoringCase)
{
    const struct {
        const char* name;
        bool available;
    } cases[] = {
        { "DejaVu Sans", true },
        { "dejavu sans mono", true },
        { "DejaVu San", false },   // a prefix of an installed name
        { "Monaco", true },        // classic names draw with their DejaVu face
        { "chicago", true },
        { "No Such Font Family", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Globals::FontAvailable(QString::fromLatin1(c.name)), c.available) << c.name;
}

TEST(SystemChecks, CollapsedMeansMinimised)
{
    Window window;
    window.SetBounds(10, 10, 100, 80);
    window.Show();
    EXPECT_FALSE(Globals::IsWindowCollapsed(&window));
    window.Widget()->showMinimized();
    EXPECT_TRUE(Globals::IsWindowCollapsed(&window));
    window.Widget()->showNormal();
    EXPECT_FALSE(Globals::IsWindowCollapsed(&window));

    EXPECT_THROW(Globals::IsWindowCollapsed(nullptr), NilObjectException);
}

} // namespace
