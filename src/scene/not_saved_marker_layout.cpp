/*
 * Builds the hidden "Not saved" pill under the root and hands it to the cloud save.
 */
#include "scene/not_saved_marker_layout.h"

#include "game/cloud_save.h"
#include "platform/ui/image.h"
#include "scene/style.h"

void NotSavedMarkerLayout::Build(engine::Node& root)
{
    engine::Node& marker = Style::Panel(root, "NotSaved", Style::kWrong);
    marker.rect.Place({0.5f, 0}, {0, 158}, {220, 50});
    // A notice, not a control: taps go to the screen beneath.
    auto& face = marker.Require<ui::Image>();
    face.raycastTarget = false;
    face.cornerRadius = 25;
    face.shadow = 4;
    Style::Label(marker, "Text", "Not saved", 30).rect.Stretch(12, 0, 12, 0);
    marker.Hide();
    // The CloudSave component must already exist at this path, so the services have to be built
    // first.
    root.At("Services/CloudSave").Require<CloudSave>().notSavedMarker = &marker;
}
