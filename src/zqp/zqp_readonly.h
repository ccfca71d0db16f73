#pragma once

#include "tqv_basics/pointers.h"
#include "zqp/zqp_dictionary.h"
#include "zqp/zqp_tag.h"

#include <string_view>

// The binary forms. Every number but the two version bytes is an ASI.
//
//   document:    header, tag names, attribute names, attribute values (a dictionary each), root tag
//   header:      "TQVXML", major version byte, minor version byte
//            or  "ZQP", bits per ASI, major version (2), four numbers that we have no use for
//   dictionary:  size of the rest, number of names, the length of each, the bytes of each
//   tag:         size of the rest, name, size of the attributes, a name and a value for each, child tags

/// Whether Data starts like one of the binary forms and is long enough to be one.
bool IsBinaryZQPData(const tqv_string& Data);
/// Whether Data is just the first few bytes of a binary document; as XML they would pass for an empty one.
bool IsCutOffBinaryData(const tqv_string& Data);

/// A view of one tag in the bytes of a zqp_readonly_file, which must outlive it. Opening a view checks
/// that the tag lies inside its parent.
class zqp_readonly_tag {
public:
    /// Opens the first tag of Region; an empty region gives a view that is not valid.
    zqp_readonly_tag(std::string_view Region, int Depth);

    bool IsValidTag() const { return Valid; }
    int GetNameNumber() const { return NameNumber; }
    array<zqp_attribute> ReadAttributes() const;
    /// The number of child tags, found from their sizes alone.
    int CountChildren() const;
    zqp_readonly_tag GetFirstChild() const;
    zqp_readonly_tag GetNextSibling() const;

private:
    bool Valid;
    int Depth;
    int NameNumber = 0;
    std::string_view AttributeBytes;
    std::string_view ChildBytes;
    std::string_view SiblingBytes;
};

/// Binary data taken apart into its dictionaries and the bytes of its tag tree.
class zqp_readonly_file : public base_object {
public:
    explicit zqp_readonly_file(const tqv_string& Data);

    zqp_readonly_tag GetRootTag() const { return {RootBytes.View(), 1}; }

    ownership_pointer<zqp_dictionary> TakeTagNames() { return std::move(TagNames); }
    ownership_pointer<zqp_dictionary> TakeAttributeNames() { return std::move(AttributeNames); }
    ownership_pointer<zqp_dictionary> TakeAttributeValues() { return std::move(AttributeValues); }

private:
    ownership_pointer<zqp_dictionary> TagNames;
    ownership_pointer<zqp_dictionary> AttributeNames;
    ownership_pointer<zqp_dictionary> AttributeValues;
    tqv_string RootBytes;
};
