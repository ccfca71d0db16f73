#pragma once

// The web site that this build belongs to.

/// The web service, unless the page names another with "quorvelurl".
constexpr const char* DefaultBaseURL = "http://localhost/";

/// Where the plug-in is installed and updated from; it ends with "/".
constexpr const char* UpdateSiteRoot = "https://quorvel.example/";

constexpr const char* SiteName = "Quorvel";
