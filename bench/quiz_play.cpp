// Setting up a question of each play style (the spelling quiz cloning its slots and letter
// buttons for the longest word it takes) and one frame of the play screen, on the headless
// backend with the shipped data.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "quiz/abcd_area.h"
#include "quiz/ans_que_area.h"
#include "screens/sub_level_screen.h"

namespace {

constexpr int kAnimals = 2;           // spelling quiz, by category index
constexpr int kGeneralKnowledge = 5;  // text quiz

// The play screen of a category, shown; the spelling list holds one word of every letter.
struct Game : BenchGame {
    explicit Game(int category)
        : BenchGame([](PlayerData& data) {
              data.questionBank.spellingLists["AnimalAndWorldQuestion"] = {
                  {1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "alphabet"}};
          })
    {
        SubLevelScreen::selectMainLevel = category;
        UIManager::Instance->PlayArea->Show();
        driver->Step();
    }
};

void BM_SpellingWordOf26Letters(benchmark::State& state)
{
    Game game(kAnimals);
    auto& quiz = game.scene.Root().At("PlayArea/AbcdArea").Require<AbcdArea>();
    for (auto _ : state) {
        quiz.ChangeQuestion();
        game.driver->Step();  // the last word's buttons are freed at the end of the frame
    }
    state.counters["buttons"] = static_cast<double>(quiz.alphabet.size() + quiz.randNum.size());
}
BENCHMARK(BM_SpellingWordOf26Letters);

void BM_TextQuestion(benchmark::State& state)
{
    Game game(kGeneralKnowledge);
    auto& quiz = game.scene.Root().At("PlayArea/AnsQueArea").Require<AnsQueArea>();
    for (auto _ : state) {
        quiz.ChangeQuestion();
        game.driver->Step();
    }
}
BENCHMARK(BM_TextQuestion);

void BM_PlayScreenFrame(benchmark::State& state)
{
    Game game(kAnimals);
    for (auto _ : state) game.driver->Step();
}
BENCHMARK(BM_PlayScreenFrame);

}  // namespace
