#pragma once

#include <string>
#include <vector>

#include "platform/services/share.h"

namespace headless {

struct SharedFile {
    std::string path;
    std::string subject;
    std::string text;
};

// Shares are only recorded, for tests to read.
class RecordingShare : public services::Share {
public:
    std::vector<SharedFile> shared;
    void ShareFile(const std::string& path, const std::string& subject, const std::string& text) override
    {
        shared.push_back({path, subject, text});
    }
};

}  // namespace headless
