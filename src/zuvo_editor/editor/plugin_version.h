#pragma once

#include "tqv_basics/tqv_string.h"

/// A version such as "0.5.1"; by default unknown.
struct plugin_version {
    static constexpr int Unknown = -1;

    plugin_version() = default;
    /// Anything but three pieces between dots is unknown; a "d" in the last one marks a debug build.
    explicit plugin_version(const tqv_string& Text);

    tqv_string ToString() const;
    /// False when either is unknown. A debug build is older than the release of the same numbers.
    bool IsOlderThan(const plugin_version& Other) const;

    int Major = Unknown;
    int Minor = Unknown;
    int Build = Unknown;
    bool Debug = false;
};

constexpr const char* EngineVersionText = "0.5.1";

plugin_version GetEngineVersion();
tqv_string GetEngineVersionString();
