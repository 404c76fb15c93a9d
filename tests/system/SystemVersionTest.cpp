#include "system/SystemVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemVersion, ReportsTheNewerSystemFamilyUnlessReplaced)
{
    quint32 value = 0;
    ASSERT_TRUE(SystemVersion::Query(value));
    EXPECT_EQ(value, 0x1049u);
    EXPECT_GE(value >> 12, 1u); // the leading digit says "10": the newer family's layouts apply

    {
        SystemVersion::Scope outer([](quint32& v) { v = 0x0861; return true; });
        ASSERT_TRUE(SystemVersion::Query(value));
        EXPECT_EQ(value, 0x0861u);
        {
            SystemVersion::Scope inner([](quint32&) { return false; });
            value = 7;
            EXPECT_FALSE(SystemVersion::Query(value));
            EXPECT_EQ(value, 7u); // left as it was
        }
        ASSERT_TRUE(SystemVersion::Query(value));
        EXPECT_EQ(value, 0x0861u); // the outer replacement again
    }
    ASSERT_TRUE(SystemVersion::Query(value));
    EXPECT_EQ(value, 0x1049u);
}

} // namespace
