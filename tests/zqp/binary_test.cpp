/*
 * Checks the binary form of documents from the bottom up: the variable-length numbers called ASIs,
 * then a dictionary of names, then whole files. Byte strings for header, dictionaries and tree are
 * joined into small documents, and the damage cases splice wrong sizes and counts between the same
 * pieces. Load reads such bytes and describes the resulting tree as text, so that different forms
 * can be compared by what they mean. Other tests write a document and read it back, or go up to
 * the limits of size and depth.
 */
#include "support/base/errors.h"
#include "support/base/temporary_folder.h"
#include "support/zqp/largest_document.h"
#include "support/zqp/tag_text.h"
#include "zqp/zqp_asi.h"
#include "zuvo_lib/document_limits.h"
#include "zuvo_lib/files.h"

using namespace std::string_literals;

namespace {

// The s suffix keeps the zero byte, at which a plain literal would end when made into a string.
const std::string Version1Header = "TQVXML\1\0"s;
// Three dictionaries: tag names, attribute names and values. Each is its size in bytes, the number
// of names, their lengths and then their characters run together. The first has size 0x12 = 18:
// one byte for the count 2, two for the lengths 7 and 8 (octal 10), and 15 characters.
const std::string Dictionaries = "\x12\2\7\10RootTagart_file"
                                 "\x14\1\x12"
                                 "art_engine_version"
                                 "\7\1\5"
                                 "0.0.2";
// A tag is its size, the number of its name, the length of its attributes, the attributes as pairs
// of name and value numbers, and then its children. Here the root takes 7 bytes, has name 0 and no
// attributes. Its child takes 4 bytes, has name 1 and two bytes of attributes: name 0 with value
// 0.
const std::string Tree = "\7\0\0\4\1\2\0\0"s;
const std::string SmallDocument = Version1Header + Dictionaries + Tree;
const std::string SmallVersion2Document = "ZQP\x1F\2\0\x80\1\5\6"s + Dictionaries + Tree;
const std::string SmallDocumentDescription = "RootTag{art_file(art_engine_version=0.0.2)}";
// The ASI of 0xFFFFFFFF: four bytes carry seven bits each, and the fifth carries the last four.
const std::string MinusOne = "\xFF\xFF\xFF\xFF\x0F";

std::string Load(const std::string& Bytes) {
    return DescribeTag(zqp_file::LoadZQPData(tqv_string(Bytes))->GetRootTag());
}

/// A tree of Depth tags, each inside the one before.
std::string NestedTags(int Depth) {
    // Built back to front, because each size stands before its contents and is known only after
    // them. Appending also avoids moving the whole string at every level. A depth of 2 gives the
    // bytes 5 0 0 2 0 0.
    std::string Reversed;
    for (int Level = 0; Level < Depth; ++Level) {
        Reversed += "\0\0"s;
        const tqv_string Size = ASIToString(Reversed.size());
        Reversed.append(Size.View().rbegin(), Size.View().rend());
    }
    return {Reversed.rbegin(), Reversed.rend()};
}

} // namespace

TEST(asi, ValuesTakeSevenBitsAByte) {
    // The low seven bits come first, and the top bit says that more follow: 300 = 2 * 128 + 44
    // becomes 0xAC, which is 44 + 128, and then 2.
    const std::pair<std::uint32_t, std::string> Cases[] = {
        {0, "\0"s},      {127, "\x7F"},         {128, "\x80\1"},
        {300, "\xAC\2"}, {16384, "\x80\x80\1"}, {0xFFFFFFFF, MinusOne}};
    for (const auto& [Value, Bytes] : Cases) {
        EXPECT_EQ(ASIToString(Value).View(), Bytes);
        EXPECT_EQ(GetASILength(Value), std::ssize(Bytes));
        // Rest only points into this string, so the string needs a name and must outlive the view.
        const std::string Followed = Bytes + "rest";
        std::string_view Rest = Followed;
        EXPECT_EQ(ReadASI(Rest), Value);
        EXPECT_EQ(Rest, "rest");
    }

    std::string_view TooLong = "\x80\x80\x80\x80\x80\1";
    EXPECT_ERROR(ReadASI(TooLong), "Invalid ASI - exceeded MaxLength=5 Value at Error=-128");
    // A larger limit does not help: the sixth byte would be shifted by 5 * 7 = 35 bits, beyond a
    // 32-bit value.
    EXPECT_ERROR(ReadASI(TooLong, 6), "Shift<32");
}

TEST(dictionary, ANameStoredTwiceAnswersItsLaterNumber) {
    // Three names with the lengths 1, 0 and 1, which are "a", "" and "a". Number 0 can still be
    // read although a search for "a" answers 2.
    const zqp_dictionary Dictionary("\3\1\0\1aa"s);
    EXPECT_EQ(Dictionary.FindNameNumber("a"), 2);
    EXPECT_EQ(Dictionary.FindNameNumber(""), 1);
    EXPECT_EQ(Dictionary.GetName(0), "a");
    EXPECT_ERROR(Dictionary.GetName(3), "NameNum<Names.GetNumberOfElements()");
}

TEST(binary_form, SmallDocumentsAreWrittenByteForByte) {
    zqp_file File;
    // A new document already holds its root tag: one name, two dictionaries of size 1 that count
    // no names, and a tag of two bytes.
    EXPECT_EQ(File.GetTQVXMLv1String().View(), Version1Header + "\x09\1\7RootTag\1\0\1\0\2\0\0"s);

    auto Tag = File.NewTag("art_file");
    Tag->SetAttribute("art_engine_version", "0.0.2");
    File.GetRootTag()->AddTag(std::move(Tag));
    EXPECT_EQ(File.GetTQVXMLv1String().View(), SmallDocument);
    // 8 bytes of header, 19 + 21 + 8 of dictionaries and 8 of tree.
    EXPECT_EQ(SmallDocument.size(), 64u);
}

TEST(binary_form, AllFormsGiveTheSameTree) {
    const std::string Forms[] = {
        SmallDocument,         SmallDocument + "trailing bytes",         "TQVXML\x90\7" + Dictionaries + Tree,
        SmallVersion2Document, "<art_file art_engine_version='0.0.2'/>",
    };
    for (const std::string& Form : Forms)
        EXPECT_EQ(Load(Form), SmallDocumentDescription);
}

TEST(binary_form, LoadsFromAFile) {
    const temporary_folder Folder;
    const tqv_string Path = Folder / "small.zuvo";
    EXPECT_EQ(ErrorOf([&] { zqp_file::LoadZQPFile(Path); }),
              "The file '" + std::string(Path.View()) + "' cannot be opened: there is no such file.");
    WriteWholeFile(Path, tqv_string(SmallDocument));
    EXPECT_EQ(DescribeTag(zqp_file::LoadZQPFile(Path)->GetRootTag()), SmallDocumentDescription);
}

TEST(binary_form, ALargeTreeWithAnyBytesRoundTrips) {
    zqp_file File;
    auto Parent = File.GetRootTag();
    for (int Number = 0; Number < 300; ++Number) {
        auto Tag = File.NewTag("tag" + tqv_string(Number));
        // The values grow from 1 to 300 bytes and end in a zero byte. Lengths and name numbers
        // thus pass 127, where an ASI needs a second byte.
        Tag->SetAttribute("bytes", tqv_string(static_cast<char>(Number), Number) + '\0');
        Parent->AddAttribute("child", Tag->GetName());
        // Taken before the move, which hands the tag over to its parent.
        const reference_pointer<zqp_tag> Added = Tag;
        Parent->AddTag(std::move(Tag));
        // Numbers 0, 100 and 200 each become the parent of the tags after them, so the tree is
        // deep as well as wide.
        if (Number % 100 == 0)
            Parent = Added;
    }
    const tqv_string Bytes = File.GetTQVXMLv1String();
    const auto Loaded = zqp_file::LoadZQPData(Bytes);
    EXPECT_EQ(DescribeTag(Loaded->GetRootTag()), DescribeTag(File.GetRootTag()));
    EXPECT_EQ(Loaded->GetTQVXMLv1String(), Bytes);
}

TEST(binary_form, TenMebibytesOfValuesAreRefused) {
    zqp_file File;
    File.GetRootTag()->SetAttribute("big", tqv_string('x', 10 * 1024 * 1024));
    EXPECT_ERROR(File.GetTQVXMLv1String(), "TotalSize<10*1024*1024");
}

TEST(binary_form, ATreeOfTenMebibytesIsRefusedAsADictionaryIs) {
    // A download takes the largest document that a save writes, so a save must stop short of it.
    const auto File = MakeLargestDocument();
    // The largest document must still be written and read back. One attribute more, below, is
    // refused by the writer.
    const tqv_string Bytes = File->GetTQVXMLv1String();
    EXPECT_EQ(Bytes.GetLength(), LargestDocumentFile);
    EXPECT_EQ(zqp_file::LoadZQPData(Bytes)->GetRootTag()->GetAttributes().GetNumberOfElements(),
              File->GetRootTag()->GetAttributes().GetNumberOfElements());

    File->GetRootTag()->AddAttribute("a", "v");
    EXPECT_ERROR(File->GetTQVXMLv1String(), "TagSize<10*1024*1024");
}

TEST(binary_form, DamageIsReported) {
    const std::string Start = Version1Header + Dictionaries;
    // Most cases put a huge number where a size, count or length belongs, which must be refused
    // before it is used. Others are small mismatches: "\4\1\1xy" has a character left over after
    // its only name, "\3\0\1\0" has an attribute without a value number, and "\2\5\0" uses name 5
    // of a dictionary that has two.
    const std::pair<std::string, const char*> Cases[] = {
        {"TQVXML\2\0"s + Dictionaries + Tree, "TQVXML file MajorVersion=2 is not supported."},
        {"ZQP\x28\3\0\0\0\0"s + Dictionaries + Tree, "ZQP ASIs > 31bits (MaxASISize=40)"},
        {"ZQP\x1F\3\0\0\0\0"s + Dictionaries + Tree, "ZQP file MajorVersion=3 is not supported."},
        {Version1Header + MinusOne + Dictionaries, "DictionarySize<"},
        {Version1Header + "\5" + MinusOne + Dictionaries, "NumNames<="},
        {Version1Header + "\6\1" + MinusOne + Dictionaries, "Lengths[I]<="},
        {Version1Header + "\4\1\1xy" + Dictionaries, "(D-Data)==BinaryDictionary.GetLength()"},
        {Start, "DictionarySize<"},
        {Start + MinusOne + Tree, "RootTagSize<="},
        {Start + "\7\0\0"s + MinusOne, "Count<=Bytes.size()"},
        {Start + "\6\0"s + MinusOne, "Count<=Bytes.size()"},
        {Start + "\3\0\1\0"s, "Invalid ASI"},
        {Start + "\2\5\0"s, "NameNum<Names.GetNumberOfElements()"},
        {Start + NestedTags(100'000), "nested more than 1000 deep"},
    };
    for (const auto& Case : Cases)
        EXPECT_ERROR(Load(Case.first), Case.second);
    // The limit itself is still allowed.
    EXPECT_NO_THROW(Load(Start + NestedTags(MaxTagDepth)));
}

// What the writer writes, the readers read back: a tree that they would refuse is not written.
TEST(binary_form, TheWriterKeepsToTheReadersDepth) {
    // The root counts as the first level, so the inner loop starts at 1 and adds Depth - 1 tags.
    for (const int Depth : {MaxTagDepth, MaxTagDepth + 1}) {
        zqp_file File;
        reference_pointer<zqp_tag> Innermost = File.GetRootTag();
        for (int Level = 1; Level < Depth; ++Level) {
            auto Tag = File.NewTag("t");
            const reference_pointer<zqp_tag> Added = Tag;
            Innermost->AddTag(std::move(Tag));
            Innermost = Added;
        }
        if (Depth <= MaxTagDepth)
            EXPECT_EQ(Load(std::string(File.GetTQVXMLv1String().View())), DescribeTag(File.GetRootTag()));
        else
            EXPECT_ERROR(File.GetTQVXMLv1String(), "more deeply than a Zuvo can be opened with");
    }
}

TEST(binary_form, EveryTruncationIsAnError) {
    // Takes every shorter beginning of both versions, down to a single byte. None may load as a
    // smaller tree.
    for (const std::string& Document : {SmallDocument, SmallVersion2Document})
        for (std::size_t Length = 1; Length < Document.size(); ++Length)
            EXPECT_THROW(Load(Document.substr(0, Length)), tqv_error) << Document.substr(0, 3) << Length;
}
