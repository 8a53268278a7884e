/*
 * Hides entered nodes whose parent has the container's name, then hides its own node in
 * LateUpdate.
 */
#include "rewards/mask_trigger.h"

#include "platform/engine/node.h"

void MaskTrigger::OnTriggerEnter2D(engine::Node& other)
{
    const engine::Node* container = other.Parent();
    if (container && container->Name() == CheckPointContainer) other.Hide();
}

void MaskTrigger::LateUpdate() { node().Hide(); }
