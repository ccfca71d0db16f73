/*
 * Renders the document into bitmaps and writes them out as a still picture, an animated GIF or a
 * screenshot. Each public path hands its work to Export, which turns a failure into a message,
 * while RenderDocument supplies the pixels of the document. The animation moves the document's
 * clock from change to change and renders a frame at each.
 */
#include "art_engine/document/art_file.h"
#include "art_engine/images/art_color_palette.h"
#include "art_engine/images/gif_writer.h"
#include "art_engine/images/image_codecs.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/editor/document_files.h"
#include "zuvo_editor/editor/zuvo_editor.h"

namespace {

/// Gives the document a clock of its own, and then back to the editor's.
class own_clock {
public:
    explicit own_clock(art_file& Root) : Document(Root), EarlierTime(Root.CurrentTime) {}
    own_clock(const own_clock&) = delete;
    // Restores the time on every way out, exceptions included, so the editor does not stay at the
    // time of an exported frame. Copying is ruled out because each copy would restore it again.
    ~own_clock() { Document.CurrentTime = EarlierTime; }

    void Set(double Time) { Document.CurrentTime = Time; }

private:
    art_file& Document;
    double EarlierTime;
};

} // namespace

ownership_pointer<art_bitmap> zuvo_editor::RenderDocument(double RenderScale, double MaxSize) {
    const auto Root = GetArtFile();
    // Layouts must be current before the size is read, as the bitmap is sized from it.
    Root->UpdateLayouts();
    const double LongerSide = MaxVal(Root->GetSize().X, Root->GetSize().Y) * RenderScale;
    // MaxSize limits the longer side after scaling, and zero or less means no limit. A 4000 by
    // 2000 document at scale 1 with MaxSize 1000 gets scale 0.25 and comes out at 1000 by 500.
    if (MaxSize > 0 && MaxSize < LongerSide)
        RenderScale *= MaxSize / LongerSide;

    const point2d Pixels = (Root->GetSize() * RenderScale).ToInt();
    auto Bitmap = MakeOwned<art_bitmap>(Pixels.X, Pixels.Y, ColorToPixel(art_file::GetDefaultColor()));
    const point2df Shift = point2df(Pixels) * Root->GetHandle().ToInt() - Root->GetLocation().ToInt();
    Root->DrawInto(Bitmap,
                   agg::trans_affine_translation(Shift.X, Shift.Y) * agg::trans_affine_scaling(RenderScale));
    return Bitmap;
}

void zuvo_editor::SaveImage(const reference_pointer<art_bitmap>& Bitmap, const tqv_string& BaseName,
                            image_format Format) {
    tqv_string Bytes;
    // Encoded whole in memory first, so a failure here leaves no file behind.
    SaveImageToString(Bytes, Bitmap, Format);
    const tqv_string FileName = WriteUnderFreeName(BaseName, GetImageFormatExtension(Format), Bytes);
    ShowMessage("Image Saved", "You image was saved as: " + FileName);
}

void zuvo_editor::ExportImage(const tqv_string& BaseName, double RenderScale, double MaxSize) {
    Export([&] { SaveImage(RenderDocument(RenderScale, MaxSize), BaseName, image_format::GIF); });
}

void zuvo_editor::ExportAnimatedGif(const tqv_string& BaseName) {
    Export([&] {
        const double Length = Playback.AnimationLength = GetArtFile()->GetAnimationLength();
        ani_gif_writer Writer;
        own_clock Clock(*GetArtFile());
        ownership_pointer<art_color_palette> Palette;
        ownership_pointer<art_bitmap> PreviousFrame;

        double T = 0;
        while (T < Length) {
            const double Change = GetArtFile()->GetNextChangeTime(T);
            // A frame lasts until the next change, and a negative answer means there is none. With
            // a length of 5 and a single change at 2, the frames run from 0 to 2 and from 2 to 5;
            // a change at 7 would be cut to 5.
            const double NextT = Change < 0 ? Length : MinVal(Change, Length);
            // Time must advance on each pass, or the loop would not end.
            TQV_CHECK(NextT>T);

            // Set before rendering, because the frame shows the document at its current time.
            Clock.Set(T);
            auto Frame = RenderDocument();
            // Made from the first frame and then used for all of them.
            if (!Palette.IsSet())
                Palette = GenerateOptimalColorPalette(Frame);
            // NextT is the time at which this frame ends. PreviousFrame is unset for the first
            // frame and is replaced only after this call has used it.
            Writer.AddFrame(Frame, NextT, Palette, PreviousFrame);
            PreviousFrame = std::move(Frame);
            T = NextT;
        }
        const tqv_string Bytes = Writer.TakeFileBytes();
        WriteUnderFreeName(BaseName, "gif", Bytes);
        ShowInfoBox("AnimationDuration=" + DoubleToString(Length) + "\nDone T=" + DoubleToString(T) +
                    "\nFileSize: " + Bytes.GetLength());
    });
}

void zuvo_editor::SaveScreenShot() {
    // The bitmap is saved as it stands, so everything is marked for drawing and redrawn first.
    TopDHO->Invalidate();
    TopDHO->Redraw();
    Export([this] { SaveImage(TopDHO->GetBitmap(), "QuorvelScreenShot", image_format::PNG); });
}

/// Tells the user when the writing fails.
void zuvo_editor::Export(const std::function<void()>& Write) {
    // By the time a message is shown the stack has unwound, so own_clock has already put the
    // editor's time back. Exceptions of other types pass through to the caller.
    try {
        Write();
    } catch (const tqv_error& Error) {
        ShowMessage("Image Save Failure", "There was an error saving your image:\n\n" + Error.GetMessage());
    } catch (const std::bad_alloc&) {
        // The picture and its encoding are freed on the way here; the document was not touched.
        ShowMessage("Image Save Failure", "There is not enough memory to export this picture.");
    }
}
