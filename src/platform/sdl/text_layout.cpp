/*
 * Breaks a text into lines and looks for a type size at which they fit a box. Fit calls Break at
 * smaller and smaller sizes; Break splits at newlines, wraps each paragraph if asked, and measures
 * the widest line. Wrapping depends on the size, so each try starts again from the content.
 */
#include "platform/sdl/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/font_cache.h"

namespace sdl {
namespace {

int WidthOf(TTF_Font* font, const std::string& text)
{
    int width = 0;
    int height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    // There is one more part than separators: "a\n\nb" gives "a", "" and "b", and an empty text
    // gives one empty part, so blank lines survive.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Greedy: as many words on a line as fit; a word wider than the box gets a line of its own.
void WrapParagraph(TTF_Font* font, const std::string& paragraph, float boxWidth, std::vector<std::string>& lines)
{
    // Leading spaces vanish, since an empty line is replaced by the next word; runs of spaces
    // inside a line are kept.
    std::string line;
    for (const std::string& word : Split(paragraph, ' ')) {
        std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && static_cast<float>(WidthOf(font, longer)) > boxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    lines.push_back(line);
}

}  // namespace

LaidOutText TextLayout::Break(FontCache& fonts, const std::string& content, int pixelSize, bool bold, bool wrap,
                              float boxWidth)
{
    LaidOutText laid;
    laid.pixelSize = pixelSize;
    laid.bold = bold;
    TTF_Font* font = fonts.Get(pixelSize, bold);
    // Without a font the result has no lines and zero sizes.
    if (!font) return laid;
    laid.lineHeight = TTF_FontLineSkip(font);
    for (const std::string& paragraph : Split(content, '\n')) {
        if (wrap) {
            WrapParagraph(font, paragraph, boxWidth, laid.lines);
        } else {
            laid.lines.push_back(paragraph);
        }
    }
    for (const std::string& line : laid.lines) laid.width = std::max(laid.width, WidthOf(font, line));
    return laid;
}

LaidOutText TextLayout::Fit(FontCache& fonts, const ui::Text& label, const std::string& content, float boxWidth,
                            float boxHeight, float scale)
{
    float size = label.fontSize;
    // A minFontSize of 0 or less turns shrinking off.
    float smallest = label.minFontSize > 0 ? std::min(label.minFontSize, label.fontSize) : label.fontSize;
    const float step = std::max(2.0f, label.fontSize / 24);
    while (true) {
        int pixels = std::max(1, static_cast<int>(std::lround(size * scale)));
        LaidOutText laid = Break(fonts, content, pixels, label.bold, label.wrap, boxWidth);
        bool fits = static_cast<float>(laid.width) <= boxWidth && static_cast<float>(laid.Height()) <= boxHeight;
        if (fits || size <= smallest) return laid;
        // Stopping exactly at the smallest size ends the loop: 96 with a minimum of 90 tries 96,
        // 92 and 90, and the last is returned even if it overflows.
        size = std::max(smallest, size - step);
    }
}

}  // namespace sdl
