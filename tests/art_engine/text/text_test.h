#pragma once

#include "art_engine/text/art_text_object.h"
#include "art_engine/text/labels.h"
#include "support/base/random_choices.h"
#include "support/fonts/box_font.h"
#include "support/zqp/tag_text.h"

/// Arial is a box font here. At size 20 a letter is 10 by 14 and steps 12, a blank steps 6, and a line
/// ascends 16, descends 4 and has 4 of leading.
class text_test : public font_test {
protected:
    text_test() { InstallBoxFont("Arial"); }

    /// Paragraph text of size 20 in a box of 100 by 100 with margins of 10, laid out.
    static ownership_pointer<art_text_object> MakeText(const tqv_string& Characters) {
        auto Text = MakeOwned<art_text_object>(false);
        Text->SetSizeSimple({100, 100});
        Text->SetFormattedText(MakeFontSizedParagraph(Characters, 20));
        Text->UpdateLayout();
        return Text;
    }

    /// Reads the XML of an "art_text" tag.
    static ownership_pointer<art_text_object> ReadText(const tqv_string& XML) {
        return MakeOwned<art_text_object>(zqp_file::LoadZQPData(XML)->GetRootTag()->GetFirstTag());
    }

    static ownership_pointer<dht_format> Bold() {
        return MakeOwned<dht_boolean_format>(dht_format_type::Bold);
    }

    static std::string Describe(const art_paragraph& Paragraph) {
        zqp_file File;
        return DescribeTag(Paragraph.MakeTag(&File));
    }

    static std::string DescribeParagraphs(const art_text_object& Text) {
        std::string Description;
        for (const auto& Paragraph : Text.GetParagraphs())
            Description += Describe(*Paragraph);
        return Description;
    }
};
