#pragma once

#include <string>
#include <vector>

#include "platform/ui/text.h"

namespace sdl {

class FontCache;

// A text broken into lines at the pixel size that fits its box.
struct LaidOutText {
    std::vector<std::string> lines;
    int pixelSize = 0;
    bool bold = false;
    int lineHeight = 0;
    int width = 0;  // of the widest line
    int Height() const { return lineHeight * static_cast<int>(lines.size()); }
};

// Word wrapping and shrink-to-fit, measured with the real font.
class TextLayout {
public:
    // `scale` turns reference pixels into output pixels. The type shrinks in small steps,
    // down to the label's minFontSize, until the text fits the box; it never gets larger.
    static LaidOutText Fit(FontCache& fonts, const ui::Text& label, const std::string& content, float boxWidth,
                           float boxHeight, float scale);

private:
    static LaidOutText Break(FontCache& fonts, const std::string& content, int pixelSize, bool bold, bool wrap,
                             float boxWidth);
};

}  // namespace sdl
