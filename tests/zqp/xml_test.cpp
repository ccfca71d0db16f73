/*
 * Feeds short XML texts to the reader and compares either the described tree or the error message.
 * Each case is a row with its text, the expected result and whether the lenient reading is used,
 * and Parse takes it from there.
 */
#include "support/base/errors.h"
#include "support/zqp/tag_text.h"

using namespace std::string_literals;

namespace {

struct xml_case {
    std::string Text;
    std::string Expected;
    // Strict unless a row says otherwise.
    bool Lenient = false;
};

std::string Parse(const xml_case& Case) {
    return DescribeTag(zqp_file::LoadZQPData(tqv_string(Case.Text), Case.Lenient)->GetRootTag());
}

} // namespace

TEST(xml_reader, BuildsTrees) {
    // Escapes are decoded in attribute values but stay as written in loose text, which becomes a
    // tag of its own. Text of blanks alone gives no tag. In the lenient row, the slash of z=/ is
    // read as the value, so c stays open, and </a> then closes b and c along with a.
    const xml_case Cases[] = {
        {"<a x='1'y=\"it's\" /><b></b >", "a(x=1 y=it's) b"},
        {"<?xml version='1.0'?><a/>", "?xml(version=1.0) a"},
        {"<!DOCTYPE x [<!A b>]><a><!-- <b> - --></a> dropped <c",
         "a *XMLMarkupDataTag(*XMLMarkedDataAttr=dropped)"},
        {"<a> one &lt; two <b/>\n</a>", "a{*XMLMarkupDataTag(*XMLMarkedDataAttr=one &lt; two) b}"},
        {"<a v='&#65;&LT;&gt;&amp;&apos;&quot;&#0;&#255;\\\\'/>", "a(v=A<>&'\"\0\xFF\\\\)"s},
        {"<a x=1 y=2><b><c z=/></a>", "a(x=1 y=2){b{c(z=/)}}", true},
    };
    for (const xml_case& Case : Cases)
        EXPECT_EQ(Parse(Case), "RootTag{" + Case.Expected + "}");
}

TEST(xml_reader, ReportsErrorsWithTheirPlace) {
    // Deep enough to exhaust the stack of a reader that went down one call per level without a
    // limit.
    std::string Deep;
    for (int Level = 0; Level < 100'000; ++Level)
        Deep += "<a>";

    // The expected texts are parts of the messages. In the first row "\r\n" counts as one line
    // break, and the tab moves the next character to column 5. The number 4294967361 is 2^32 + 65,
    // which would wrap round to 'A' in 32 bits and must be refused instead.
    const xml_case Cases[] = {
        {"<a\r\n\n\t$", "Invalid character inside tag: '$' (ASCII #36)\n(line 3, column 5)"},
        {"<\xE9", "ERROR - Invalid tag start-character: ASCII #233\n(line 1, column 2)"},
        {"<a\xD7", "Invalid character inside tag: ASCII #215\n(line 1, column 3)"},
        {"<!-- a ->", "Comment was never closed."},
        {"<![CDATA[ < ]]>", "<!Blah... was never closed."},
        {"<a/ >", "Invalid Character after / in open-close tag: ' ' (ASCII #32)"},
        {"<a?>", "'?' in non-'?' tag"},
        {"<a></a/>", "Invalid second / in close tag."},
        {"<a></a b='1'>", "Attributes not allowed in close tags."},
        {"<a></ a>", "TempStr.GetLength()>0"},
        {"<a b ='1'/>", "Attribute name not followed by '=' (followed by: ' ' (ASCII #32))", true},
        {"<a b=1/>", "ERROR - Attribute '=' not followed by \" or ' (followed by: '1' (ASCII #49))"},
        {"<a b='\\''/>", "ERROR - Quote found in XML string"},
        {"<a b='&lx; c'/>",
         "Invalid Escape Sequence (sequence starting with '&'): '&lx; c' lt doesn't compare"},
        {"<a b='&#256;'/>", "'&#256;' \n"},
        {"<a b='&#4294967361;'/>", "Invalid Escape Sequence"},
        {"<a><b></a>", "Close tag </a> does not match open tag <b>."},
        {"</a>", "Close tag </a> has no matching open tag.", true},
        {"<a><b c='\\", "End of file reached with unclosed tags: <a><b>\n(line 1, column 11)"},
        {"</RootTag>", "End of file reached with unclosed tags: \n"},
        {"</RootTag><a/>", "after the root tag was closed.\n(line 1"},
        {Deep, "nested more than 1000 deep.\n(line 1"},
    };
    for (const xml_case& Case : Cases)
        EXPECT_ERROR(Parse(Case), Case.Expected);
}
