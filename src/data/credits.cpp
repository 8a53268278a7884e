/*
 * Turns the credits JSON into a list of entries, from text in memory or from a file. Load fetches
 * the text and hands it to Read, which parses into a local list, checks it and moves it to the
 * caller as the last step.
 */
#include "data/credits.h"

#include "data/record/json_field_error.h"
#include "data/record/json_fields.h"
#include "data/text_file.h"

namespace {

void ReadEntry(const JsonFields& fields, CreditEntry& entry)
{
    fields.Text("Work", entry.Work);
    fields.Text("Licence", entry.Licence);
    fields.Text("Details", entry.Details);
    fields.Text("Package", entry.Package);
}

}  // namespace

bool Credits::Read(std::string_view json, std::vector<CreditEntry>& out, std::string& error)
{
    try {
        RecordJsonValue document = JsonFields::Parse(json, MaxBytes);
        std::vector<CreditEntry> entries;
        JsonFields(document, "").ObjectList("Credits", entries, ReadEntry);
        // The index counts from 0, so a second entry without a licence is reported as Credits[1];
        // the first bad entry ends the check.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].Work.empty() || entries[i].Licence.empty()) {
                error = "credits refused: Credits[" + std::to_string(i) + "] needs a Work and a Licence";
                return false;
            }
        }
        out = std::move(entries);
        return true;
    } catch (const JsonFieldError& refusal) {
        error = std::string("credits refused: ") + refusal.what();
        return false;
    }
}

bool Credits::Load(const std::filesystem::path& file, std::vector<CreditEntry>& out, std::string& error)
{
    std::string text;
    if (!TextFile::Read(file, text, error)) return false;
    if (Read(text, out, error)) return true;
    // Read knows only the text, so the path is put in front here.
    error = file.string() + ": " + error;
    return false;
}
