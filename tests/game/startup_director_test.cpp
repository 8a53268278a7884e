/*
 * Checks how the game fills its picture cache at startup, and that other code reads the question
 * bank the director holds. The fixture installs a small bank but leaves the start to each test,
 * because held downloads, scripted responses and files already on disk must be in place first.
 * After the start, the tests compare the requested URLs, the cached files and the log lines.
 * Expected totals follow from the bank: eleven pictures to fetch in nine folders, plus one folder
 * with nothing to fetch.
 */
#include <gtest/gtest.h>

#include "data/database.h"
#include "platform/engine/log.h"
#include "startup/director.h"
#include "startup_helpers.h"

namespace {

using headless::ScriptedHttpClient;
using startup_test::CountLines;
using startup_test::StoreRecord;

constexpr const char* kPictures = "http://game.test/Games_and_Apps/trivexa/QuizGame/";

// Only the image name is set, since the checks here depend on nothing else in an entry.
std::vector<QuestionEntity> Pictures(std::initializer_list<const char*> names)
{
    std::vector<QuestionEntity> list;
    for (const char* name : names) {
        QuestionEntity entry;
        entry.IMGName = name;
        list.push_back(entry);
    }
    return list;
}

std::vector<AlphabateEntity> Spellings(std::initializer_list<const char*> names)
{
    std::vector<AlphabateEntity> list;
    for (const char* name : names) {
        AlphabateEntity entry;
        entry.IMGName = name;
        list.push_back(entry);
    }
    return list;
}

// A small bank: two pictures in two folders, one in most, none in "AnimalAndWorld".
Question SmallBank()
{
    Question bank;
    bank.spellingLists["ActivityQuestion"] = Spellings({"run", "swim"});
    bank.spellingLists["FruitAndWordsQuestion"] = Spellings({"apple"});
    bank.pictureLists["FlagQuestion"] = Pictures({"india", "peru"});
    bank.pictureLists["FoodQuestion"] = Pictures({"pizza"});
    bank.pictureLists["IndianHistoryQuestion"] = Pictures({"fort"});
    bank.pictureLists["LogoQuestion"] = Pictures({"tag"});
    bank.pictureLists["MuseumQuestion"] = Pictures({"louvre"});
    bank.pictureLists["PlantQuestion"] = Pictures({"fern"});
    bank.pictureLists["WorldDiscoveryQuestion"] = Pictures({"compass"});
    // Expected in no request: this list is in the bank to show that its picture is not fetched.
    bank.spellingLists["PicsAndWorldQuestion"] = Spellings({"frame"});
    return bank;
}

// Turns "Flag/india" into the path of india.png in the Flag folder of the cache.
std::string CachePath(TestGame& game, const std::string& folderAndName)
{
    return game.platform.files.PersistentDataPath() + "/QuizGame/" + folderAndName + ".png";
}

// Cuts the common base off each URL, leaving names such as "Flag/india.png". Passing from skips
// requests already checked: 9 returns the tenth and later ones.
std::vector<std::string> Requested(TestGame& game, std::size_t from = 0)
{
    const auto& urls = game.platform.downloads.Urls();
    std::vector<std::string> names;
    for (std::size_t i = from; i < urls.size(); ++i) names.push_back(urls[i].substr(std::string(kPictures).size()));
    return names;
}

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { game.data.questionBank = SmallBank(); }
    TestGame game;
};

// While downloads are held, each folder has exactly its first picture under way, so nine are in
// flight together. Only the two folders with a second picture ask again once the first is through,
// which makes 9 + 2 = 11.
TEST_F(DirectorTest, FoldersFillInOrderWithOneDownloadAtATimeInEachFolder)
{
    game.platform.downloads.Hold(true);
    game.Start();
    game.driver->Step();
    EXPECT_EQ(Requested(game),
              (std::vector<std::string>{"Acitivity/run.png", "FruitAndWorld/apple.png", "Flag/india.png",
                                        "Food/pizza.png", "IndianHistory/fort.png", "Logo/tag.png", "MUSEUM/louvre.png",
                                        "Plant/fern.png", "WorldDiscovery/compass.png"}));
    EXPECT_EQ(game.platform.downloads.MostInFlight(), 9);

    // The next picture of a folder waits for the one before it.
    game.driver->Advance(1);
    // A whole second passes and no new request appears, so a folder waits for its download to end
    // and not for time to pass.
    EXPECT_EQ(game.platform.downloads.Urls().size(), 9u);
    game.platform.downloads.Hold(false);
    game.driver->Step();
    EXPECT_EQ(Requested(game, 9), (std::vector<std::string>{"Acitivity/swim.png", "Flag/peru.png"}));

    game.driver->Advance(1);
    EXPECT_EQ(game.platform.downloads.Urls().size(), 11u);  // the picture-and-word list is never fetched
    EXPECT_EQ(CountLines("Download Sucess : "), 11);
    // This folder is created although the bank holds no pictures for it.
    EXPECT_TRUE(game.platform.files.Exists(game.platform.files.PersistentDataPath() + "/QuizGame/AnimalAndWorld"));
    EXPECT_EQ(StoreRecord()["DownloadSize"], 11);
}

TEST_F(DirectorTest, AFullCacheCostsNoDownloadAndSpellingFoldersStillLogTheirPositions)
{
    for (const char* picture :
         {"Acitivity/run", "Acitivity/swim", "FruitAndWorld/apple", "Flag/india", "Flag/peru", "Food/pizza",
          "IndianHistory/fort", "Logo/tag", "MUSEUM/louvre", "Plant/fern", "WorldDiscovery/compass"}) {
        std::string path = CachePath(game, picture);
        // Cuts the path at its last slash, so the folder exists before the file is written into
        // it.
        game.platform.files.CreateDirectories(path.substr(0, path.rfind('/')));
        game.platform.files.WriteFile(path, "png");
    }
    game.Start();
    game.driver->Advance(1);

    EXPECT_TRUE(game.platform.downloads.Urls().empty());
    EXPECT_EQ(CountLines("Download Sucess : "), 0);
    // CountLines matches whole lines, so a 0 inside a longer line is not counted. Position 0 is
    // logged by both spelling folders, and position 1 only by "Acitivity", the one with two
    // entries.
    EXPECT_EQ(CountLines("0"), 2);  // "Acitivity" and "FruitAndWorld"; picture folders log no positions
    EXPECT_EQ(CountLines("1"), 1);
    EXPECT_EQ(CountLines("ADV : " + game.platform.files.PersistentDataPath()), 1);
    EXPECT_EQ(CountLines("ADV : US"), 1);
}

// Covers two ways to fail, a broken connection and a 404 answer. Neither may leave a file behind,
// while the picture that arrived is stored with the exact body sent.
TEST_F(DirectorTest, AFailedDownloadLeavesNoFileAndTheFolderGoesOn)
{
    game.platform.http.On("GET", "/QuizGame/Flag/india.png", ScriptedHttpClient::Ok("india-png"));
    game.platform.http.On("GET", "/QuizGame/Flag/peru.png", ScriptedHttpClient::NetworkError());
    game.platform.http.On("GET", "/QuizGame/Food/", ScriptedHttpClient::Status(404));
    game.Start();
    game.driver->Advance(1);

    EXPECT_EQ(game.platform.files.ReadFile(CachePath(game, "Flag/india")), "india-png");
    EXPECT_FALSE(game.platform.files.Exists(CachePath(game, "Flag/peru")));
    EXPECT_FALSE(game.platform.files.Exists(CachePath(game, "Food/pizza")));
    // The line appears once for each picture requested, including the two that ended without a
    // file.
    EXPECT_EQ(CountLines("Download Sucess : "), 11);
}

TEST_F(DirectorTest, AFolderThatCannotBeMadeEndsItsRoutineAndTheGameGoesOn)
{
    // A file where the cache's root folder belongs: no folder below it can be made.
    game.platform.files.CreateDirectories(game.platform.files.PersistentDataPath());
    // The persistent folder itself has to exist before this file can be written into it.
    game.platform.files.WriteFile(game.platform.files.PersistentDataPath() + "/QuizGame", "in the way");
    game.StartAtMainScreen("null");

    EXPECT_TRUE(game.platform.downloads.Urls().empty());
    const auto& errors = engine::Log::ErrorLines();
    // Ten errors are expected: one for each of the nine folders with pictures and one for
    // "AnimalAndWorld". The search looks for part of the line, so whatever else the message holds
    // doesn't matter.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) {
                                return line.find("cannot create the picture folder") != std::string::npos;
                            }),
              10);
}

TEST_F(DirectorTest, TheDirectorHoldsTheBankEveryReaderGoesThrough)
{
    game.Start();
    ASSERT_NE(Director::Instance, nullptr);
    // Compares addresses, so a copy of the bank with equal content would not pass.
    EXPECT_EQ(Database::QuestionBank(), &Director::Instance->question);
    EXPECT_EQ(Database::GetNoOfQuestion(9), 2);  // the national flags of the small bank
}

}  // namespace
