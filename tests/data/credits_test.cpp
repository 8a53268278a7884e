/*
 * Reads credits from JSON text and checks that entries keep their order, that optional fields may
 * be left out, and that a refused text gives a reason and leaves the caller's list alone.
 */
#include <gtest/gtest.h>

#include "data/credits.h"

namespace {

TEST(CreditsTest, ReadsEveryEntryInOrder)
{
    std::vector<CreditEntry> credits;
    std::string error;
    ASSERT_TRUE(Credits::Read(R"({"Credits": [
        {"Work": "Flags", "Licence": "Public domain", "Details": "framed", "Package": "flags"},
        {"Work": "Sounds", "Licence": "Our own"}]})",
                              credits, error))
        << error;
    ASSERT_EQ(credits.size(), 2u);
    EXPECT_EQ(credits[0].Package, "flags");
    EXPECT_EQ(credits[1].Work, "Sounds");
    // The second entry gives no Details. The field is read as empty and the entry is still
    // accepted.
    EXPECT_EQ(credits[1].Details, "");
}

TEST(CreditsTest, RefusesAFileTheScreenCouldNotShowAndKeepsWhatItHad)
{
    // Work and Licence are both required, and an empty Work counts as a missing one.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {"not json", "not valid JSON"},
        {R"({"Credits": {"Work": "Flags"}})", "Credits"},
        {R"({"Credits": [{"Work": "Flags", "Licence": 3}]})", "Licence"},
        {R"({"Credits": [{"Work": "Flags"}]})", "Credits[0] needs a Work and a Licence"},
        {R"({"Credits": [{"Licence": "MIT", "Work": ""}]})", "Credits[0] needs a Work and a Licence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The list starts with one entry, so a read that cleared or extended it before failing
        // would show in the checks below.
        std::vector<CreditEntry> credits{{"kept", "MIT", "", ""}};
        std::string error;
        EXPECT_FALSE(Credits::Read(c.json, credits, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        ASSERT_EQ(credits.size(), 1u);
        EXPECT_EQ(credits[0].Work, "kept");
    }
}

}  // namespace
