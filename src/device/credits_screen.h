#pragma once

#include "platform/engine/behaviour.h"
#include "screens/paged_list.h"

// The credits, opened from the settings screen: every source of the game's art, fonts and
// sounds with its licence, a few to a page. Back (or Escape) closes it onto the settings.
class CreditsScreen : public engine::Behaviour {
public:
    // Set by the layout.
    PagedList* list = nullptr;

    void OnClick_Back();
    void OnClick_Previous();
    void OnClick_Next();
};
