/*
 * Hands its node and control to the UIManager on waking, if one is registered.
 */
#include "screens/back_control.h"

#include "screens/ui_manager.h"

void BackControl::Awake()
{
    if (UIManager::Instance) UIManager::Instance->SetBack(node(), *control_);
}
