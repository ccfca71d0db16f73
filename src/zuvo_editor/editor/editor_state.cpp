/*
 * Wraps the clock at the animation's length, while a separate total of played seconds decides when
 * to stop.
 */
#include "zuvo_editor/editor/editor_state.h"

void playback::Advance(double Seconds) {
    constexpr double ShortestShow = 3;
    constexpr double Passes = 2.00001;

    AnimationTime = std::fmod(AnimationTime + Seconds, AnimationLength);
    AnimationPlayedTime += Seconds;
    if (AnimationPlayedTime > MaxVal(ShortestShow, Passes * AnimationLength))
        Stop();
}
