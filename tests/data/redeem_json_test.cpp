/*
 * Checks how redemption settings are read from JSON: which fields get a value, which stay absent,
 * and what a refused text leaves behind. The first two tests read good texts and compare field by
 * field; the last runs a list of bad ones. Each read starts from a new RedeemEntity, so nothing
 * carries over between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/record/redeem_json.h"

namespace {

// The text leaves dollerList out and gives voucherdollerList as null; both must end without a
// value, so a missing field and a null one read alike.
TEST(RedeemJson, ReadsEveryFieldAndKeepsAbsentOnesAbsent)
{
    RedeemEntity settings;
    std::string error;
    ASSERT_TRUE(RedeemJson::Read(R"({"IsIndian":true,"MobileNo":null,"oneRuppesToCoin":100,"oneDollerToCoin":5000,)"
                                 R"("ruppesList":[1,5,10],"voucherRuppesList":[10,50,100],"voucherdollerList":null})",
                                 settings, error))
        << error;
    EXPECT_TRUE(settings.IsIndian);
    EXPECT_FALSE(settings.MobileNo.has_value());
    EXPECT_EQ(settings.oneRuppesToCoin, 100);
    EXPECT_EQ(settings.oneDollerToCoin, 5000);
    EXPECT_EQ(settings.ruppesList, (std::vector<int>{1, 5, 10}));
    EXPECT_FALSE(settings.dollerList.has_value());
    EXPECT_EQ(settings.voucherRuppesList, (std::vector<int>{10, 50, 100}));
    EXPECT_FALSE(settings.voucherdollerList.has_value());
}

// Each list holds a different number, so a list stored in its neighbour's field would show.
TEST(RedeemJson, ReadsTheNumberAndEveryListIntoItsOwnField)
{
    RedeemEntity settings;
    std::string error;
    ASSERT_TRUE(RedeemJson::Read(R"({"MobileNo":"9876543210","ruppesList":[1],"dollerList":[2],)"
                                 R"("voucherRuppesList":[3],"voucherdollerList":[4]})",
                                 settings, error))
        << error;
    EXPECT_EQ(settings.MobileNo, "9876543210");
    EXPECT_EQ(settings.ruppesList, (std::vector<int>{1}));
    EXPECT_EQ(settings.dollerList, (std::vector<int>{2}));
    EXPECT_EQ(settings.voucherRuppesList, (std::vector<int>{3}));
    EXPECT_EQ(settings.voucherdollerList, (std::vector<int>{4}));
}

TEST(RedeemJson, RefusesWrongTypesAndLeavesTheSettingsUntouched)
{
    // Good JSON of the wrong type comes first, then a top level that is no object, then a text
    // that breaks off.
    const char* refused[] = {
        R"({"IsIndian":1})",
        R"({"MobileNo":98765})",
        R"({"oneDollerToCoin":"5000"})",
        R"({"dollerList":[1,2.5]})",
        R"({"voucherdollerList":{"0":1}})",
        R"([])",
        R"({)",
    };
    for (const char* text : refused) {
        RedeemEntity settings;
        // Set before the read, so a reader that cleared or replaced the settings before it found
        // the fault would lose this value.
        settings.MobileNo = "kept";
        std::string error;
        EXPECT_FALSE(RedeemJson::Read(text, settings, error)) << text;
        EXPECT_NE(error.find("redemption settings refused"), std::string::npos) << error;
        EXPECT_EQ(settings.MobileNo, "kept");
    }
}

}  // namespace
