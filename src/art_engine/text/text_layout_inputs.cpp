/*
 * Records the state of a paragraph and its inline objects, in text order, so that a later snapshot
 * can be compared with it.
 */
#include "art_engine/text/text_layout_inputs.h"

#include "art_engine/object/art_object.h"

void text_layout_inputs::AddParagraph(const reference_pointer<art_paragraph>& Paragraph) {
    Paragraphs.Add({Paragraph, Paragraph->GetChangeCount(), Paragraph->Alignment, Paragraph->LineSpacing});
    for (const auto& Run : Paragraph->GetFormattedTexts())
        for (const dht_characters& Element : Run->GetCharacters())
            if (const art_object* Object = Element.GetInlineObject().Access())
                InlineObjects.Add({MeasureInlineObject(*Object), Object->GetLocation()});
}
