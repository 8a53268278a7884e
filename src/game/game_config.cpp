/*
 * Hands out one process-wide configuration, built with its defaults on first use.
 */
#include "game/game_config.h"

GameConfig& GameConfig::Current()
{
    static GameConfig config;
    return config;
}
