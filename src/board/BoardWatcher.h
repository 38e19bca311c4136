#pragma once
// Whoever reacts to the board's big moments (the girl beside it): the board finds it in the
// world and tells it, without knowing who is watching.
class BoardWatcher {
public:
    virtual ~BoardWatcher() = default;
    virtual void Shuffle() = 0;                // the board is about to be recoloured
    virtual void PoppedBubble(int count) = 0;  // a capture popped `count` bubbles
};
