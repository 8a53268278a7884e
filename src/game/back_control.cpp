/*
 * Registers the panel's back control on load, provided a screen registry exists by then.
 */
#include "game/back_control.h"

#include "game/ui_manager.h"

void BackControl::Awake()
{
    if (UIManager::Instance) UIManager::Instance->SetBack(node(), *control_);
}
