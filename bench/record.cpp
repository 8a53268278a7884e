// Writing and reading a full player record: 15 categories of 10 levels each, the size the
// cloud save handles every time a screen closes.

#include <benchmark/benchmark.h>

#include <string>

#include "data/record/record_json.h"

namespace {

DBEntity FullRecord()
{
    DBEntity record;
    record.Coin = 123456;
    record.Life = 5;
    record.Doller = 12.35f;
    record.TotleCategory = 15;
    record.TimeValue = 180;
    record.LevelQuestion = std::vector<int>{5, 8, 10};
    for (int c = 0; c < 15; ++c) {
        SubLevelEntity category;
        category.CompletedSubLevel = 4;
        // Runs from 37 to 51 across the 15 categories, so their entries are not all identical.
        category.CompletedSubQuestion = 37 + c;
        for (int k = 0; k < 10; ++k) {
            // Gives 5, 8, then 10 for the other eight levels, the same numbers as LevelQuestion
            // above.
            category.NoOfLevel.push_back(k < 2 ? 5 + 3 * k : 10);
            category.CompleteLevel.push_back(k < 4 ? 10 : 0);
            // Only the fourth level (k == 3) has time left, 95 against the TimeValue of 180; the
            // others hold 0.
            category.LevelTimer.push_back(TimerEntity{k == 3 ? 95 : 0});
        }
        record.NoOfSubLevel.push_back(category);
    }
    record.BillionareChest = 50;
    record.GoldenChest = 150;
    record.LegendaryChest = 300;
    record.ChestItem_Save = ChestEntity{{1, 2, 3, 4}};
    record.totleAchive = 10;
    record.achivePercentage = {10, 25, 40};
    record.achiveValue = AchivementEntity{std::vector<int>(15, 1), std::vector<int>(15, 1), std::vector<int>(15, 0)};
    return record;
}

void BM_WriteFullRecord(benchmark::State& state)
{
    const DBEntity record = FullRecord();
    for (auto _ : state) {
        std::string text = RecordJson::Write(record);
        benchmark::DoNotOptimize(text);
    }
    // The total is iterations times the size of one text. The record is const, so one more Write
    // after the timed loop gives that size without adding to the measured time.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * RecordJson::Write(record).size()));
}
BENCHMARK(BM_WriteFullRecord);

void BM_ReadFullRecord(benchmark::State& state)
{
    // Written once before the loop, so only reading is timed.
    const std::string text = RecordJson::Write(FullRecord());
    std::string error;
    for (auto _ : state) {
        // A new record each pass keeps Read from filling one that still holds the last pass's
        // lists; building and destroying it is part of the measured time.
        DBEntity record;
        bool ok = RecordJson::Read(text, record, error);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadFullRecord);

}  // namespace
