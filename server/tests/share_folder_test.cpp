#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "trivexa/share_folder.h"

namespace {

using trivexa::ShareFolder;

constexpr const char* kVariable = "TRIVEXA_TEST_SHARE_FOLDER";

// A flag wins over the environment, which wins over the installed folder; a program run from
// its build folder (as this test is) falls back to the source tree.
TEST(ShareFolder, FlagThenEnvironmentThenTheTreeTheProgramRunsFrom)
{
    std::string error;
    setenv(kVariable, "/from/environment", 1);
    EXPECT_EQ(ShareFolder::Find("content", "/from/flag", kVariable, error), "/from/flag");
    EXPECT_EQ(ShareFolder::Find("content", "", kVariable, error), "/from/environment");
    unsetenv(kVariable);
    std::string found = ShareFolder::Find("content", "", kVariable, error);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(found) / "QuizGame")) << found << error;
    EXPECT_FALSE(ShareFolder::Installed());
}

TEST(ShareFolder, NoFolderAnywhereNamesWhereToSayIt)
{
    unsetenv(kVariable);
    std::string error;
    EXPECT_EQ(ShareFolder::Find("no-such-folder", "", kVariable, error), "");
    EXPECT_NE(error.find(kVariable), std::string::npos) << error;
    EXPECT_NE(error.find("share/trivexa/no-such-folder"), std::string::npos) << error;
}

}  // namespace
