#pragma once

#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_hash_map.h"

/// The engine's door to everything of its platform that is not graphical: settings, and objects that are
/// known by name. There is one for each plug-in window. GUI thread only.
class system_abstraction_layer : public base_object {
public:
    // Settings; their names are compared without case.

    bool EnvironmentVarExists(const tqv_string& Name) const;
    /// Empty for a variable that does not exist.
    tqv_string GetEnvironmentVar(const tqv_string& Name) const;
    void SetEnvironmentVar(const tqv_string& Name, tqv_string Value);
    /// Takes the variable, which must exist, out of the environment.
    tqv_string GetExistingEnvironmentVar(const tqv_string& Name);

    /// Sets a variable for each name=value and each bare name of the line, and then for those of an earlier
    /// "CommandLine" variable, which therefore win. A leading '-' or '/' is no part of a name.
    void ParseCommandLine(const tqv_string& Line);

    // Named objects; their names are compared exactly.

    bool GlobalReferenceIsSet(const tqv_string& Key) const { return GetGlobalReference(Key).IsSet(); }
    reference_pointer<base_object> GetGlobalReference(const tqv_string& Key) const;
    void SetGlobalReference(const tqv_string& Key, const reference_pointer<base_object>& Reference);
    /// Keeps the object under a name that owns nothing yet, and sets the reference of that name.
    void SetGlobalOwner(const tqv_string& Key, ownership_pointer<base_object> Owner);
    /// Empty when nothing is owned under the name.
    ownership_pointer<base_object> TakeGlobalOwner(const tqv_string& Key);

private:
    tqv_string_hash_map<tqv_string> EnvironmentVars;
    tqv_string_hash_map<reference_pointer<base_object>> GlobalReferences;
    tqv_string_hash_map<ownership_pointer<base_object>> GlobalOwners;
};

/// Appends the words of a line. Double quotes hold white space together; an unclosed one ends the reading.
void TokenizeCommandLine(const tqv_string& Line, array<tqv_string>& Tokens);

/// The line without the word that has an unclosed quote and all after it, so that more words can follow.
tqv_string DropUnclosedQuote(const tqv_string& Line);
