#pragma once

#include "tqv_basics/tqv_string.h"

// The picture decoder program, which lies beside the engine. The codecs start it when they first need it.

/// The path of the decoder program, found beside the library or program that holds the engine.
tqv_string GetDecoderProgramPath();
/// Throws tqv_error with a sentence for the user when the program is missing.
void CheckDecoderProgram();
/// Decodes with another program from now on; the current one ends. For tests of its failures.
void UseDecoderProgram(const tqv_string& Path);
/// Ends the program; the next picture starts it again.
void StopDecoderProgram();
