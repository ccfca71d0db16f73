#include "zuvo_editor/editor/icon_library.h"

#include "art_engine/document/art_file.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/text/art_text_object.h"
#include "zqp/zqp_file.h"
#include "zuvo_editor/editor/artwork.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/paths.h"

namespace {

ownership_pointer<art_object> MakePlaceholder() {
    auto Icon = MakeOwned<art_object>(point2df(), point2df(25, 25), MakeOwned<art_rectangle_shape>());
    Icon->AddColorFill({1, 1, 1, 1});
    Icon->AddOutline(1, {0, 0, 0, 1});
    Icon->GetOrCreateTextChild()->AppendText("?");
    return Icon;
}

} // namespace

icon_library::icon_library(const tqv_string& EngineFolder) : MissingIcon(MakePlaceholder()) {
    try {
        Load(ReadWholeFile(JoinPath(EngineFolder, "quorvel_icons.zuvo")));
    } catch (const tqv_error&) {
        Load(GetBuiltInIconsDocument());
    }
}

icon_library::~icon_library() = default;

void icon_library::Load(const tqv_string& Bytes) {
    Icons.Clear();
    const auto File = zqp_file::LoadZQPData(Bytes);
    IconsDocument = art_file::CreateFromTag(File->GetRootTag()->GetFirstTag());
    IconsDocument->UpdateLayout();
    RegisterIcons(*IconsDocument);
    TQV_CHECK(!Icons.IsEmpty());
}

void icon_library::RegisterIcons(art_object& Object) {
    if (!Object.GetName().IsEmpty())
        Icons[Object.GetName().ToLower()] = &Object;
    for (art_object& Child : Object.GetChildrenIterator())
        RegisterIcons(Child);
}

reference_pointer<art_object> icon_library::Find(const tqv_string& Name, bool PlaceholderIfMissing) const {
    if (const auto* Icon = Icons.Find(Name.ToLower()))
        return *Icon;
    return PlaceholderIfMissing ? MissingIcon.Access() : nullptr;
}
