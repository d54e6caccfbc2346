#pragma once
// Texts looked up by key in the localisation table, read from "lockit.xml" through the content
// source at the first lookup (and again at every lookup while the table is empty). Every element
// named "row", at any depth, gives one entry: key "tid", text the attribute named by the current
// language, else "en", else "#" + key; a later row replaces an earlier one with the same key.
//
//   DefaultContentLoader files;
//   zel::setContentLoader(&files);
//   zel::localize("TID_SCORE", "3");   // "Score: %P1" -> "Score: 3"
//
// With no content source every lookup alerts "No LocalizeContent found" and gives "#" + key; a
// key missing from the table also gives "#" + key. A table that fails to parse is reported
// ("Error: " and the XML library's message) and the table read before stays. Main thread only.

#include <string>

#include "zel/content/ContentLoaderInterface.h"

namespace zel {

// The text for key, with each non-empty parameter put in place of the first occurrence of its
// placeholder, "%P1" to "%P4", in that order. Empty parameters leave their placeholder as it is.
std::string localize(const std::string& key, const std::string& p1 = "",
                     const std::string& p2 = "", const std::string& p3 = "",
                     const std::string& p4 = "");

// Reads the table again from the content source. Keeps the old table when there is no source or
// the file does not parse; an empty result (no "row" anywhere) leaves the table empty.
void reloadLocalization();

// The content source, not owned (null at start: nothing installs one by itself). Setting it
// empties the table, so the next lookup reads from the new source.
void setContentLoader(ContentLoaderInterface* loader);
ContentLoaderInterface* contentLoader();

// The language whose attribute a row's text is taken from, "en" at start. Setting it empties the
// table, so the next lookup reads the texts of the new language.
void setLanguage(const std::string& language);
const std::string& language();

}  // namespace zel
