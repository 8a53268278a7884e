/*
 * Holds the credits screen's data, the written credits files and the list of picture sources
 * against each other. The first test compares package names in both directions between
 * credits.json and the two CREDITS.md files. The second goes from each picture in the bank to its
 * line in picture_sources.tsv, and from there to a credited package.
 */
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../data/shipped_categories.h"
#include "data/credits.h"
#include "data/player_data.h"
#include "data/question.h"
#include "data/text_file.h"

namespace {

// Joins both files into one text, so a package may be listed in either of them.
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
    // The pattern starts with a line break, so it matches only at the start of a line and never on
    // the first line of the text. From "| `flags` | 2 |" on a later line it captures "flags".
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
        // An entry may name no package, and then there is nothing to look for in the credits
        // files.
        if (credit.Package.empty()) continue;
        shipped.insert(credit.Package);
        // The backticks are part of the search, so "flag" isn't found inside a longer name such as
        // `flag-set`.
        EXPECT_NE(files.find("`" + credit.Package + "`"), std::string::npos)
            << credit.Package << " is in assets/credits.json but not in the credits files";
    }
    for (const std::string& package : TablePackages(files))
        EXPECT_TRUE(shipped.count(package)) << package << " is in the credits files but not in assets/credits.json";
}

// content/picture_sources.tsv: picture, art, package and licence, one picture a line.
std::map<std::string, std::string> PicturePackages()
{
    std::string text, error;
    EXPECT_TRUE(TextFile::Read(TRIVEXA_SOURCE_DIR "/content/picture_sources.tsv", text, error)) << error;
    std::map<std::string, std::string> packages;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string picture, art, package, licence;
        std::getline(cells, picture, '\t');
        std::getline(cells, art, '\t');
        std::getline(cells, package, '\t');
        std::getline(cells, licence, '\t');
        // Cells are read in order and stay empty once the line runs out. Checking the last one
        // therefore also catches a line with too few tabs.
        EXPECT_FALSE(licence.empty()) << line;
        // If a picture is listed twice, the later line replaces the earlier one.
        packages[picture] = package;
    }
    return packages;
}

TEST(ShippedCredits, EveryPictureOfTheBankHasItsSourceAndACreditedPackage)
{
    Question bank;
    std::vector<CreditEntry> credits;
    std::string error;
    ASSERT_TRUE(
        Question::Load(PlayerData::SourceAssetsDir() / PlayerData::QuestionBankFile, ShippedCategories(), bank, error))
        << error;
    ASSERT_TRUE(Credits::Load(PlayerData::SourceAssetsDir() / PlayerData::CreditsFile, credits, error)) << error;
    std::set<std::string> credited;
    for (const CreditEntry& credit : credits) credited.insert(credit.Package);
    const auto packages = PicturePackages();

    // A failed ASSERT leaves only this lambda, so the remaining pictures are still checked. It
    // also protects the use of found on the next line.
    auto check = [&](const std::string& folder, const std::string& imgName) {
        const auto found = packages.find(folder + "/" + imgName + ".png");
        ASSERT_NE(found, packages.end()) << folder << "/" << imgName << " has no source";
        EXPECT_TRUE(credited.count(found->second)) << found->second << " is not on the credits screen";
    };
    // A picture's key is its folder, name and extension, for example "Flag/india.png", and must
    // match the first column of the sources file exactly.
    for (const CategoryEntity& category : ShippedCategories().Categories()) {
        for (const auto& q : bank.Pictures(category.bank)) check(category.folder, q.IMGName);
        for (const auto& q : bank.Spellings(category.bank)) check(category.folder, q.IMGName);
    }
}

}  // namespace
