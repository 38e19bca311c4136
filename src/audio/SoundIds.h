#pragma once
// The ids of the sound catalogues that the game's code plays. An id is the index of its entry in
// the effects, music or ambience catalogue of the scene, so the numbers are fixed.

namespace audio {

enum class Effect : int {
    BubbleBurst = 2,          // a freed bubble bursts at the end of its float
    Blossom = 3,              // a flower opens at the girl or flies to her horn; also as a bubble lets go
    SeedShot = 9,             // a thrown seed leaves the girl's hand
    Slide = 10,               // seeds slide along slide cells
    Shuffle = 11,             // the board shuffles
    LevelEnd = 13,            // a lost level hands back to the map
    Hint = 15,                // a hint shows a placement
    LevelLost = 18,           // the girls have gone after a lost level (not when the player quit)
    SceneryTap = 20,          // the first of three tap sounds of the world's scenery (20, 21, 22)
    BubbleRelease = 24,       // a bubble lets its seed go
    SwipeCountUp = 25,        // the moves display counts one move up
    CellHides = 26,           // a cell that can never be filled again hides
    FlowerStarSpawn = 27,     // a flower star appears on the girl
    FlowerStarOnSeed = 28,    // a flower star settles on a seed
    Star = 29,                // one of the first two stars of a round
    EndParticleArrives = 33,  // an end-of-level particle reaches its cell
    EndParticleSent = 34,     // an end-of-level particle sets off
    ButtonCompleted = 31,     // a map button shows its world or level completed
    ButtonUnlocked = 32,      // a map button unlocks
    ThirdStar = 38,           // the third star of a round and any after it
    StatueTouch = 39,         // the player touches a goal statue
    InterfaceClick = 51,      // buttons, toggles, panels; the tap of a throw
    GoalComplete = 52,        // a statue's goal is met
    Glass3Breaks = 53,        // glass of strength 3 cracks
    Glass2Breaks = 54,
    Glass1Breaks = 55,  // the last layer of glass goes
    LevelFailed = 63,   // the moves ran out (or the player quit)
};

// Each star of the win panel plays the effect six above its number.
inline Effect WinStar(int starNumber) { return Effect{starNumber + 6}; }

enum class Music : int {
    RoundReward = 1,    // the reward phase after a won round
    Quiet = 2,          // fading to it fades the level's music out: a level ends, music is switched off
    LevelComplete = 3,  // the win panel
};

enum class Ambience : int {
    Quiet = 9,  // fading to it stops the world's ambience; ids 0 to 7 are the worlds' own
};

}  // namespace audio
