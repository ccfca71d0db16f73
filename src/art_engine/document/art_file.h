#pragma once

#include "art_engine/object/art_object.h"

#include <typeinfo>

/// The root of a composition: a canvas of whole pixels that is never rotated, and the rules that turn it into
/// a document and back.
class art_file : public art_object {
public:
    /// The version of the format that is written.
    static constexpr const char* SavedVersion = "0.0.2";

    /// A white canvas.
    explicit art_file(point2df Size);
    /// Documents are opened with CreateFromTag, which also lays them out.
    explicit art_file(const reference_pointer<zqp_tag>& Tag,
                      child_layout ChildLayout = child_layout::AsBuilt);
    /// A copy of the whole composition that shares Other's image store without owning it.
    art_file(const art_file& Other);
    ~art_file() override;

    /// Opens the "art_file" tag of a document. Throws when its version is incompatible or its content
    /// damaged.
    static ownership_pointer<art_file> CreateFromTag(const reference_pointer<zqp_tag>& Tag);
    /// A new document whose root holds this composition's tag, to be written and dropped: its tags live in
    /// its own memory, freed all at once with it, and must not outlive it.
    ownership_pointer<zqp_file> MakeZQPFile();
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) override;
    /// Whether the document that was read is of this version's major, or even minor, format.
    bool IsCompatibleVersion(bool CheckMinor) const;

    reference_pointer<art_bitmap_manager> GetBitmapManager() const { return BitmapManager; }
    /// Hands over the image store, which the document must own and goes on using.
    ownership_pointer<art_bitmap_manager> ReleaseBitmapManager();

    /// The nearest document root among the object and its ancestors, or empty.
    static reference_pointer<art_file> FindArtFile(const reference_pointer<art_object>& Object);
    /// What an exported picture shows where the composition is transparent.
    static agg::rgba GetDefaultColor() { return {0.75, 0.75, 0.75, 1.0}; }

    tqv_string GetTypeName() const override { return "art_file"; }
    bool HasTickWork() const override { return HasTickWorkBeyond<art_file>(); }
    bool ShapeIsSelectable() const override { return false; }
    double GetCurrentTime() const override;

    /// Fixes the canvas at the size that it has in its new parent.
    void ParentChanged() override;
    void SetLocationSimple(point2df NewLocation) override;
    void SetSizeSimple(point2df NewSize) override;
    /// A canvas cropped to its outlines keeps whole pixels.
    void SetFrameKeepingContent(const rectanglef& Frame) override;
    void SetAngle(double) override {}
    point2df GetMinimumSize() const override { return {16, 16}; }

    /// The composition's own clock, in seconds. While it is negative the parent's clock counts.
    double CurrentTime = -1;
    /// The version of the format that the document was read in; empty for a new or copied one.
    tqv_string GetFormatVersion() const { return ArtEngineVersion; }

private:
    void Init();

    tqv_string ArtEngineVersion;

    /// Empty when the store belongs to someone else.
    ownership_pointer<art_bitmap_manager> BitmapManagerO;
    reference_pointer<art_bitmap_manager> BitmapManager;
    /// Adds the glyphs that the texts use, so that they look the same where their fonts are missing.
    void SaveFonts(const reference_pointer<zqp_tag>& Tag) const;
};
