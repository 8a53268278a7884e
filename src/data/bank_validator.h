#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/category_table.h"
#include "data/question.h"

// Checks a question bank against what the quiz screens rely on and the rules every question
// keeps: a right answer that is one of the four, four answers a player tells apart (not the
// same but for case or accents), a text question that does not give its answer away,
// spellable words, no empty texts, no repeated question, a picture file for every picture the
// bank names, and no picture shown by two questions of any list. Lists are checked in table order.
class BankValidator {
public:
    // The table names each list, its record type and its picture folder; pictureRoot is the
    // folder that holds the picture folders ("Logo", "Acitivity", ...).
    BankValidator(const CategoryTable& categories, std::filesystem::path pictureRoot);

    // One line per problem, naming the list and the question's place; empty for a sound bank.
    std::vector<std::string> Check(const Question& bank) const;

    // Lower case, accents taken off Latin letters and outer spaces dropped: "Pelé" and
    // " pele" read alike to a player.
    static std::string Folded(const std::string& text);

    static constexpr std::size_t MaxWordLength = 26;

private:
    // A question that shows a picture, for the checks across all lists.
    struct PictureUse {
        std::string where;
        std::string folder;
        std::string imgName;
    };

    void CheckPictureList(const std::string& name, const std::string& folder, const std::vector<QuestionEntity>& list,
                          std::vector<PictureUse>& uses, std::vector<std::string>& problems) const;
    void CheckSpellingList(const std::string& name, const std::string& folder, const std::vector<AlphabateEntity>& list,
                           std::vector<PictureUse>& uses, std::vector<std::string>& problems) const;
    void CheckTextList(const std::string& name, const std::vector<QueAnsEntity>& list,
                       std::vector<std::string>& problems) const;
    // Whether the picture is named soundly and its file is there.
    bool CheckPicture(const std::string& where, const std::string& folder, const std::string& imgName,
                      std::vector<std::string>& problems) const;
    // No two questions name the same file, nor files holding the same drawing.
    static std::string FileOf(const PictureUse& use);
    void CheckPicturesUsedOnce(const std::vector<PictureUse>& uses, std::vector<std::string>& problems) const;

    const CategoryTable& categories;
    std::filesystem::path pictureRoot;
};
