#pragma once

#include "tqv_basics/tqv_hash_map.h"

class art_file;
class art_object;

/// The pictures of the editor's own interface: the named objects of the icons document.
class icon_library {
public:
    /// Reads the icons file in that folder. Whatever piece the file lacks, or holds without the parts that
    /// the panels read in it, comes silently from the copy that is built in.
    explicit icon_library(const tqv_string& EngineFolder);
    ~icon_library();

    /// Names are compared without case. The placeholder is a question mark in a box.
    reference_pointer<art_object> Find(const tqv_string& Name, bool PlaceholderIfMissing) const;

private:
    static ownership_pointer<art_file> Load(const tqv_string& Bytes);
    void RegisterIcons(art_object& Object);

    ownership_pointer<art_file> BuiltInDocument;
    ownership_pointer<art_file> IconsDocument;
    ownership_pointer<art_object> MissingIcon;
    /// By lower-case name; of several objects with one name, the last, and the file's before the built-in
    /// one.
    tqv_string_hash_map<reference_pointer<art_object>> Icons;
};
