#pragma once

#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "data/database_entity.h"
#include "game/ui_manager.h"
#include "platform/engine/random_source.h"
#include "screens/sub_level_screen.h"
#include "test_game.h"

namespace quiz_test {

// Category numbers used by the tests.
constexpr int kLogo = 1;              // picture quiz
constexpr int kAnimals = 3;           // spelling quiz
constexpr int kGeneralKnowledge = 6;  // text quiz

// Paths of the play screen.
inline const std::string kPicture = "PlayArea/QuestionArea";
inline const std::string kText = "PlayArea/AnsQueArea";
inline const std::string kSpelling = "PlayArea/AbcdArea";
inline const std::string kLives = "PlayArea/Header/Lives/Value";
inline const std::string kCoins = "PlayArea/Header/Coins/Value";
inline const std::string kProgress = "PlayArea/Header/Progress/Value";
inline const std::string kBomb = "PlayArea/Lifelines/Bomb";
inline const std::string kHint = "PlayArea/Lifelines/Hint";

inline std::string Answer(const std::string& style, int position)
{
    return style + "/Answers/Answer" + std::to_string(position);
}
inline std::string AnswerText(const std::string& style, int position) { return Answer(style, position) + "/Label"; }

// Question i has the answers "i-1".."i-4"; the right one is answer `right` (1..4).
inline std::vector<QueAnsEntity> TextQuestions(int count, int right = 1)
{
    std::vector<QueAnsEntity> list;
    for (int i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        QueAnsEntity q{i + 1, n + "-1", n + "-2", n + "-3", n + "-4", n + "-" + std::to_string(right), "Question " + n};
        list.push_back(q);
    }
    return list;
}

inline std::vector<QuestionEntity> PictureQuestions(int count, int right = 1)
{
    std::vector<QuestionEntity> list;
    for (int i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        list.push_back({i + 1, n + "-1", n + "-2", n + "-3", n + "-4", n + "-" + std::to_string(right), "pic" + n});
    }
    return list;
}

inline std::vector<AlphabateEntity> Words(const std::vector<std::string>& words)
{
    std::vector<AlphabateEntity> list;
    for (const auto& word : words) list.push_back({static_cast<int>(list.size()) + 1, word, "img" + word});
    return list;
}

// Seeds the random source so that the next answer rotation draws r.
inline void FixRotation(int r)
{
    for (std::uint64_t seed = 1;; ++seed) {
        engine::RandomSource::Seed(seed);
        if (engine::RandomSource::Range(0, 4) != r) continue;
        engine::RandomSource::Seed(seed);
        return;
    }
}

// Opens a level as a player does: the category's tile, then the level's row (a later level is
// first opened in the store). The play screen shows at once.
inline void OpenLevel(TestGame& game, int category, int level = 0)
{
    const int index = category - 1;
    if (DatabaseEntity::Get_CompletedSubLevelValue(index) < level)
        DatabaseEntity::Set_CompletedSubLevelValue(index, level);
    UIManager& screens = *UIManager::Instance;
    for (engine::Node* screen : {screens.MainScreen, screens.SubLevelScreen}) screen->Hide();
    screens.LevelScreen->Show();
    game.driver->Tap("LevelScreen/Categories/" + std::to_string(category));
    game.driver->Advance(UIManager::animDuration);
    const std::string row = "SubLevelScreen/List/" + std::to_string(level + 1) + "/";
    for (const char* control : {"play", "retry", "replay"}) {
        if (game.driver->IsShown(row + control)) {
            game.driver->Tap(row + control);
            break;
        }
    }
    game.driver->Step();
}

// Taps the answer button showing `text`; false when none shows it.
inline bool TapAnswer(TestGame& game, const std::string& style, const std::string& text)
{
    for (int position = 1; position <= 4; ++position) {
        if (game.driver->IsShown(Answer(style, position)) && game.driver->TextOf(AnswerText(style, position)) == text) {
            game.driver->Tap(Answer(style, position));
            return true;
        }
    }
    return false;
}

// The right answer's text of the question on screen, read from the question list.
inline std::string RightText(TestGame& game, const std::string& style)
{
    std::string any = game.driver->TextOf(AnswerText(style, 1));
    return any.substr(0, any.find('-')) + "-1";
}

inline int Category(int number) { return number - 1; }

}  // namespace quiz_test
