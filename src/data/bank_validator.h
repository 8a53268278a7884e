#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/question.h"

// Checks a question bank against what the quiz screens rely on: a right answer that is one of
// the four, four different answers, spellable words, no empty texts, no repeated question, and
// a picture file in the picture tree for every picture the bank names.
class BankValidator {
public:
    // pictureRoot is the folder that holds the picture folders ("Logo", "Acitivity", ...).
    explicit BankValidator(std::filesystem::path pictureRoot);

    // One line per problem, naming the list and the question's place; empty for a sound bank.
    std::vector<std::string> Check(const Question& bank) const;

    static constexpr std::size_t MaxWordLength = 26;

private:
    void CheckPictureList(const std::string& name, const std::string& folder,
                          const std::vector<QuestionEntity>& list,
                          std::vector<std::string>& problems) const;
    void CheckSpellingList(const std::string& name, const std::string& folder,
                           const std::vector<AlphabateEntity>& list,
                           std::vector<std::string>& problems) const;
    void CheckTextList(const std::string& name, const std::vector<QueAnsEntity>& list,
                       std::vector<std::string>& problems) const;
    void CheckPicture(const std::string& where, const std::string& folder,
                      const std::string& imgName, std::vector<std::string>& problems) const;

    std::filesystem::path pictureRoot;
};
