#pragma once
// Texts looked up by key in the localisation table, read from "lockit.xml" through the content
// source at the first lookup (once: again only after reloadLocalization or a change of source
// or language). Every element
// named "row", at any depth, gives one entry: key "tid", text the attribute named by the current
// language, else "en", else "#" + key; a later row replaces an earlier one with the same key.
//
//   DefaultContentLoader files;
//   zel::setContentLoader(&files);
//   zel::localize("TID_SCORE", "3");   // "Score: %P1" -> "Score: 3"
//
// With no content source the read alerts "No LocalizeContent found" and every lookup gives
// "#" + key; a key missing from the table also gives "#" + key, logged once per key and read
// ("lockit.xml: warning: no row for the key KEY; ..."). A damaged table is reported once per
// read: every complaint of the XML parser as "lockit.xml:LINE: error: MESSAGE" in the log, the
// first also in a box ("Error: " and the same text). The parser repairs what it can, so the
// rows around a damaged one are kept on a first read; a table read before stays instead.
// Main thread only.

#include <string>

#include "zel/content/ContentLoaderInterface.h"

namespace zel {

// The text for key, with each non-empty parameter put in place of the first occurrence of its
// placeholder, "%P1" to "%P4", in that order. Empty parameters leave their placeholder as it is.
std::string localize(const std::string& key, const std::string& p1 = "", const std::string& p2 = "",
                     const std::string& p3 = "", const std::string& p4 = "");

// Reads the table again from the content source (a live reload calls it when the file changed).
// Keeps the old table when there is no source or the file does not parse, or is damaged and a
// table was read before; an empty result (no "row" anywhere) leaves the table empty. True when
// the file was read without a complaint.
[[nodiscard]] bool reloadLocalization();

// The content source, not owned (null at start: nothing installs one by itself). Setting it
// empties the table, so the next lookup reads from the new source.
void setContentLoader(ContentLoaderInterface* loader);
ContentLoaderInterface* contentLoader();

// The language whose attribute a row's text is taken from, "en" at start. Setting it empties the
// table, so the next lookup reads the texts of the new language.
void setLanguage(const std::string& language);
const std::string& language();

}  // namespace zel
