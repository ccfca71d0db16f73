/*
 * Checks the tree of tags in memory: lookups and changes of attributes, copies between documents,
 * and how long tags live. Trees are built by hand or read from short texts, and most are compared
 * through DescribeTag. A tag's names and values are kept in its document, so several tests drop
 * the document and look at what is left of its tags.
 */
#include "support/base/errors.h"
#include "support/zqp/tag_text.h"

TEST(tag_tree, LookupsAnswerTheFirstMatchAndAddNoNames) {
    const auto File = zqp_file::LoadZQPData("<a k='1' k='2' empty=''><b n='1'/><b n='2'/></a>");
    // The bytes include the dictionaries, so a lookup that added an unknown name would show up in
    // the comparison at the end.
    const tqv_string Before = File->GetTQVXMLv1String();
    const auto Tag = File->GetRootTag()->GetFirstTag();

    EXPECT_EQ(Tag->GetAttribute("k", "default"), "1");
    // An attribute that is present but empty does not fall back to the default.
    EXPECT_EQ(Tag->GetAttribute("empty", "default"), "");
    // "n" is a name in this document, but only on the inner tags. "unheard of" is in no dictionary
    // at all, so the two calls miss for different reasons.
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
    // The replaced value keeps its number in the document's list of values, although no tag uses
    // it now.
    EXPECT_EQ(File.AttributeValues->FindNameNumber("1"), 0);
}

TEST(tag_tree, ACopyOutlivesItsSourceDocument) {
    auto Source = zqp_file::LoadZQPData("<a k='1' k='2'><b><c n='x'/></b><d/></a>");
    const auto Target = zqp_file::LoadZQPData("<other numbering='here'/>");
    const auto Copy = Source->GetRootTag()->GetFirstTag()->CopyTo(Target);
    const auto Orphan = Source->NewTag("orphan");
    // Drops the source document. The copy has its names in Target and stays readable, while Orphan
    // still exists but has lost its document, so asking for its name is an error.
    Source = {};

    EXPECT_EQ(DescribeTag(Copy), "a(k=1 k=2){b{c(n=x)} d}");
    EXPECT_ERROR(Orphan->GetName(), "IsSet()");
    EXPECT_ERROR(zqp_tag("t", Orphan->GetZQPFile()), "ZQPFile.IsSet()");
    EXPECT_ERROR(Copy->AddTag({}), "NewTag.IsSet()");
}

TEST(tag_tree, ReadTreesTakeNewTagsAndGoWithTheirDocument) {
    const tqv_string XML = "<a k='1'><b/></a>";
    // The same tree in binary form, so that tags from both readers are put through the same steps.
    const tqv_string Binary = zqp_file::LoadZQPData(XML)->GetTQVXMLv1String();
    for (const tqv_string& Data : {XML, Binary}) {
        auto File = zqp_file::LoadZQPData(Data);
        const reference_pointer<zqp_tag> Read = File->GetRootTag()->GetFirstTag();
        auto Made = File->NewTag("made");
        Made->AddTag(File->NewTag("inside"));
        Read->GetTag("b")->AddTag(std::move(Made));
        EXPECT_EQ(DescribeTag(File->GetRootTag()), "RootTag{a(k=1){b{made{inside}}}}");
        File = {};
        // Read does not own its tag, and becomes unset when the document takes the tag with it.
        EXPECT_FALSE(Read.IsSet());
    }
}

TEST(tag_tree, ADocumentForWritingKeepsItsTagsInItsOwnMemoryAndWritesTheSameBytes) {
    // Makes 40 outer tags, 10 * (0 + 1 + 2 + 3) = 60 inner ones and 40 that are dropped. With the
    // root that is 141 tags, the number that the last check multiplies.
    const auto Build = [](zqp_file& File) {
        for (int Number = 0; Number < 40; ++Number) {
            auto Tag = File.NewTag("t");
            for (int Attribute = 0; Attribute < Number % 7; ++Attribute)
                Tag->AddAttribute("a" + tqv_string(Attribute), tqv_string(Number));
            // Replaces the first "a0" where the loop made one, and adds it where Number is a
            // multiple of 7 and the loop made none.
            Tag->SetAttribute("a0", "set");
            for (int Child = 0; Child < Number % 4; ++Child)
                Tag->AddTag(File.NewTag("inner"));
            File.GetRootTag()->AddTag(std::move(Tag));
            // A tag that is made and dropped, as a saver may.
            File.NewTag("dropped")->AddAttribute("a", "b");
        }
    };
    zqp_file Lasting;
    zqp_file Written(zqp_tag_memory::Document);
    Build(Lasting);
    Build(Written);

    EXPECT_EQ(DescribeTag(Written.GetRootTag()), DescribeTag(Lasting.GetRootTag()));
    EXPECT_EQ(Written.GetTQVXMLv1String(), Lasting.GetTQVXMLv1String());
    // A document that lives on and changes gives back what it drops, so it keeps nothing in its arena.
    EXPECT_EQ(Lasting.GetTagArenaBytes(), 0u);
    // Every tag made, the root and the dropped ones among them.
    EXPECT_GE(Written.GetTagArenaBytes(), 141 * sizeof(zqp_tag));
}
