#pragma once

/// Where the browser shows a page. The values cross from the engine to its host.
enum class url_target : int { Blank, New, Self, Current, Parent, Top };
