#pragma once

/// The platform's steady clock, with a resolution of one millisecond.
double GetTimeInSeconds();
