/*
 * Checks question lists against rules for numbering, answers, spelling words and pictures,
 * gathering a line of text per breach instead of stopping at the first. Check walks the category
 * table and hands each list to the checker for its style. The picture and spelling checkers also
 * append to a shared list of picture uses, which is compared across categories once the walk is
 * done. Problems therefore come out in table order, with the cross-list picture repeats last.
 */
#include "data/bank_validator.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <utility>

namespace {

using Problems = std::vector<std::string>;

// The base letter of each of U+00C0..U+017F; '*' keeps the character (the signs × and ÷).
constexpr std::string_view kLatin1Letters = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo*ouuuuyty";
// Holds one letter per code point from U+0100 to U+017F, looked up by position, so adding or
// dropping a letter would shift the ones after it. A ligature gets a single letter as well.
constexpr std::string_view kExtendedALetters =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOo"
    "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Code points outside both tables give '*', the same mark the table uses for a sign, so the caller
// needs one test to know that nothing is to be folded.
char BaseLetter(unsigned codePoint)
{
    if (codePoint >= 0xC0 && codePoint < 0x100) return kLatin1Letters[codePoint - 0xC0];
    if (codePoint >= 0x100 && codePoint < 0x180) return kExtendedALetters[codePoint - 0x100];
    return '*';
}

// Changes ASCII capitals alone, whatever the locale, so the bytes of a longer UTF-8 sequence pass
// through unharmed.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Has no test for capitals because ContainsWords is given folded text. Bytes from 0x80 up belong
// to characters outside ASCII and count as part of a word; the cast is needed because char may be
// signed.
bool IsWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
}

// Turns a zero-based index into the place a reader counts: index 0 of LogoQuestion reads
// "LogoQuestion 1".
std::string Place(const std::string& list, std::size_t index) { return list + " " + std::to_string(index + 1); }

// No has to equal the one-based place in the list, so moving or removing a question means
// renumbering those after it.
void CheckNumber(const std::string& where, int no, std::size_t index, Problems& problems)
{
    if (no != static_cast<int>(index) + 1) problems.push_back(where + ": No is " + std::to_string(no));
}

void CheckFilled(const std::string& where, const std::string& field, const std::string& value, Problems& problems)
{
    if (value.empty()) problems.push_back(where + ": " + field + " is empty");
}

// Two comparisons of different strictness are used here. Answers are compared with each other
// folded, so "Pelé" and "pele" clash, while the correct answer has to match one of the four byte
// for byte, including case, accents and spaces.
void CheckAnswers(const std::string& where, const std::array<const std::string*, 4>& answers,
                  const std::string& correct, Problems& problems)
{
    for (std::size_t i = 0; i < answers.size(); ++i) {
        CheckFilled(where, "Answer" + std::to_string(i + 1), *answers[i], problems);
        // Starting j at i + 1 looks at each pair once. An empty answer is skipped as the left of a
        // pair because CheckFilled has already reported it.
        for (std::size_t j = i + 1; j < answers.size(); ++j)
            if (!answers[i]->empty() && BankValidator::Folded(*answers[i]) == BankValidator::Folded(*answers[j]))
                problems.push_back(where + ": Answer" + std::to_string(i + 1) + " and Answer" + std::to_string(j + 1) +
                                   " are both \"" + *answers[i] + "\"");
    }
    bool offered =
        std::any_of(answers.begin(), answers.end(), [&](const std::string* answer) { return *answer == correct; });
    if (!offered) problems.push_back(where + ": CorrectAns \"" + correct + "\" is not one of the answers");
}

// Whole words only: "Mars" gives away "Mars" but "Ra" is not given away by "Rays".
bool ContainsWords(const std::string& text, const std::string& words)
{
    if (words.empty()) return false;
    // Moves on by one byte after a match that sits inside a longer word. With "ra" in "rays and
    // ra", the match at 0 fails because 'y' follows it, and the one at 9 succeeds because it ends
    // the text.
    for (std::size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        const std::size_t end = at + words.size();
        const bool startsWord = at == 0 || !IsWordCharacter(text[at - 1]);
        const bool endsWord = end == text.size() || !IsWordCharacter(text[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

// Repeats are found by a key per question: the word or the question text.
void CheckRepeat(const std::string& where, const std::string& key, std::set<std::string>& seen, Problems& problems)
{
    // The key is compared unfolded, so texts differing in case are not repeats. An empty key is
    // left out, since the callers report it by another check.
    if (!key.empty() && !seen.insert(key).second) problems.push_back(where + ": repeats \"" + key + "\"");
}

bool IsSpellable(const std::string& word)
{
    return !word.empty() && word.size() <= BankValidator::MaxWordLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The name becomes a file path and a web address, so it may hold nothing that leaves its folder.
bool IsPictureName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Binary mode keeps line-ending translation from altering picture data. A file that cannot be
// opened gives an empty string, not an error.
std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The table is kept by reference and has to outlive the validator; the path is owned.
BankValidator::BankValidator(const CategoryTable& categories, std::filesystem::path pictureRoot)
    : categories(categories), pictureRoot(std::move(pictureRoot))
{
}

std::string BankValidator::Folded(const std::string& text)
{
    std::string folded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Two-byte UTF-8 sequences hold every accented Latin letter that the check folds.
        if ((lead & 0xE0) == 0xC0 && i + 1 < text.size()) {
            // Joins the low five bits of the lead byte with the low six of the next. For "é",
            // bytes C3 A9, that is 3 << 6 = 0xC0, or 0x29, giving 0xE9, which the table turns into
            // 'e'.
            const unsigned codePoint = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            const char base = BaseLetter(codePoint);
            if (base != '*') {
                folded += Lower(base);
                // Skips the second byte, which the base letter has replaced. Where there is no
                // base letter, as for ×, both bytes are copied one after the other by the line
                // below.
                ++i;
                continue;
            }
        }
        folded += Lower(text[i]);
    }
    const auto first = folded.find_first_not_of(' ');
    // Text that is empty or all spaces must return here, because substr would throw when given
    // npos as its start.
    if (first == std::string::npos) return {};
    return folded.substr(first, folded.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> BankValidator::Check(const Question& bank) const
{
    Problems problems;
    std::vector<PictureUse> uses;
    // Lists are reached through the table, so a list in the bank that no category names is not
    // checked.
    for (const CategoryEntity& category : categories.Categories()) {
        switch (category.style) {
        case QuizStyle::Picture:
            CheckPictureList(category.bank, category.folder, bank.Pictures(category.bank), uses, problems);
            break;
        case QuizStyle::Spelling:
            CheckSpellingList(category.bank, category.folder, bank.Spellings(category.bank), uses, problems);
            break;
        case QuizStyle::Text: CheckTextList(category.bank, bank.Texts(category.bank), problems); break;
        case QuizStyle::None: break;
        }
    }
    CheckPicturesUsedOnce(uses, problems);
    return problems;
}

void BankValidator::CheckPictureList(const std::string& name, const std::string& folder,
                                     const std::vector<QuestionEntity>& list, std::vector<PictureUse>& uses,
                                     Problems& problems) const
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QuestionEntity& q = list[i];
        std::string where = Place(name, i);
        CheckNumber(where, q.No, i, problems);
        CheckAnswers(where, {&q.Answer1, &q.Answer2, &q.Answer3, &q.Answer4}, q.CorrectAns, problems);
        // Uses are recorded after CheckPicture has found the file, so a missing picture is
        // reported once and never reaches the comparison of drawings.
        if (CheckPicture(where, folder, q.IMGName, problems)) uses.push_back({where, folder, q.IMGName});
    }
}

void BankValidator::CheckSpellingList(const std::string& name, const std::string& folder,
                                      const std::vector<AlphabateEntity>& list, std::vector<PictureUse>& uses,
                                      Problems& problems) const
{
    // The set lives for one call, so a word repeated in another category's list is not a problem.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const AlphabateEntity& q = list[i];
        std::string where = Place(name, i);
        CheckNumber(where, q.No, i, problems);
        // The 26 in the message is written out by hand and has to change together with
        // MaxWordLength.
        if (!IsSpellable(q.Answer))
            problems.push_back(where + ": Answer \"" + q.Answer + "\" is not 1 to 26 capitals A-Z");
        if (CheckPicture(where, folder, q.IMGName, problems)) uses.push_back({where, folder, q.IMGName});
        CheckRepeat(where, q.Answer, seen, problems);
    }
}

void BankValidator::CheckTextList(const std::string& name, const std::vector<QueAnsEntity>& list,
                                  Problems& problems) const
{
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QueAnsEntity& q = list[i];
        std::string where = Place(name, i);
        CheckNumber(where, q.No, i, problems);
        CheckFilled(where, "Question", q.Question, problems);
        CheckAnswers(where, {&q.Answer1, &q.Answer2, &q.Answer3, &q.Answer4}, q.CorrectAns, problems);
        // Both sides are folded so that case and accents cannot hide the answer in the question.
        if (ContainsWords(Folded(q.Question), Folded(q.CorrectAns)))
            problems.push_back(where + ": the question gives its answer \"" + q.CorrectAns + "\" away");
        CheckRepeat(where, q.Question, seen, problems);
    }
}

bool BankValidator::CheckPicture(const std::string& where, const std::string& folder, const std::string& imgName,
                                 Problems& problems) const
{
    // The name is judged before a path is built from it, so a name with a slash or a dot is never
    // looked up on disk.
    if (!IsPictureName(imgName)) {
        problems.push_back(where + ": IMGName \"" + imgName + "\" is not a lower-case picture name");
        return false;
    }
    std::filesystem::path file = pictureRoot / folder / (imgName + ".png");
    // With an error code the lookup reports failure by returning false instead of throwing, so an
    // unreachable file counts as missing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        problems.push_back(where + ": picture " + folder + "/" + imgName + ".png is missing");
        return false;
    }
    return true;
}

void BankValidator::CheckPicturesUsedOnce(const std::vector<PictureUse>& uses, Problems& problems) const
{
    // Both maps point into `uses`, which must not grow or move while they are in use.
    std::map<std::string, const PictureUse*> byFile;
    // Drawings are told apart by their bytes; the hash only finds the candidates.
    std::multimap<std::size_t, const PictureUse*> byDrawing;
    for (const PictureUse& use : uses) {
        const std::string file = FileOf(use);
        auto [named, isNew] = byFile.emplace(file, &use);
        if (!isNew) {
            problems.push_back(use.where + ": repeats the picture " + file + " of " + named->second->where);
            // A repeated file is left out of the drawing check, where it would match itself under
            // the same name and be reported twice.
            continue;
        }
        const std::string bytes = FileBytes(pictureRoot / file);
        const std::size_t hash = std::hash<std::string>{}(bytes);
        auto [first, last] = byDrawing.equal_range(hash);
        // Reads the candidates from disk again instead of holding the bytes of all pictures in
        // memory; different drawings with equal hashes are told apart here.
        auto same = std::find_if(
            first, last, [&](const auto& entry) { return FileBytes(pictureRoot / FileOf(*entry.second)) == bytes; });
        if (same != last)
            problems.push_back(use.where + ": picture " + file + " is the same drawing as " + FileOf(*same->second) +
                               " of " + same->second->where);
        // Added after the search so that a picture does not find itself. Equal keys keep their
        // insertion order, so of three identical files the second and third are both reported
        // against the first.
        byDrawing.emplace(hash, &use);
    }
}

std::string BankValidator::FileOf(const PictureUse& use) { return use.folder + "/" + use.imgName + ".png"; }
