#pragma once

/// Adds a face to the font manager for every style of every installed TrueType family.
void EnumerateInstalledFonts();
