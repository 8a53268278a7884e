// Checks the shipped question bank and the picture tree it names; exit status 0 when sound.
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "data/bank_validator.h"
#include "data/category_table.h"
#include "data/question.h"

int main(int argc, char** argv)
{
    std::string bankPath = TRIVEXA_SOURCE_DIR "/assets/question_bank.json";
    std::string pictureRoot = TRIVEXA_SOURCE_DIR "/content/QuizGame";
    std::string tablePath = TRIVEXA_SOURCE_DIR "/assets/categories.json";
    CLI::App app{"Checks a question bank and its pictures"};
    // Each path keeps its source-tree default unless its option is given; the help text shows that
    // default.
    app.add_option("--bank", bankPath, "question bank JSON file")->capture_default_str();
    app.add_option("--categories", tablePath, "category table JSON file")->capture_default_str();
    app.add_option("--pictures", pictureRoot, "folder holding the picture folders")->capture_default_str();
    // Returns from main here on --help or a bad option, with CLI11's own exit code.
    CLI11_PARSE(app, argc, argv);

    CategoryTable categories;
    Question bank;
    std::string error;
    // The bank is read against the categories, so the table loads first; if that fails, the bank
    // is skipped and error holds the table's message.
    if (!CategoryTable::Load(tablePath, categories, error) || !Question::Load(bankPath, categories, bank, error)) {
        std::cerr << error << "\n";
        // Status 2 means the input could not be loaded, 1 that it loaded but has problems.
        return 2;
    }
    auto problems = BankValidator(categories, pictureRoot).Check(bank);
    for (const auto& problem : problems) std::cerr << problem << "\n";
    if (!problems.empty()) {
        std::cerr << problems.size() << " problems in " << bankPath << "\n";
        return 1;
    }
    std::cout << bankPath << ": sound\n";
    return 0;
}
