/*
 * Parses version texts of three dotted numbers, prints them and compares them. A text of another
 * shape leaves the numbers at Unknown, which makes each comparison with it false.
 */
#include "zuvo_editor/editor/plugin_version.h"

#include "tqv_basics/array.h"

#include <tuple>

namespace {

bool IsKnown(const plugin_version& Version) {
    return Version.Major >= 0 && Version.Minor >= 0 && Version.Build >= 0;
}

auto GetRank(const plugin_version& Version) {
    // Tuples compare from left to right, and false sorts before true. So 0.5.1 debug ranks below
    // 0.5.1, but above 0.5.0.
    return std::tuple(Version.Major, Version.Minor, Version.Build, !Version.Debug);
}

} // namespace

plugin_version::plugin_version(const tqv_string& Text) {
    array<tqv_string> Pieces;
    Text.Split('.', Pieces);
    // "0.5" has only two pieces, so it stays unknown.
    if (Pieces.GetNumberOfElements() != 3)
        return;
    Major = Pieces[0].ToInt();
    Minor = Pieces[1].ToInt();
    Build = Pieces[2].ToInt();
    Debug = Pieces[2].ToLower().CountCharacter('d') > 0;
}

tqv_string plugin_version::ToString() const {
    return tqv_string(Major) + "." + Minor + "." + Build + (Debug ? " debug" : "");
}

// False does not mean newer or equal, since an unknown version gives false in both directions.
bool plugin_version::IsOlderThan(const plugin_version& Other) const {
    return IsKnown(*this) && IsKnown(Other) && GetRank(*this) < GetRank(Other);
}

plugin_version GetEngineVersion() {
    return plugin_version(EngineVersionText);
}

tqv_string GetEngineVersionString() {
    return GetEngineVersion().ToString();
}
