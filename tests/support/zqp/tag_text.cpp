/*
 * Renders a tag and, by calling itself on the child tags, the whole subtree below it as one
 * string.
 */
#include "support/zqp/tag_text.h"

std::string DescribeTag(const reference_pointer<zqp_tag>& Tag) {
    const auto File = Tag->GetZQPFile();
    std::string Text(Tag->GetName().View());
    const auto AddList = [&Text](const auto& Items, char Open, char Close, const auto& Describe) {
        for (const auto& Item : Items) {
            // The item's address tells whether it is the first, which brings the opening bracket;
            // an empty list therefore writes neither bracket.
            Text += &Item == Items.begin() ? Open : ' ';
            Text += Describe(Item);
        }
        if (!Items.IsEmpty())
            Text += Close;
    };
    AddList(Tag->GetAttributes(), '(', ')', [&](const zqp_attribute& Attribute) {
        return std::string((Attribute.GetName(File) + "=" + Attribute.GetValue(File)).View());
    });
    AddList(Tag->GetTags(), '{', '}', DescribeTag);
    return Text;
}
