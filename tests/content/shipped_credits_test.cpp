#include <regex>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/credits.h"
#include "data/player_data.h"
#include "data/text_file.h"

namespace {

std::string CreditsFiles()
{
    std::string all;
    for (const char* file : {"/content/CREDITS.md", "/assets/CREDITS.md"}) {
        std::string text, error;
        EXPECT_TRUE(TextFile::Read(std::string(TRIVEXA_SOURCE_DIR) + file, text, error)) << error;
        all += text;
    }
    return all;
}

// The packages the credits files list in their tables: "| `name` | version | ...".
std::set<std::string> TablePackages(const std::string& text)
{
    std::set<std::string> packages;
    const std::regex row(R"(\n\| `([^`]+)` \|)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it)
        packages.insert((*it)[1]);
    return packages;
}

TEST(ShippedCredits, NameEverySourceThatTheCreditsFilesListAndNoOther)
{
    std::vector<CreditEntry> credits;
    std::string error;
    ASSERT_TRUE(Credits::Load(PlayerData::SourceAssetsDir() / PlayerData::CreditsFile, credits, error)) << error;
    const std::string files = CreditsFiles();

    std::set<std::string> shipped;
    for (const CreditEntry& credit : credits) {
        if (credit.Package.empty()) continue;
        shipped.insert(credit.Package);
        EXPECT_NE(files.find("`" + credit.Package + "`"), std::string::npos)
            << credit.Package << " is in assets/credits.json but not in the credits files";
    }
    for (const std::string& package : TablePackages(files))
        EXPECT_TRUE(shipped.count(package)) << package << " is in the credits files but not in assets/credits.json";
}

} // namespace
