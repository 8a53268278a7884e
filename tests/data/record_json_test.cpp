/*
 * Checks the conversion between a DBEntity and its JSON text in both directions. RecordJson::Write
 * gives one fixed form with the keys in a set order, so most tests compare whole texts instead of
 * single fields. RecordJson::Read builds a fresh record and replaces the caller's only on success;
 * on failure it returns false, fills the error and leaves the old record alone. Two parameterised
 * suites hold the accepted and the refused texts, each case with its expected result.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "data/record/record_json.h"

namespace {

// A record as the game keeps it mid-play: two categories, progress, a running lock.
const std::string kGameText =
    R"({"DownloadCounter":0,"DownloadSize":42,"Coin":130,"Life":4,"Bomb":3,"Hint":2,"Pass":1,"Doller":12.35,)"
    R"("TotleCategory":2,"TimeValue":180,"LevelQuestion":[5,8,10],"CompletedQuestion":0,"NoOfSubLevel":[)"
    R"({"CompletedSubLevel":1,"CompletedSubQuestion":7,"NoOfLevel":[5,8],"CompleteLevel":[5,2],)"
    R"("LevelTimer":[{"LevelTime":-1},{"LevelTime":0}]},)"
    R"({"CompletedSubLevel":0,"CompletedSubQuestion":0,"NoOfLevel":[5],"CompleteLevel":[0],)"
    R"("LevelTimer":[{"LevelTime":170}]}],"SilverChest":0,"BillionareChest":50,"GoldenChest":150,)"
    R"("LegendaryChest":300,"ChestItem_Save":{"Save_Items":[0,4,1,0]},"totleAchive":10,)"
    R"("achivePercentage":[10,25,40],"achiveValue":{"bronzeAchive":[0,0],"silverAchive":[0,0],)"
    R"("goldAchive":[0,0]},"adsTimer":-3})";

// A helper that returns a value cannot use the fatal ASSERT macros, so a failed read is recorded
// and the test goes on with a default record. Callers that index into lists must check the size
// first.
DBEntity ReadOrFail(const std::string& text)
{
    DBEntity record;
    std::string error;
    EXPECT_TRUE(RecordJson::Read(text, record, error)) << error;
    return record;
}

TEST(RecordJson, GameTextRoundTripsByteForByte)
{
    // The text has to stay in the writer's exact form, with its key order and no spaces, or the
    // comparison fails although the values are right.
    DBEntity record = ReadOrFail(kGameText);
    EXPECT_EQ(RecordJson::Write(record), kGameText);

    ASSERT_EQ(record.NoOfSubLevel.size(), 2u);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into separate macro arguments.
    EXPECT_EQ(record.NoOfSubLevel[0].CompleteLevel, (std::vector<int>{5, 2}));
    // Negative values must survive as they are: LevelTime is -1 here and adsTimer is -3 below.
    EXPECT_EQ(record.NoOfSubLevel[0].LevelTimer[0].LevelTime, -1);
    EXPECT_EQ(record.LevelQuestion, (std::vector<int>{5, 8, 10}));
    EXPECT_EQ(record.ChestItem_Save->Save_Items, (std::vector<int>{0, 4, 1, 0}));
    EXPECT_FLOAT_EQ(record.Doller, 12.35f);
    EXPECT_EQ(record.adsTimer, -3);
}

// Every field holds a value of its own, so a field that the writer or either reader passes over,
// or that two fields swap, shows as a difference.
TEST(RecordJson, EveryFieldTravelsBothWaysThroughBothReaders)
{
    // The values run from 1 to 37 in the order of the written keys, so a new field needs a number
    // of its own both here and in the text below. The balance is 8.5, which a float holds exactly.
    DBEntity record;
    record.DownloadCounter = 1;
    record.DownloadSize = 2;
    record.Coin = 3;
    record.Life = 4;
    record.Bomb = 5;
    record.Hint = 6;
    record.Pass = 7;
    record.Doller = 8.5f;
    record.TotleCategory = 9;
    record.TimeValue = 10;
    record.LevelQuestion = std::vector<int>{11, 12};
    record.CompletedQuestion = 13;
    SubLevelEntity category;
    category.CompletedSubLevel = 14;
    category.CompletedSubQuestion = 15;
    category.NoOfLevel = {16, 17};
    category.CompleteLevel = {18, 19};
    category.LevelTimer = {TimerEntity{20}, TimerEntity{21}};
    record.NoOfSubLevel = {category};
    record.SilverChest = 22;
    record.BillionareChest = 23;
    record.GoldenChest = 24;
    record.LegendaryChest = 25;
    record.ChestItem_Save = ChestEntity{{26, 27, 28, 29}};
    record.totleAchive = 30;
    record.achivePercentage = {31, 32, 33};
    record.achiveValue = AchivementEntity{{34}, {35}, {36}};
    record.adsTimer = 37;
    const std::string text =
        R"({"DownloadCounter":1,"DownloadSize":2,"Coin":3,"Life":4,"Bomb":5,"Hint":6,"Pass":7,"Doller":8.5,)"
        R"("TotleCategory":9,"TimeValue":10,"LevelQuestion":[11,12],"CompletedQuestion":13,"NoOfSubLevel":[)"
        R"({"CompletedSubLevel":14,"CompletedSubQuestion":15,"NoOfLevel":[16,17],"CompleteLevel":[18,19],)"
        R"("LevelTimer":[{"LevelTime":20},{"LevelTime":21}]}],"SilverChest":22,"BillionareChest":23,)"
        R"("GoldenChest":24,"LegendaryChest":25,"ChestItem_Save":{"Save_Items":[26,27,28,29]},"totleAchive":30,)"
        R"("achivePercentage":[31,32,33],"achiveValue":{"bronzeAchive":[34],"silverAchive":[35],)"
        R"("goldAchive":[36]},"adsTimer":37})";
    EXPECT_EQ(RecordJson::Write(record), text);

    // The one-pass reader takes the plain text. A wrong value under a key that comes again later
    // is left to the tree reader, where the last of equal keys wins.
    const std::string forTheTreeReader = R"({"Coin":"x",)" + text.substr(1);
    // For the second text, substr(1) drops the opening brace, so it begins with Coin as text and
    // carries the right Coin, 3, further on. Both texts must yield the same record.
    for (const std::string& given : {text, forTheTreeReader}) {
        EXPECT_EQ(RecordJson::Write(ReadOrFail(given)), text) << given;
    }
}

TEST(RecordJson, FreshRecordWritesEveryKeyWithAbsentValuesAsNull)
{
    // Empty plain lists are written as [] while absent optionals are written as null. The read
    // below relies on that difference to leave the optionals unset.
    EXPECT_EQ(RecordJson::Write(DBEntity{}),
              R"({"DownloadCounter":0,"DownloadSize":0,"Coin":0,"Life":0,"Bomb":0,"Hint":0,"Pass":0,"Doller":0,)"
              R"("TotleCategory":0,"TimeValue":0,"LevelQuestion":null,"CompletedQuestion":0,"NoOfSubLevel":[],)"
              R"("SilverChest":0,"BillionareChest":0,"GoldenChest":0,"LegendaryChest":0,"ChestItem_Save":null,)"
              R"("totleAchive":0,"achivePercentage":[],"achiveValue":null,"adsTimer":0})");
    DBEntity back = ReadOrFail(RecordJson::Write(DBEntity{}));
    EXPECT_FALSE(back.LevelQuestion.has_value());
    EXPECT_FALSE(back.ChestItem_Save.has_value());
    EXPECT_FALSE(back.achiveValue.has_value());
}

TEST(RecordJson, BalanceIsWrittenShortestAndReadsBackAsTheSameFloat)
{
    // The values cover the awkward ends of the float range: 16777217 has no exact float and
    // becomes 16777216, 3.4028235e38 is the largest finite float, and 1e-45 rounds to the smallest
    // one above zero.
    const float balances[] = {0.1f,   12.35f,      1.0f / 3.0f, 16777217.0f, 3.4028235e38f,
                              1e-45f, 0.30000001f, 123456.789f, 2.5e-10f};
    for (float balance : balances) {
        DBEntity record;
        record.Doller = balance;
        const std::string text = RecordJson::Write(record);
        DBEntity back = ReadOrFail(text);
        // Comparing the bits demands the identical float, where EXPECT_FLOAT_EQ would let a
        // difference of a few units in the last place pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.Doller), std::bit_cast<std::uint32_t>(balance)) << text;
        EXPECT_EQ(RecordJson::Write(back), text);
    }
    DBEntity record;
    record.Doller = 0.1f;
    // Widened to double, 0.1f would print as 0.10000000149011612. The writer must choose the
    // shortest digits that still give back the same float.
    EXPECT_NE(RecordJson::Write(record).find(R"("Doller":0.1,)"), std::string::npos);
}

TEST(RecordJson, BrokenBalanceStillWritesReadableJson)
{
    // JSON has no spelling for NaN or infinity, so writing them literally would make the whole
    // record unreadable. The test asks only that the text reads back with a finite balance, not
    // which one.
    const float broken[] = {-0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float balance : broken) {
        DBEntity record;
        record.Doller = balance;
        DBEntity back = ReadOrFail(RecordJson::Write(record));
        EXPECT_TRUE(std::isfinite(back.Doller));
    }
}

TEST(RecordJson, MissingKeysKeepConstructorValuesAndUnknownKeysAreDropped)
{
    DBEntity record = ReadOrFail(R"({"Coin":7,"futureField":{"x":[1,2]},"LevelQuestion":[5]})");
    EXPECT_EQ(record.Coin, 7);
    EXPECT_TRUE(record.achivePercentage.empty());
    EXPECT_FALSE(record.ChestItem_Save.has_value());
    EXPECT_EQ(RecordJson::Write(record).find("futureField"), std::string::npos);

    // The category is copied because the record returned by ReadOrFail is gone at the end of this
    // statement. Calling at(0) throws if the list came back empty.
    SubLevelEntity category = ReadOrFail(R"({"NoOfSubLevel":[{"CompletedSubQuestion":3}]})").NoOfSubLevel.at(0);
    EXPECT_EQ(category.CompletedSubQuestion, 3);
    EXPECT_EQ(category.CompletedSubLevel, 0);
    EXPECT_TRUE(category.LevelTimer.empty());
}

TEST(RecordJson, ReadingBuildsAFreshRecordWithoutMergingTheOldOne)
{
    DBEntity record = ReadOrFail(kGameText);
    std::string error;
    // The record still holds the game text, with 4 lives and two categories. Keys missing from the
    // new text must fall back to their defaults, not to those values.
    ASSERT_TRUE(RecordJson::Read(R"({"Coin":1})", record, error));
    EXPECT_EQ(record.Coin, 1);
    EXPECT_EQ(record.Life, 0);
    EXPECT_TRUE(record.NoOfSubLevel.empty());
}

// Values of any shape under unknown keys are passed over at every level, and a key given twice
// keeps its last value, as the whole of the later value replaces the earlier one.
struct Accepted {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters, digits or underscores.
    const char* name;
    std::string text;
    std::string written;  // the record read, written back
};

class RecordJsonAccepted : public testing::TestWithParam<Accepted> {};

TEST_P(RecordJsonAccepted, ReadsTheRecordTheTextSays)
{
    // Both sides come from the same writer, so this checks what was read; the layout of the text
    // is pinned by the literal texts in the tests above.
    EXPECT_EQ(RecordJson::Write(ReadOrFail(GetParam().text)), GetParam().written);
}

// Builds the expected text from a default record plus the given change, so a case states only the
// fields that its text sets.
std::string Written(const std::function<void(DBEntity&)>& change)
{
    DBEntity record;
    change(record);
    return RecordJson::Write(record);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordJsonAccepted,
    testing::Values(
        Accepted{"UnknownValuesOfEveryShape",
                 R"({"a":null,"b":true,"c":"x","d":1.5,"e":-7,"f":[[{"Coin":"no"}],{}],"g":{"h":{"i":[1]}},"Coin":3})",
                 Written([](DBEntity& r) { r.Coin = 3; })},
        Accepted{"UnknownKeysInsideNestedRecords",
                 R"({"NoOfSubLevel":[{"x":[1,{"y":2}],"NoOfLevel":[5],"LevelTimer":[{"z":{},"LevelTime":4}]}],)"
                 R"("ChestItem_Save":{"q":"r","Save_Items":[1]},"achiveValue":{"w":[],"goldAchive":[2]}})",
                 Written([](DBEntity& r) {
                     // The unknown keys x, y, z, q and w must vanish while the known values beside
                     // them are kept. The braces for achiveValue follow the member order bronze,
                     // silver, gold, so the 2 belongs to goldAchive.
                     SubLevelEntity category;
                     category.NoOfLevel = {5};
                     category.LevelTimer = {TimerEntity{4}};
                     r.NoOfSubLevel = {category};
                     r.ChestItem_Save = ChestEntity{{1}};
                     r.achiveValue = AchivementEntity{{}, {}, {2}};
                 })},
        Accepted{"IntegersForTheBalance", R"({"Doller":7,"LevelQuestion":[]})", Written([](DBEntity& r) {
                     r.Doller = 7;
                     // An empty list is a present value and is written as [], unlike the null in
                     // the next case, which leaves the optional unset.
                     r.LevelQuestion = std::vector<int>{};
                 })},
        Accepted{"NullForEveryOptional", R"({"LevelQuestion":null,"ChestItem_Save":null,"achiveValue":null})",
                 Written([](DBEntity&) {})},
        Accepted{"RepeatedIntKeepsTheLast", R"({"Coin":1,"Coin":2})", Written([](DBEntity& r) { r.Coin = 2; })},
        Accepted{"RepeatedKeyAfterAWrongValue", R"({"Coin":"x","Coin":5})", Written([](DBEntity& r) { r.Coin = 5; })},
        Accepted{"RepeatedListReplacesTheWholeList", R"({"achivePercentage":[1,2,3],"achivePercentage":[4]})",
                 Written([](DBEntity& r) { r.achivePercentage = {4}; })},
        Accepted{
            "RepeatedObjectReplacesTheWholeObject",
            R"({"ChestItem_Save":{"Save_Items":[1]},"ChestItem_Save":{},"LevelQuestion":[1],"LevelQuestion":null})",
            Written([](DBEntity& r) { r.ChestItem_Save = ChestEntity{}; })},
        Accepted{"RepeatedCategoriesKeepTheLastList",
                 R"({"NoOfSubLevel":[{"CompletedSubLevel":1},{}],"NoOfSubLevel":[{"CompletedSubLevel":2}]})",
                 Written([](DBEntity& r) {
                     // The later list has one category, so the two earlier ones must be gone and
                     // not be merged or extended.
                     r.NoOfSubLevel = {SubLevelEntity{}};
                     r.NoOfSubLevel[0].CompletedSubLevel = 2;
                 })},
        Accepted{"ExtremeInts", R"({"Coin":2147483647,"Life":-2147483648,"Bomb":-0})", Written([](DBEntity& r) {
                     r.Coin = 2147483647;
                     // The literal 2147483648 does not fit an int, so the lowest value is formed
                     // by subtraction. Bomb is not set because -0 reads as plain 0.
                     r.Life = -2147483647 - 1;
                 })}),
    [](const testing::TestParamInfo<Accepted>& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    std::string text;
    // Matched as a substring, so a case can pin the full path and message or just the field name.
    const char* reason;  // part of the error text
};

class RecordJsonRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(RecordJsonRefusal, LeavesTheRecordUntouchedAndSaysWhy)
{
    // Starting from a full record rather than a default one makes a partial overwrite or a reset
    // visible in the final comparison.
    DBEntity record = ReadOrFail(kGameText);
    std::string error;
    EXPECT_FALSE(RecordJson::Read(GetParam().text, record, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(RecordJson::Write(record), kGameText);
}

// The cases go from broken text through wrong document and field types to nested paths, where
// indexes count from 0. Two sit one step outside the 32-bit range, and HugeInt is 2 to the power
// 64. The balance 1e39 exceeds the largest float and is reported as invalid JSON. The 100000
// nested arrays must end in an ordinary error, not exhaust the stack. In the last case only
// trailing spaces push valid text over the limit, so size alone causes the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordJsonRefusal,
    testing::Values(
        Refusal{"NotJson", "{\"Coin\":", "not valid JSON"}, Refusal{"Empty", "", "not valid JSON"},
        Refusal{"TrailingGarbage", "{} x", "not valid JSON"},
        Refusal{"NullDocument", "null", "document: expected an object"},
        Refusal{"ArrayDocument", "[1,2]", "document: expected an object"},
        Refusal{"TextForInt", R"({"Coin":"100"})", "Coin: expected an integer"},
        Refusal{"FractionForInt", R"({"Life":2.5})", "Life: expected an integer"},
        Refusal{"ExponentForInt", R"({"Life":1e3})", "Life: expected an integer"},
        Refusal{"BoolForInt", R"({"Bomb":true})", "Bomb: expected an integer"},
        Refusal{"NullForInt", R"({"Hint":null})", "Hint: expected an integer"},
        Refusal{"IntAboveRange", R"({"Coin":2147483648})", "Coin: expected an integer within 32-bit range"},
        Refusal{"IntBelowRange", R"({"Coin":-2147483649})", "Coin: expected an integer within 32-bit range"},
        Refusal{"HugeInt", R"({"Coin":18446744073709551616})", "Coin"},
        Refusal{"TextForFloat", R"({"Doller":"1.5"})", "Doller: expected a number"},
        Refusal{"FloatOutOfRange", R"({"Doller":1e39})", "not valid JSON"},
        Refusal{"ObjectForList", R"({"LevelQuestion":{"0":5}})", "LevelQuestion: expected an array"},
        Refusal{"ObjectForCategories", R"({"NoOfSubLevel":{}})", "NoOfSubLevel: expected an array"},
        Refusal{"TextInList", R"({"achivePercentage":[10,"20"]})", "achivePercentage[1]: expected an integer"},
        Refusal{"NumberForCategory", R"({"NoOfSubLevel":[5]})", "NoOfSubLevel[0]: expected an object"},
        Refusal{"DeepWrongType", R"({"NoOfSubLevel":[{},{"LevelTimer":[{"LevelTime":0.5}]}]})",
                "NoOfSubLevel[1].LevelTimer[0].LevelTime: expected an integer"},
        Refusal{"ListForChest", R"({"ChestItem_Save":[0,0,0,0]})", "ChestItem_Save: expected an object"},
        Refusal{"TextForMedals", R"({"achiveValue":{"goldAchive":"none"}})", "achiveValue.goldAchive"},
        Refusal{"DeepNesting", std::string(100000, '[') + std::string(100000, ']'), "expected an object"},
        Refusal{"LargerThanOneMiB", "{\"Coin\":1}" + std::string(RecordJson::MaxBytes, ' '), "larger than"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(RecordJson, TextOfExactlyTheLimitIsRead)
{
    std::string text = R"({"Coin":1})";
    // Padding with spaces keeps the JSON valid while bringing it to exactly MaxBytes, which shows
    // that the limit itself is still allowed.
    text.resize(RecordJson::MaxBytes, ' ');
    EXPECT_EQ(ReadOrFail(text).Coin, 1);
}

}  // namespace
