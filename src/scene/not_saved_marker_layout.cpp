#include "scene/not_saved_marker_layout.h"

#include "platform/ui/image.h"
#include "scene/style.h"
#include "startup/cloud_save.h"

void NotSavedMarkerLayout::Build(engine::Node& root)
{
    engine::Node& marker = Style::Panel(root, "NotSaved", Style::kWrong);
    marker.rect.Place({1, 0}, {-30, 165}, {250, 64});
    // A notice, not a control: taps go to the screen beneath.
    marker.Require<ui::Image>().raycastTarget = false;
    Style::Label(marker, "Text", "Not saved", Style::kSmallSize).rect.Stretch(12, 0, 12, 0);
    marker.Hide();
    root.At("Services/CloudSave").Require<CloudSave>().notSavedMarker = &marker;
}
