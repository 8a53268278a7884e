/*
 * Hands the command line to the game; its result becomes the exit code.
 */
#include "app/game_app.h"

int main(int argc, char** argv) { return app::GameApp::Run(argc, argv); }
