/*
 * Gives the same JSON texts to the one-pass reader and the tree reader of the player record and
 * checks that they agree. Each case carries its text and the verdict expected from either reader.
 * When the one-pass reader refuses, the test checks that its record is untouched and stops; when
 * it accepts, both records are written back to JSON and compared. A new case needs only an entry
 * in the table, as the test body has no knowledge of single cases.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "data/record/read_fields.h"
#include "data/record/record_fields.h"
#include "data/record/record_json.h"
#include "data/record/record_sax.h"

namespace {

// The one-pass reader may leave a text to the tree reader, but whatever it takes must be what
// the tree reader takes, read the same way; and the records the game writes it takes itself,
// or every save pays for the tree.
struct Case {
    const char* name;
    std::string text;
    // False here with valid true means the text is well formed but handed on to the tree reader.
    bool oneReader;  // the one-pass reader takes it
    bool valid;      // the tree reader takes it
};

class RecordSaxAgrees : public testing::TestWithParam<Case> {};

TEST_P(RecordSaxAgrees, WithTheTreeReader)
{
    const Case& given = GetParam();
    DBEntity fast, tree;
    // No case text contains -99, so finding it after a refusal proves that Coin was not stored,
    // even where a good Coin stands before the fault, as in the Comment case.
    fast.Coin = tree.Coin = -99;  // a refusal leaves it
    std::string error;
    const bool treeRead = ReadDocument(given.text, RecordJson::MaxBytes, "player record", tree, error);
    // The tree's verdict is asserted first, so a wrong entry in the table stops the test here,
    // with the reader's own error shown.
    ASSERT_EQ(treeRead, given.valid) << error;
    ASSERT_EQ(RecordSax::Read(given.text, fast), given.oneReader);
    if (!given.oneReader) {
        EXPECT_EQ(fast.Coin, -99);
        return;
    }
    EXPECT_EQ(RecordJson::Write(fast), RecordJson::Write(tree));
    // Compares bits because == holds -0.0 and 0.0 to be equal; BalanceNegativeZero would pass with
    // the sign lost.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(fast.Doller), std::bit_cast<std::uint32_t>(tree.Doller));
}

// Puts the number in unquoted and unchecked, so malformed ones such as "1." reach the readers as
// they are: "1E5" gives {"Coin":1,"Doller":1E5}.
std::string Balance(const char* number) { return std::string(R"({"Coin":1,"Doller":)") + number + "}"; }

// Texts holding a NUL pass their length, 13 and 20 bytes, because std::string would otherwise stop
// at the NUL. The number cases sit on both sides of a limit: 18446744073709551615 is the largest
// unsigned 64-bit value and is taken, one more is left to the tree. The final lambda turns the
// case name into the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordSaxAgrees,
    testing::Values(
        Case{"GameRecord",
             R"({"Coin":130,"Doller":12.35,"LevelQuestion":[5,8,10],"NoOfSubLevel":[{"CompletedSubLevel":1,)"
             R"("NoOfLevel":[5,8],"CompleteLevel":[5,2],"LevelTimer":[{"LevelTime":-1},{"LevelTime":0}]}],)"
             R"("ChestItem_Save":{"Save_Items":[0,4,1,0]},"achiveValue":{"goldAchive":[0,0]},"adsTimer":-3})",
             true, true},
        Case{"WhitespaceEverywhere", " {\n\t\"Coin\" : 3 ,\r\n \"LevelQuestion\" : [ 1 , 2 ] } \n", true, true},
        Case{"PlainEscapesInUnknownText", R"({"x":"a\"b\\c\/d\b\f\n\r\t","Coin":3})", true, true},
        Case{"UnicodeEscapeLeftToTheTree", R"({"x":"\u00e9","Coin":3})", false, true},
        Case{"LoneSurrogateEscape", R"({"x":"\ud800","Coin":3})", false, false},
        Case{"Utf8LeftToTheTree", "{\"x\":\"\xc3\xa9\",\"Coin\":3}", false, true},
        Case{"BrokenUtf8", "{\"x\":\"\xff\",\"Coin\":3}", false, false},
        Case{"ControlCharacterInText", "{\"x\":\"a\x01\",\"Coin\":3}", false, false},
        // The tree reader takes a NUL byte for the end of the text.
        Case{"NulThenMoreLeftToTheTree", std::string("{\"Coin\":3}\0{}", 13), false, true},
        Case{"NulInsideText", std::string("{\"x\":\"a\0b\",\"Coin\":3}", 20), false, false},
        Case{"TwoDocuments", R"({"Coin":1} {"Coin":2})", false, false},
        Case{"TrailingComma", R"({"LevelQuestion":[1,],"Coin":3})", false, false},
        Case{"Comment", R"({"Coin":3 /* three */})", false, false}, Case{"EmptyText", "", false, false},
        Case{"OnlyWhitespace", "  ", false, false},
        Case{"NestedUnknownValue", R"({"x":)" + std::string(64, '[') + std::string(64, ']') + R"(,"Coin":3})", true,
             true},
        Case{"DeepUnknownValueLeftToTheTree",
             R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"Coin":3})", false, true},
        Case{"BalanceExponent", Balance("1E5"), true, true},
        Case{"BalanceSignedExponent", Balance("-2.5e+2"), true, true},
        Case{"BalanceNegativeZero", Balance("-0.0"), true, true},
        Case{"BalanceLongDecimal", Balance("0.30000001192092895507812500001"), true, true},
        Case{"BalanceLargestFloat", Balance("3.4028235e38"), true, true},
        Case{"BalanceSmallestFloat", Balance("1e-45"), true, true},
        Case{"BalanceBelowFloatRange", Balance("1e-50"), false, true},
        Case{"BalanceAboveFloatRange", Balance("1e39"), false, false},
        Case{"BalanceIntegerBeyond64Bits", Balance("18446744073709551616"), false, true},
        Case{"BalanceLargeInteger", Balance("18446744073709551615"), true, true},
        Case{"CoinBelow64Bits", R"({"Coin":-9223372036854775809})", false, false},
        Case{"CoinAtIntLimits", R"({"Coin":2147483647,"Life":-2147483648,"Bomb":-0})", true, true},
        Case{"CoinAboveIntRange", R"({"Coin":2147483648})", false, false},
        Case{"CoinFraction", R"({"Coin":1.0})", false, false}, Case{"LeadingZero", R"({"Coin":01})", false, false},
        Case{"LonePoint", Balance("1."), false, false}, Case{"NoIntegerPart", Balance(".5"), false, false},
        Case{"PlusSign", Balance("+1"), false, false}, Case{"NoExponentDigits", Balance("1e"), false, false},
        Case{"NotANumber", Balance("NaN"), false, false}, Case{"Infinity", Balance("Infinity"), false, false},
        Case{"Hex", Balance("0x10"), false, false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
