#pragma once

#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_string.h"

#include <string_view>

class zqp_file;

/// Character data becomes a child tag of this name, with the trimmed text in this attribute.
inline constexpr const char* XMLTextTagName = "*XMLMarkupDataTag";
inline constexpr const char* XMLTextAttributeName = "*XMLMarkedDataAttr";

/// The quote character of a value that stands without quotes.
inline constexpr char NoXMLQuote = '\0';

/// Reads a practical subset of XML into a document whose root holds the top-level elements. Lenient allows
/// unquoted values and missing end tags. Errors are thrown with their line and column.
ownership_pointer<zqp_file> ParseXMLText(const tqv_string& Data, bool Lenient);

/// Replaces the five named entities and decimal references up to 255; throws on any other.
tqv_string DecodeXMLValue(std::string_view Value, char Quote);

/// A byte as error messages show it.
tqv_string DescribeXMLCharacter(char Character);
