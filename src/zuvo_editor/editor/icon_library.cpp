/*
 * Loads two icon documents, the built-in one and the one in the engine's folder, and indexes their
 * named objects for Find. Built-in pieces are registered first and those of the file second, so a
 * usable piece from the file replaces its namesake and the others stay. The index only refers into
 * the two trees, which the library therefore has to own as long as it is used.
 */
#include "zuvo_editor/editor/icon_library.h"

#include "art_engine/document/art_file.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/text/art_text_object.h"
#include "zqp/zqp_file.h"
#include "zuvo_editor/editor/artwork.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/paths.h"

#include <algorithm>

namespace {

ownership_pointer<art_object> MakePlaceholder() {
    auto Icon = MakeOwned<art_object>(point2df(), point2df(25, 25), MakeOwned<art_rectangle_shape>());
    Icon->AddColorFill({1, 1, 1, 1});
    Icon->AddOutline(1, {0, 0, 0, 1});
    Icon->GetOrCreateTextChild()->AppendText("?");
    return Icon;
}

/// Whether a piece holds what the panels look for inside it; they follow these parts without asking.
bool HasTheParts(const tqv_string& Key, const art_object& Piece) {
    // The keys here must be in lower case, because RegisterIcons passes the lowered name.
    if (Key == "2ndclasstitlebar")
        return Piece.GetTextChild().IsSet();
    if (Key == "linedashui")
        return std::ranges::all_of(
            std::initializer_list<const char*>{"LinePreview1", "LinePreview2", "LineLeftHandle",
                                               "LineRightHandle"},
            [&](const char* Part) { return Piece.FindChildByName(Part, true).IsSet(); });
    return true;
}

} // namespace

icon_library::icon_library(const tqv_string& EngineFolder)
    : BuiltInDocument(Load(GetBuiltInIconsDocument())), MissingIcon(MakePlaceholder()) {
    // The built-in document is loaded outside the try block, so an error in it leaves the
    // constructor, while an error in the file's document is swallowed.
    RegisterIcons(*BuiltInDocument);
    try {
        // Loading finishes before anything is registered, so a file that cannot be read or parsed
        // leaves the built-in entries untouched.
        IconsDocument = Load(ReadWholeFile(JoinPath(EngineFolder, "quorvel_icons.zuvo")));
        RegisterIcons(*IconsDocument);
    } catch (const tqv_error&) {
        // The built-in pieces serve.
    }
}

icon_library::~icon_library() = default;

ownership_pointer<art_file> icon_library::Load(const tqv_string& Bytes) {
    const auto File = zqp_file::LoadZQPData(Bytes);
    auto Document = art_file::CreateFromTag(File->GetRootTag()->GetFirstTag());
    Document->UpdateLayout();
    return Document;
}

void icon_library::RegisterIcons(art_object& Object) {
    // A piece without its parts is passed over, which keeps an earlier entry of that name, but its
    // children are still visited. An object is entered before its descendants, so a descendant of
    // the same name wins.
    if (const tqv_string Key = Object.GetName().ToLower(); !Key.IsEmpty() && HasTheParts(Key, Object))
        Icons[Key] = &Object;
    for (art_object& Child : Object.GetChildrenIterator())
        RegisterIcons(Child);
}

reference_pointer<art_object> icon_library::Find(const tqv_string& Name, bool PlaceholderIfMissing) const {
    if (const auto* Icon = Icons.Find(Name.ToLower()))
        return *Icon;
    // Every miss shares the one placeholder object. Without the placeholder the result is empty,
    // and the caller has to check for that.
    return PlaceholderIfMissing ? MissingIcon.Access() : nullptr;
}
