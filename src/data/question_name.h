#pragma once

// Category numbers: the one key shared by the catalogue, the record (number minus one) and play.
enum class QuestionName : int {
    Logo = 1,
    PicsAndWorld = 2,
    AnimalAndWorld = 3,
    Food = 4,
    FruitAndWorld = 5,
    GeneralKnowledge = 6,
    IndianHistory = 7,
    Museum = 8,
    NationalFlag = 9,
    Plant = 10,
    Science = 11,
    Soccer = 12,
    Sports = 13,
    WorldDiscovery = 14,
    Activity = 15,
};
