/*
 * Cuts a command line into words and stores them as settings, and keeps objects by name in two
 * further tables. ParseCommandLine joins the new line to the stored one, has TokenizeCommandLine
 * split it, and writes the words in order through SetEnvironmentVar, so later ones overwrite
 * earlier ones. Setting an owner also sets the reference of that name, while a reference can be
 * set alone.
 */
#include "zuvo_lib/system_abstraction_layer.h"

#include "tqv_basics/array.h"
#include "tqv_basics/debug.h"

namespace {

constexpr const char* CommandLineName = "CommandLine";

/// Drops a double quote from the start and one from the end, wherever there is one.
tqv_string StripQuotes(const tqv_string& Text) {
    tqv_string Result = Text.StartsWith("\"") ? Text.GetAfterIndex(0) : Text;
    if (Result.EndsWith("\""))
        Result.RemoveLastCharacter();
    return Result;
}

int FindTokenEnd(const tqv_string& Line, int Start) {
    int End = Line.FindWhitespace(Start);
    // A quote inside the word pushes its end to the first white space after the closing quote: in
    // a="b c" d the end moves from 4 to 7.
    for (int Quote = Line.FindCharacter('"', Start); Quote < End;) {
        const int Closing = Line.FindClosingQuote(Quote);
        Quote = Line.FindCharacter('"', Closing + 1);
        End = Line.FindWhitespace(Closing);
    }
    return End;
}

} // namespace

void TokenizeCommandLine(const tqv_string& Line, array<tqv_string>& Tokens) {
    for (int Start = Line.FindNonWhitespace(); Start < Line.GetLength();) {
        int End = 0;
        try {
            End = FindTokenEnd(Line, Start);
        } catch (const tqv_error&) {
            // The words before the unclosed quote are already in Tokens and stay there.
            return;
        }
        const tqv_string Token = Line.Substring(Start, End - 1);
        // A quote further inside, as in name="a b", is left for ParseCommandLine to strip from the
        // value.
        Tokens.Add(Token.StartsWith("\"") ? StripQuotes(Token) : Token);
        Start = Line.FindNonWhitespace(End);
    }
}

tqv_string DropUnclosedQuote(const tqv_string& Line) {
    int End = 0;
    try {
        for (int Start = Line.FindNonWhitespace(); Start < Line.GetLength();
             Start = Line.FindNonWhitespace(End))
            End = FindTokenEnd(Line, Start);
    } catch (const tqv_error&) {
        // The exception comes before End is assigned, so End still marks the close of the last
        // whole word: for a "b it is 1, and a is returned.
        return Line.Left(End);
    }
    return Line;
}

void system_abstraction_layer::ParseCommandLine(const tqv_string& Line) {
    const tqv_string WholeLine = Line + " " + GetEnvironmentVar(CommandLineName);
    SetEnvironmentVar(CommandLineName, WholeLine);

    array<tqv_string> Tokens;
    TokenizeCommandLine(WholeLine, Tokens);
    for (const tqv_string& Token : Tokens) {
        SetEnvironmentVar(CommandLineName, WholeLine);
        const tqv_string Name = Token.GetBefore('=');
        const bool IsSwitch = Name[0] == '-' || Name[0] == '/';
        SetEnvironmentVar(IsSwitch ? Name.GetAfterIndex(0) : Name, StripQuotes(Token.GetAfter('=')));
    }
}

bool system_abstraction_layer::EnvironmentVarExists(const tqv_string& Name) const {
    return EnvironmentVars.KeyExists(Name.ToLower());
}

tqv_string system_abstraction_layer::GetEnvironmentVar(const tqv_string& Name) const {
    const tqv_string* Value = EnvironmentVars.Find(Name.ToLower());
    return Value ? *Value : tqv_string();
}

void system_abstraction_layer::SetEnvironmentVar(const tqv_string& Name, tqv_string Value) {
    // Lowering the name here and in the lookups is what makes Size and size one variable.
    EnvironmentVars[Name.ToLower()] = std::move(Value);
}

tqv_string system_abstraction_layer::GetExistingEnvironmentVar(const tqv_string& Name) {
    const tqv_string Key = Name.ToLower();
    TQV_CHECK(EnvironmentVars.KeyExists(Key));
    return EnvironmentVars.Remove(Key);
}

reference_pointer<base_object> system_abstraction_layer::GetGlobalReference(const tqv_string& Key) const {
    const auto* Reference = GlobalReferences.Find(Key);
    return Reference ? *Reference : nullptr;
}

void system_abstraction_layer::SetGlobalReference(const tqv_string& Key,
                                                  const reference_pointer<base_object>& Reference) {
    GlobalReferences[Key] = Reference;
}

void system_abstraction_layer::SetGlobalOwner(const tqv_string& Key, ownership_pointer<base_object> Owner) {
    TQV_CHECK(!GlobalOwners.KeyExists(Key));
    // Must come before the move, after which Owner no longer holds the object.
    SetGlobalReference(Key, Owner);
    GlobalOwners[Key] = std::move(Owner);
}

ownership_pointer<base_object> system_abstraction_layer::TakeGlobalOwner(const tqv_string& Key) {
    // Only the ownership leaves: the entry in GlobalReferences is not removed here.
    return GlobalOwners.KeyExists(Key) ? GlobalOwners.Remove(Key) : nullptr;
}
