#pragma once

#include <string>

// One source of the game's art, fonts or sounds as the credits screen lists it.
struct CreditEntry {
    // What it is and where it comes from: "Twemoji (@twemoji/svg 15.0.0)".
    std::string Work;
    std::string Licence;
    // Who holds the rights, what the game uses it for and any notice the licence asks for.
    std::string Details;
    // The package it is installed from, as the credits files name it; empty for our own work.
    std::string Package;
};
