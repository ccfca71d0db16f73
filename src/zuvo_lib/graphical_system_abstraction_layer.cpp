/*
 * Moves the frame clock on by one tick, keeping the previous reading.
 */
#include "zuvo_lib/graphical_system_abstraction_layer.h"

#include "zuvo_lib/clock.h"

void graphical_system_abstraction_layer::UpdateTime() {
    PreviousTime = std::exchange(CurrentTime, GetTimeInSeconds());
    FrameTime = CurrentTime - PreviousTime;
}
