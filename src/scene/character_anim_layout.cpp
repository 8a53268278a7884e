#include "scene/character_anim_layout.h"

// The decorative character has no art yet: an empty node that only takes part in switching.
void CharacterAnimLayout::Build(engine::Node& /*screen*/) {}
