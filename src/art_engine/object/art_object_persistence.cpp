/*
 * Reads an object's properties, layout and children from a document tag and writes them back.
 * SaveToTag leaves out values that equal the defaults, and LoadProperties supplies those defaults
 * for missing attributes, so the two must change together. Preparing for a save and attaching or
 * detaching a bitmap manager just pass the call down the tree.
 */
#include "art_engine/object/art_object.h"

#include "art_engine/object/object_loading.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_file.h"

#include <algorithm>

namespace {

// Serves reading and writing alike. Normal has no row, so nothing is written for it, and the
// keywords must stay in lower case because ReadStackMode lowers the text before it compares.
constexpr std::pair<stack_mode, const char*> StackModeKeywords[] = {
    {stack_mode::Stencil, "stencil"},
    {stack_mode::Post, "post"},
    {stack_mode::PlusStencil, "+stencil"},
    {stack_mode::MinusStencil, "-stencil"},
};

stack_mode ReadStackMode(const zqp_tag& Tag) {
    // Older documents knew only this one kind of stencil.
    if (Tag.HasAttribute("alpha_object"))
        return stack_mode::Stencil;
    const tqv_string& Text = Tag.GetAttributeText("stack_mode");
    if (Text.IsEmpty())
        return stack_mode::Normal;
    const tqv_string LowerText = Text.ToLower();
    for (const auto& [Mode, Keyword] : StackModeKeywords)
        if (LowerText == Keyword)
            return Mode;
    // An unknown keyword is read as Normal and does not fail the load.
    return stack_mode::Normal;
}

} // namespace

// Delegating to the default constructor comes first, as AutoLayout is used here without being
// created. LoadProperties then has Handle in place before the layout and the children are read.
art_object::art_object(const reference_pointer<zqp_tag>& Tag, child_layout ChildLayout) : art_object() {
    LoadProperties(Tag);
    AutoLayout->LoadFromTag(Tag);
    if (const auto ChildrenTag = Tag->GetTag(art_object_children::GetTagName()); ChildrenTag.IsSet())
        GetOrCreateChildren().LoadFromTag(ChildrenTag, ChildLayout);
    // Older documents keep the shape apart. It comes last because texts know their children by position.
    if (const auto ShapeTag = Tag->GetTag("shape"); ShapeTag.IsSet())
        AddStencilShape(ShapeTag->GetTags()[0]);
}

// The values are read where the document holds them; a missing one reads as the empty text, which is 0.
void art_object::LoadProperties(const reference_pointer<zqp_tag>& Tag) {
    Angle = StringToDocumentNumber(Tag->GetAttributeText("angle"));
    Name = Tag->GetAttribute("name");
    if (const tqv_string& Text = Tag->GetAttributeText("handle"); !Text.IsEmpty())
        Handle = StringToDocumentPoint(Text);
    // The presence of the attribute is remembered as well as its value, because SaveToTag writes
    // the ratio only if it was set.
    if (const tqv_string& Text = Tag->GetAttributeText("aspect_ratio"); !Text.IsEmpty()) {
        AspectRatioSet = true;
        AspectRatio = StringToDocumentNumber(Text);
    }
    // A missing opacity means 1, whereas the empty text would read as 0 and make the object fully
    // transparent.
    Opacity = Tag->HasAttribute("opacity") ? StringToDocumentNumber(Tag->GetAttributeText("opacity")) : 1;
    LoadStackMode(Tag);
    // Numbers outside the known modes are pulled to the nearest end, so a value above Reserved
    // becomes Reserved.
    LockMode =
        std::clamp(lock_mode(Tag->GetAttributeText("lock_mode").ToInt()), lock_mode::No, lock_mode::Reserved);
    // The attribute counts by its presence, whatever its text. The DropIn lock mode switches the
    // property on too, so such an object is saved with both attributes.
    DropInEnabled = Tag->HasAttribute("drop_in_enabled") || LockMode == lock_mode::DropIn;
}

void art_object::LoadStackMode(const reference_pointer<zqp_tag>& Tag) {
    StackMode = ReadStackMode(*Tag);
}

ownership_pointer<zqp_tag> art_object::MakeTag(const reference_pointer<zqp_file>& File) {
    auto Tag = File->NewTag(GetTypeName());
    SaveToTag(Tag);
    return Tag;
}

void art_object::SaveToTag(const reference_pointer<zqp_tag>& Tag) {
    if (DropInEnabled)
        Tag->SetAttribute("drop_in_enabled", "");
    if (!Name.IsEmpty())
        Tag->SetAttribute("name", Name);
    if (Angle != 0)
        Tag->SetAttribute("angle", DocumentNumberToString(Angle));
    if (Handle != DefaultHandle)
        Tag->SetAttribute("handle", DocumentPointToString(Handle));
    if (AspectRatioSet)
        Tag->SetAttribute("aspect_ratio", DocumentNumberToString(AspectRatio));
    if (Opacity != 1)
        Tag->SetAttribute("opacity", DocumentNumberToString(Opacity));
    if (LockMode != lock_mode::No)
        Tag->SetAttribute("lock_mode", IntToString(int(LockMode)));
    SaveStackMode(Tag);
    SaveChildrenAndLayout(Tag);
}

// Sets the fields and nothing more: no redraw or layout is requested from here.
void art_object::ResetAngleStackAndLocks() {
    Angle = 0;
    StackMode = stack_mode::Normal;
    LockMode = lock_mode::No;
    DropInEnabled = false;
}

void art_object::SaveStackMode(const reference_pointer<zqp_tag>& Tag) const {
    for (const auto& [Mode, Keyword] : StackModeKeywords)
        if (Mode == StackMode)
            Tag->SetAttribute("stack_mode", Keyword);
}

void art_object::SaveChildrenAndLayout(const reference_pointer<zqp_tag>& Tag) {
    // An empty child list leaves no tag behind. A count above zero also means that Children is
    // set.
    if (CanHaveChildren() && GetNumberOfChildren() > 0)
        Tag->AddTag(Children->MakeTag(Tag->GetZQPFile()));
    AutoLayout->SaveToTag(Tag);
}

void art_object::PrepareForSave() {
    for (art_object& Child : GetChildrenIterator())
        Child.PrepareForSave();
}

void art_object::AttachBitmapManager(const reference_pointer<art_bitmap_manager>& Manager) {
    for (art_object& Child : GetChildrenIterator())
        Child.AttachBitmapManager(Manager);
}

void art_object::DetachBitmapManager() {
    for (art_object& Child : GetChildrenIterator())
        Child.DetachBitmapManager();
}
