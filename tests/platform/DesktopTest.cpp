/*
 * Checks that only http and https addresses with a host are opened, using a hook that records each
 * address let through.
 */
#include "platform/desktop/Desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        desktop::testing::SetWebAddressHook([this](const AnsiString& a) { opened.push_back(a.str()); });
    }
    void TearDown() override { desktop::testing::SetWebAddressHook(nullptr); }
    std::vector<std::string> opened;
};

} // namespace

TEST_F(DesktopTest, OpensOnlyWebAddresses) {
    struct Case {
        const char* address;
        bool opens;
        const char* why;
    };
    const Case cases[] = {
        {"http://www.example.com", true, "the about box's address"},
        {"HTTPS://www.example.com/a?b=1", true, "the scheme in any case"},
        {"www.example.com", false, "no scheme: a relative file name to the desktop"},
        {"file:///etc/passwd", false, "a local file"},
        {"javascript:alert(1)", false, "no web scheme"},
        {"http://", false, "no host"},
        {"mailto:info@example.com", false, "would start the mail program"},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so the count below belongs to this address alone.
        opened.clear();
        EXPECT_EQ(desktop::OpenWebAddress(c.address), c.opens) << c.address << ": " << c.why;
        // Checked besides the return value: a refused address must not reach the hook either.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
    }
}
