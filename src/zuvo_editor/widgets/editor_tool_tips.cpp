/*
 * Builds the editor's three-part tip text and passes it with the chosen options to
 * art_tool_tip::ShowToolTip. The colours are set part by part, then size, font and bold for the
 * joined paragraph.
 */
#include "zuvo_editor/widgets/editor_tool_tips.h"

#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/text/labels.h"

namespace {

ownership_pointer<art_paragraph> MakeLabel(const tqv_string& FirstLine, const tqv_string& Title,
                                           const tqv_string& Body) {
    constexpr double FontSize = 12;
    const agg::rgba White(1, 1, 1, 1);
    const agg::rgba Yellow(1, 1, 0, 1);
    auto Label = MakeLabelParagraph(NewColoredParagraph(White, FirstLine), NewColoredParagraph(Yellow, Title),
                                    NewColoredParagraph(White, Body));
    Label = ApplyFontSizeToParagraph(FontSize, std::move(Label));
    return MakeParagraphBold(ApplyFontToParagraph(GetFontManager()->GetArial(), std::move(Label)));
}

} // namespace

void MakeEditorToolTip(const reference_pointer<art_object>& Object, const tqv_string& FirstLine,
                       const tqv_string& Title, const tqv_string& Body, const tool_tip_options& Options) {
    // UseParent changes just the area that is kept clear. The tip still belongs to Object: it is
    // placed by it and fades out when it is gone.
    const auto Target = Options.UseParent ? Object->GetParent() : Object;
    art_tool_tip::ShowToolTip(Object, GetToolTipArea(*Target), MakeLabel(FirstLine, Title, Body),
                              Options.Placement, Options.Delay, Options.Duration, Options.Group);
}
