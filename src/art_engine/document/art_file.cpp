#include "art_engine/document/art_file.h"

#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/fonts/used_font_glyphs.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/text/art_text_object.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_file.h"

namespace {

constexpr const char* VersionKey = "art_engine_version";

bool HasNearPin(const art_relativizer& Axis) {
    return Axis.PinLeft == pin_mode::Add || Axis.PinLeft == pin_mode::Mul;
}

/// Whether a tag of the document has a name that the factory reads as an image object's, whatever its case.
bool NamesImageObjects(const zqp_dictionary& TagNames) {
    const std::string_view TypeName = art_bitmap_object::TypeName;
    for (int Number = 0; Number < TagNames.GetNumberOfNames(); ++Number) {
        const tqv_string& Name = TagNames.GetName(Number);
        if (Name.View().size() == TypeName.size() && Name.ToLower() == art_bitmap_object::TypeName)
            return true;
    }
    return false;
}

void CollectUsedGlyphs(const art_object& Object, used_font_glyphs& Glyphs) {
    // Asked of every object of the document: a virtual call costs far less than a cast that searches.
    if (Object.IsTextObject())
        static_cast<const art_text_object&>(Object).CollectUsedGlyphs(Glyphs);
    for (const art_object& Child : Object.GetChildrenIterator())
        CollectUsedGlyphs(Child, Glyphs);
}

} // namespace

art_file::art_file(point2df Size)
    : BitmapManagerO(MakeOwned<art_bitmap_manager>()), BitmapManager(BitmapManagerO) {
    Init();
    AddColorFill({1, 1, 1, 1});
    art_file::SetSizeSimple(Size);
}

// Objects at the top of a large document would otherwise be laid out long after they were built, when they
// have left the cache.
art_file::art_file(const reference_pointer<zqp_tag>& Tag, child_layout ChildLayout)
    : art_object(Tag, ChildLayout), ArtEngineVersion(Tag->GetAttribute(VersionKey, "0.0.0")) {
    if (!IsCompatibleVersion(false))
        throw tqv_error(tqv_string("Incompatible file version (") + ArtEngineVersion + ")");
    // A canvas is never turned, stacked or locked, and saves none of these keys: whatever a document holds of
    // them would make it look otherwise until it was saved and opened again.
    ResetAngleStackAndLocks();
    Init();
    const reference_pointer<zqp_tag> Bitmaps = Tag->GetTag("bitmaps");
    BitmapManagerO =
        Bitmaps.IsSet() ? MakeOwned<art_bitmap_manager>(Bitmaps) : MakeOwned<art_bitmap_manager>();
    BitmapManager = BitmapManagerO;
    // Only image objects take the store, and only a tag named for them makes one: a document whose names
    // hold none is not walked again, object by object, long after its objects have left the cache.
    if (NamesImageObjects(*Tag->GetZQPFile()->TagNames))
        AttachBitmapManager(BitmapManager);
    // Init has moved the handle, on which the meaning of the layout's attributes depends.
    GetAutoLayout()->LoadFromTag(Tag);
}

art_file::art_file(const art_file& Other) : art_object(Other), BitmapManager(Other.BitmapManager) {
    Init();
}

art_file::~art_file() = default;

ownership_pointer<art_bitmap_manager> art_file::ReleaseBitmapManager() {
    TQV_CHECK_AS(BitmapManagerO.IsSet(), "PegBitmapManagerO.IsSet()");
    return std::move(BitmapManagerO);
}

void art_file::Init() {
    if (!HasAdditiveStencil())
        SetShape(MakeOwned<art_rectangle_shape>());
    SetHandle({});
    art_file::SetLocationSimple({});
}

ownership_pointer<art_file> art_file::CreateFromTag(const reference_pointer<zqp_tag>& Tag) {
    GetFontManager()->LoadEmbeddedFonts(Tag);
    auto Document = MakeOwned<art_file>(Tag);
    Document->UpdateLayout();
    return Document;
}

ownership_pointer<zqp_file> art_file::MakeZQPFile() {
    auto File = MakeOwned<zqp_file>(zqp_tag_memory::Document);
    File->GetRootTag()->AddTag(MakeTag(File));
    return File;
}

void art_file::SaveToTag(const reference_pointer<zqp_tag>& Tag) {
    Tag->SetAttribute(VersionKey, SavedVersion);
    // Of the keys that every object has, only the opacity changes how a document looks: the canvas is
    // never turned and its handle is always at its corner.
    if (GetOpacity() != 1)
        Tag->SetAttribute("opacity", DocumentNumberToString(GetOpacity()));
    BitmapManager->ResetUsage();
    // The objects prepare by recording which part of their image they show; without images in the store
    // there is nothing to record, and a walk over a large document for nothing.
    if (!BitmapManager->IsEmpty())
        PrepareForSave();
    // The images go first: their objects write where they lie within the part that was stored.
    ownership_pointer<zqp_tag> Bitmaps = BitmapManager->SaveToTag(Tag->GetZQPFile());
    SaveChildrenAndLayout(Tag);
    if (Bitmaps.IsSet())
        Tag->AddTag(std::move(Bitmaps));
    SaveFonts(Tag);
}

void art_file::SaveFonts(const reference_pointer<zqp_tag>& Tag) const {
    used_font_glyphs Glyphs;
    CollectUsedGlyphs(*this, Glyphs);
    if (auto Fonts = Glyphs.SaveEmbeddedFonts(Tag->GetZQPFile()); Fonts.IsSet())
        Tag->AddTag(std::move(Fonts));
}

bool art_file::IsCompatibleVersion(bool CheckMinor) const {
    const int Major = ArtEngineVersion.GetBefore('.').ToInt();
    const int Minor = ArtEngineVersion.GetAfter('.').GetBefore('.').ToInt();
    return Major <= 0 && (!CheckMinor || Minor <= 0);
}

reference_pointer<art_file> art_file::FindArtFile(const reference_pointer<art_object>& Object) {
    for (auto Ancestor = Object; Ancestor.IsSet(); Ancestor = Ancestor->GetParent())
        if (const auto Document = DynamicCast<art_file>(Ancestor); Document.IsSet())
            return Document;
    return {};
}

double art_file::GetCurrentTime() const {
    return CurrentTime >= 0 ? CurrentTime : art_object::GetCurrentTime();
}

void art_file::ParentChanged() {
    UpdateLayout();
    const auto Layout = GetFloatingAutoLayout();
    // An axis that hangs from its far side would be left with no pin at all.
    for (art_relativizer* Axis : {&Layout->H, &Layout->V})
        if (!HasNearPin(*Axis))
            Axis->SetMode(layout_mode::Fixed);
    Layout->SetPinRightMode(pin_mode::Implied);
}

void art_file::SetLocationSimple(point2df NewLocation) {
    SetLocation(NewLocation.Round(), geometry_source::Direct);
}

void art_file::SetSizeSimple(point2df NewSize) {
    SetSize(NewSize.Round(), geometry_source::Direct);
}

void art_file::SetFrameKeepingContent(const rectanglef& Frame) {
    const point2df Start = Frame.Location.Round();
    art_object::SetFrameKeepingContent({Start, Frame.GetEnd().Round() - Start});
}
