#pragma once

/// A document's file stays below this many bytes, its pictures and texts included; so nothing that is to
/// become part of one, a download or a pasted text, may be larger.
constexpr int DocumentSizeLimit = 10 * 1024 * 1024;

/// How the limit is named to the user.
constexpr const char* DocumentSizeLimitText = "10 MiB";
