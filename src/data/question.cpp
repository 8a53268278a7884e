#include "data/question.h"

#include "data/question_fields.h"
#include "data/record/read_fields.h"
#include "data/text_file.h"

bool Question::Read(std::string_view json, Question& out, std::string& error) {
    return ReadDocument(json, MaxBytes, "question bank", out, error);
}

bool Question::Load(const std::filesystem::path& file, Question& out, std::string& error) {
    std::string text;
    if (!TextFile::Read(file, text, error)) return false;
    if (Read(text, out, error)) return true;
    error = file.string() + ": " + error;
    return false;
}
