#include "support/base/errors.h"
#include "support/zqp/tag_text.h"

TEST(tag_tree, LookupsAnswerTheFirstMatchAndAddNoNames) {
    const auto File = zqp_file::LoadZQPData("<a k='1' k='2' empty=''><b n='1'/><b n='2'/></a>");
    const tqv_string Before = File->GetTQVXMLv1String();
    const auto Tag = File->GetRootTag()->GetFirstTag();

    EXPECT_EQ(Tag->GetAttribute("k", "default"), "1");
    EXPECT_EQ(Tag->GetAttribute("empty", "default"), "");
    EXPECT_EQ(Tag->GetAttribute("n", "default"), "default");
    EXPECT_EQ(Tag->GetAttribute("unheard of", "default"), "default");
    EXPECT_TRUE(Tag->HasAttribute("empty"));
    EXPECT_FALSE(Tag->HasAttribute("unheard of"));
    EXPECT_EQ(Tag->GetTag("b")->GetAttribute("n"), "1");
    EXPECT_FALSE(Tag->GetTag("unheard of").IsSet());
    EXPECT_EQ(File->GetTQVXMLv1String(), Before);
}

TEST(tag_tree, SetAttributeReplacesTheFirstAndAddAttributeAppends) {
    zqp_file File;
    const auto Tag = File.NewTag("t");
    Tag->SetAttribute("a", "1");
    Tag->AddAttribute("a", "2");
    Tag->SetAttribute("a", "3");
    EXPECT_EQ(DescribeTag(Tag), "t(a=3 a=2)");
    EXPECT_EQ(File.AttributeValues->FindNameNumber("1"), 0);
}

TEST(tag_tree, ACopyOutlivesItsSourceDocument) {
    auto Source = zqp_file::LoadZQPData("<a k='1' k='2'><b><c n='x'/></b><d/></a>");
    const auto Target = zqp_file::LoadZQPData("<other numbering='here'/>");
    const auto Copy = Source->GetRootTag()->GetFirstTag()->CopyTo(Target);
    const auto Orphan = Source->NewTag("orphan");
    Source = {};

    EXPECT_EQ(DescribeTag(Copy), "a(k=1 k=2){b{c(n=x)} d}");
    EXPECT_ERROR(Orphan->GetName(), "IsSet()");
    EXPECT_ERROR(zqp_tag("t", Orphan->GetZQPFile()), "ZQPFile.IsSet()");
    EXPECT_ERROR(Copy->AddTag({}), "NewTag.IsSet()");
}

TEST(tag_tree, ReadTreesTakeNewTagsAndGoWithTheirDocument) {
    const tqv_string XML = "<a k='1'><b/></a>";
    const tqv_string Binary = zqp_file::LoadZQPData(XML)->GetTQVXMLv1String();
    for (const tqv_string& Data : {XML, Binary}) {
        auto File = zqp_file::LoadZQPData(Data);
        const reference_pointer<zqp_tag> Read = File->GetRootTag()->GetFirstTag();
        auto Made = File->NewTag("made");
        Made->AddTag(File->NewTag("inside"));
        Read->GetTag("b")->AddTag(std::move(Made));
        EXPECT_EQ(DescribeTag(File->GetRootTag()), "RootTag{a(k=1){b{made{inside}}}}");
        File = {};
        EXPECT_FALSE(Read.IsSet());
    }
}
