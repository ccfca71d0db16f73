/*
 * Turns XML text into a document in one pass over the bytes. ParseXMLText runs an xml_parser,
 * whose Parse alternates between the text before a '<' and the markup after it; both work on the
 * shared Position. OpenElements is the path from the document's root to the innermost open tag,
 * and new tags, texts and attributes go to its last entry. The steps throw messages without a
 * place, and ParseXMLText adds the line and column that Position had reached.
 */
#include "zqp/zqp_xml_parser.h"

#include "tqv_basics/ascii.h"
#include "tqv_basics/debug.h"
#include "zqp/zqp_file.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr std::string_view Whitespace = "\t\n\r ";

bool IsWhitespace(char C) {
    return Whitespace.find(C) != std::string_view::npos;
}

bool IsNameStart(char C) {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_' || C == ':';
}

bool IsNameCharacter(char C) {
    return IsNameStart(C) || IsAsciiDigit(C) || C == '.' || C == '-';
}

/// Takes the entity that Text starts with off its front and answers its character.
std::optional<char> TakeEntity(std::string_view& Text) {
    static constexpr std::pair<const char*, char> NamedEntities[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};

    // The first character is the '&' that the caller saw. For "&lt;x" the semicolon is at 3, so
    // the name is the 2 bytes "lt" and 4 bytes are taken off.
    const std::size_t End = Text.find(';');
    if (End == std::string_view::npos)
        return {};
    const std::string_view Name = Text.substr(1, End - 1);
    Text.remove_prefix(End + 1);

    if (Name.starts_with('#')) {
        unsigned char Code = 0;
        // The number must be decimal, fill the rest of the name and fit into one byte. "#65" gives
        // 'A'; "#256" overflows Code and "#x41" does not begin with a digit, so both are refused.
        const auto [Stop, Error] = std::from_chars(Name.begin() + 1, Name.end(), Code);
        if (Error != std::errc() || Stop != Name.end())
            return {};
        return static_cast<char>(Code);
    }
    // Lower case on both sides lets "&LT;" pass as "&lt;" does.
    const tqv_string LowerName = tqv_string(Name).ToLower();
    for (const auto& [EntityName, Character] : NamedEntities)
        if (LowerName == EntityName)
            return Character;
    return {};
}

tqv_error InvalidEntityError(std::string_view Rest) {
    const bool StartsLikeLt = Rest.starts_with("&l") || Rest.starts_with("&L");
    return tqv_error("Error Parsing XML file: Invalid Escape Sequence (sequence starting with '&'): '" +
                     tqv_string(Rest) + "' " + (StartsLikeLt ? "lt doesn't compare" : ""));
}

/// The place just after the text Before, for an error message.
tqv_string DescribeLocation(std::string_view Before) {
    constexpr int TabWidth = 4;
    int Line = 0;
    int Column = 0;
    for (std::size_t I = 0; I < Before.size(); ++I) {
        if (Before[I] == '\n' || Before[I] == '\r') {
            // Two different line-end bytes in a row count as one line end, while "\n\n" counts as
            // two.
            const std::string_view Pair = Before.substr(I, 2);
            if (Pair == "\r\n" || Pair == "\n\r")
                ++I;
            ++Line;
            Column = 0;
        } else {
            // A tab goes on to the next multiple of four: from column 2, counted from zero, it
            // adds 4 - 2 = 2.
            Column += Before[I] == '\t' ? TabWidth - Column % TabWidth : 1;
        }
    }
    return "(line " + tqv_string(Line + 1) + ", column " + tqv_string(Column + 1) + ")";
}

/// Every step stops quietly at the end of the text; what is left open then is reported once, by Parse.
class xml_parser {
public:
    xml_parser(std::string_view Text, bool Lenient) : Text(Text), Lenient(Lenient) {
        // The document's own root counts as open from the start, so the outermost elements of the
        // text become its children.
        OpenElements.Add(File->GetRootTag());
    }

    ownership_pointer<zqp_file> Parse() {
        // ReadCharacterData stops just past a '<', which is where ReadMarkup has to begin.
        while (ReadCharacterData())
            ReadMarkup();
        CheckAllClosed();
        // The parser gives its document away here, so Parse can be called just once.
        return std::move(File);
    }

    std::string_view GetTextRead() const { return Text.substr(0, Position); }

private:
    bool AtEnd() const { return Position >= Text.size(); }
    char Peek() const { return Text[Position]; }

    const reference_pointer<zqp_tag>& GetCurrentElement() const {
        if (OpenElements.IsEmpty())
            throw tqv_error("Content found after the root tag was closed.");
        return OpenElements.Peek();
    }

    reference_pointer<zqp_tag> PopElement() {
        const reference_pointer<zqp_tag> Element = GetCurrentElement();
        OpenElements.Pop();
        return Element;
    }

    reference_pointer<zqp_tag> AddChild(std::string_view Name) {
        // The open tags are the ancestors of the new one, so with nothing but the root open the
        // child has depth 2.
        CheckTagDepth(OpenElements.GetNumberOfElements() + 1);
        auto Child = File->NewReaderTag(Name);
        // Taken before the move below, after which Child no longer holds the tag.
        const reference_pointer<zqp_tag> Added = Child;
        GetCurrentElement()->AddTag(std::move(Child));
        return Added;
    }

    /// Reads up to and past the next '<'; false when there is none.
    bool ReadCharacterData() {
        const std::size_t Start = Text.find_first_not_of(Whitespace, Position);
        Position = std::min(Text.find('<', Position), Text.size());
        if (AtEnd())
            return false;
        // Start lies beyond Position when just whitespace stands before the '<', and then no text
        // tag is made. For " ab <" Start is 1 and Position 4; the last byte that is not whitespace
        // is at 2, so End is 3 and the text is "ab".
        if (Start < Position) {
            const std::size_t End = Text.find_last_not_of(Whitespace, Position - 1) + 1;
            AddChild(XMLTextTagName)->AddAttribute(XMLTextAttributeName, Text.substr(Start, End - Start));
        }
        ++Position;
        return true;
    }

    void ReadMarkup() {
        if (AtEnd())
            return;
        // Comments are told apart before other '!' markup, since a '<' or '>' inside one would
        // upset the count in SkipDeclaration.
        if (Peek() == '/')
            ReadEndTag();
        else if (Text.substr(Position).starts_with("!--"))
            SkipComment();
        else if (Peek() == '!')
            SkipDeclaration();
        else if (IsNameStart(Peek()) || Peek() == '?')
            ReadStartTag();
        else
            throw tqv_error("ERROR - Invalid tag start-character: " + DescribeXMLCharacter(Peek()));
    }

    void SkipComment() {
        constexpr std::string_view Closing = "-->";
        // The search begins behind the opening dashes, so that "<!-->" does not close itself.
        const std::size_t End = Text.find(Closing, Position + std::string_view("!--").size());
        if (End == std::string_view::npos)
            throw tqv_error("Comment was never closed.");
        Position = End + Closing.size();
    }

    void SkipDeclaration() {
        std::size_t End = Position;
        // Open starts at 1 for the '<' already read. In "<!DOCTYPE a [<!ELEMENT b>]>" it goes 1,
        // 2, 1, 0, so the inner '>' does not end the declaration. The last step leaves End just
        // past the outer one.
        for (int Open = 1; Open > 0; ++End) {
            End = Text.find_first_of("<>", End);
            if (End == std::string_view::npos)
                throw tqv_error("<!Blah... was never closed.");
            Open += Text[End] == '<' ? 1 : -1;
        }
        Position = End;
    }

    /// Reads the name that started at Start.
    std::string_view FinishName(std::size_t Start) {
        while (!AtEnd() && IsNameCharacter(Peek()))
            ++Position;
        return Text.substr(Start, Position - Start);
    }

    void ReadStartTag() {
        // ReadMarkup has checked the first character, which may be a '?' that FinishName would not
        // accept. It stays in the name, so "<?xml" opens a tag named "?xml".
        const std::string_view Name = FinishName(Position++);
        if (AtEnd())
            return;
        // Opened before the rest is read, because ReadAttribute and FinishEmptyElement work on the
        // current element.
        OpenElements.Add(AddChild(Name));
        ReadRestOfTag(false);
    }

    void ReadEndTag() {
        // Steps over the '/' first, so that the name starts behind it.
        const std::string_view Name = FinishName(++Position);
        if (AtEnd())
            return;
        TQV_CHECK_AS(!Name.empty(), "TempStr.GetLength()>0");
        CloseElement(Name);
        ReadRestOfTag(true);
    }

    // Names are compared by their numbers: a name that the document has never numbered matches no open tag.
    void CloseElement(std::string_view Name) {
        const int NameNumber = File->TagNames->FindNameNumber(Name);
        // In lenient mode a close tag also closes what is still open inside its element: for
        // "<a><b></a>" the loop pops b, finds another name, and pops a.
        for (reference_pointer<zqp_tag> Open = PopElement(); Open->GetNameNumber() != NameNumber;
             Open = PopElement()) {
            if (!Lenient)
                throw tqv_error("Close tag </" + tqv_string(Name) + "> does not match open tag <" +
                                Open->GetName() + ">.");
            // The document's root has been popped as well, so no open tag had the name.
            if (OpenElements.IsEmpty())
                throw tqv_error("Close tag </" + tqv_string(Name) + "> has no matching open tag.");
        }
    }

    // Shared by start and end tags. A start tag that ends in a plain '>' stays on the stack, to be
    // popped by its close tag.
    void ReadRestOfTag(bool IsEndTag) {
        while (!AtEnd()) {
            const char C = Peek();
            if (C == '>') {
                ++Position;
                return;
            }
            if (C == '/' || C == '?')
                return FinishEmptyElement(IsEndTag);
            if (IsWhitespace(C))
                ++Position;
            else if (!IsNameStart(C))
                throw tqv_error("Invalid character inside tag: " + DescribeXMLCharacter(C));
            else if (IsEndTag)
                throw tqv_error("Attributes not allowed in close tags.");
            else
                ReadAttribute();
        }
    }

    void FinishEmptyElement(bool IsEndTag) {
        // A '?' ends just those tags whose name begins with one, as in "<?xml ?>".
        if (Peek() == '?' && !GetCurrentElement()->GetName().StartsWith("?"))
            throw tqv_error("'?' in non-'?' tag");
        if (IsEndTag)
            throw tqv_error("Invalid second / in close tag.");
        ++Position;
        if (AtEnd())
            return;
        if (Peek() != '>')
            throw tqv_error("Invalid Character after / in open-close tag: " + DescribeXMLCharacter(Peek()));
        ++Position;
        // No close tag follows such an element, so it leaves the stack now.
        PopElement();
    }

    void ReadAttribute() {
        const std::string_view Name = FinishName(Position);
        if (AtEnd())
            return;
        if (Peek() != '=')
            throw tqv_error(
                "Attribute name not followed by '=' (followed by: " + DescribeXMLCharacter(Peek()) + ")");
        ++Position;
        if (AtEnd())
            return;

        const char Quote = ReadOpeningQuote();
        const std::string_view Value = ReadValue(Quote);
        // The value ran to the end of the text. It is dropped, and since its tag is still open,
        // CheckAllClosed reports it.
        if (AtEnd())
            return;
        // Most values hold no entity, and are taken as they stand.
        const char Special[] = {'&', Quote == NoXMLQuote ? '&' : Quote, '\0'};
        // Special ends in a zero because find_first_of takes it as a C string. For an unquoted
        // value the '&' stands in it twice, which changes nothing.
        if (Value.find_first_of(Special) == std::string_view::npos)
            GetCurrentElement()->AddAttribute(Name, Value);
        else
            GetCurrentElement()->AddAttribute(Name, DecodeXMLValue(Value, Quote));
        // A closing quote is stepped over, but the whitespace or '>' behind an unquoted value is
        // left for ReadRestOfTag.
        if (Quote != NoXMLQuote)
            ++Position;
    }

    char ReadOpeningQuote() {
        if (Peek() == '"' || Peek() == '\'')
            return Text[Position++];
        if (!Lenient)
            throw tqv_error("ERROR - Attribute '=' not followed by \" or ' (followed by: " +
                            DescribeXMLCharacter(Peek()) + ")");
        return NoXMLQuote;
    }

    /// Stops on the byte that ends the value. A backslash keeps the next byte from ending it.
    std::string_view ReadValue(char Quote) {
        const auto EndsValue = [Quote](char C) {
            return Quote == NoXMLQuote ? IsWhitespace(C) || C == '>' : C == Quote;
        };
        const std::size_t Start = Position;
        // A backslash as the last byte takes Position one past the end. AtEnd compares with >= and
        // substr cuts the length to what there is, so both can bear that.
        while (!AtEnd() && !EndsValue(Peek()))
            Position += Peek() == '\\' ? 2 : 1;
        return Text.substr(Start, Position - Start);
    }

    void CheckAllClosed() const {
        if (OpenElements.GetNumberOfElements() == 1)
            return;
        tqv_string Message = "End of file reached with unclosed tags: ";
        // Starts at 1 to leave out the document's root, which the text did not open.
        for (int Index = 1; Index < OpenElements.GetNumberOfElements(); ++Index)
            Message += "<" + OpenElements[Index]->GetName() + ">";
        throw tqv_error(Message);
    }

    // A view of the caller's bytes, which must stay in place while the parser runs.
    std::string_view Text;
    bool Lenient;
    std::size_t Position = 0;
    ownership_pointer<zqp_file> File = MakeOwned<zqp_file>();
    /// Outermost first, starting with the root.
    array<reference_pointer<zqp_tag>> OpenElements;
};

} // namespace

ownership_pointer<zqp_file> ParseXMLText(const tqv_string& Data, bool Lenient) {
    // Lives outside the try block, because the handler asks it how far it had read.
    xml_parser Parser(Data.View(), Lenient);
    try {
        return Parser.Parse();
    } catch (const tqv_error& Error) {
        throw tqv_error(Error.GetMessage() + "\n" + DescribeLocation(Parser.GetTextRead()));
    }
}

tqv_string DecodeXMLValue(std::string_view Value, char Quote) {
    tqv_string Decoded;
    while (!Value.empty()) {
        // Kept whole for the message, as TakeEntity may shorten Value before it finds the entity
        // invalid.
        const std::string_view Rest = Value;
        if (Rest.front() == '&') {
            const std::optional<char> Character = TakeEntity(Value);
            if (!Character)
                throw InvalidEntityError(Rest);
            // A decoded character is not looked at again, so "&amp;lt;" gives "&lt;", and "&quot;"
            // can put a quote into a quoted value.
            Decoded += *Character;
        } else if (Rest.front() == Quote && Quote != NoXMLQuote) {
            throw tqv_error("ERROR - Quote found in XML string");
        } else {
            Decoded += Rest.front();
            Value.remove_prefix(1);
        }
    }
    return Decoded;
}

tqv_string DescribeXMLCharacter(char Character) {
    // Goes through unsigned char because a plain char may be negative; the byte 0xE9 is told as
    // 233.
    const int Code = static_cast<unsigned char>(Character);
    tqv_string Number = "ASCII #" + tqv_string(Code);
    // A byte outside printable ASCII may be half a character, or none, and is told by its number alone.
    if (Code < ' ' || Code > '~')
        return Number;
    // For 'A' this gives "'A' (ASCII #65)".
    return "'" + tqv_string(Character, 1) + "' (" + Number + ")";
}
