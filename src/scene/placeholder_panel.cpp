/*
 * Fills a screen with one flat colour and a large bold title near the top, with no controls.
 */
#include "scene/placeholder_panel.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

void PlaceholderPanel::Build(engine::Node& screen, const std::string& title)
{
    screen.Add<ui::Image>().color = engine::Color::Hex(0x3b2a8f);
    auto& label = screen.AddChild("Title");
    label.rect.StretchWidth(0, 200, 160);
    auto& text = label.Add<ui::Text>();
    text.text = title;
    text.fontSize = 72;
    text.bold = true;
}
