#pragma once

/// Where the lines of a paragraph sit between the side margins.
enum class text_alignment { Left, Center, Right };

/// Where the lines of paragraph text sit between the top and bottom margins.
enum class vertical_alignment { Top, Center, Bottom };
