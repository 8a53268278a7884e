#pragma once

#include <string>
#include <vector>

#include "platform/services/screen_capture.h"
#include "platform/services/share.h"
#include "platform/services/toast.h"
#include "platform/services/url_opener.h"

namespace headless {

// Toasts, shares, opened addresses and captures are only recorded, for tests to read.
class RecordingToast : public services::Toast {
public:
    std::vector<std::string> shown;
    void Show(const std::string& text) override { shown.push_back(text); }
};

struct SharedFile {
    std::string path;
    std::string subject;
    std::string text;
};

class RecordingShare : public services::Share {
public:
    std::vector<SharedFile> shared;
    void ShareFile(const std::string& path, const std::string& subject, const std::string& text) override
    {
        shared.push_back({path, subject, text});
    }
};

class RecordingUrlOpener : public services::UrlOpener {
public:
    std::vector<std::string> opened;
    void Open(const std::string& url) override { opened.push_back(url); }
};

// Headless frames are never drawn, so there is never a frame to capture.
class NoScreenCapture : public services::ScreenCapture {
public:
    int requests = 0;
    std::string CapturePng(int, int, int, int) override
    {
        ++requests;
        return {};
    }
};

} // namespace headless
