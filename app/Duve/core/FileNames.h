#pragma once
// File names of documents the program writes: an extension replaced within the last path
// component only, and a name made unique before it could overwrite another document's file.

#include <functional>
#include <string>

namespace file_names {

// The last component of a path; "\\" and "/" both separate folders.
std::string FileName(const std::string& path);
// The name without its extension; a name whose last component has no point keeps everything.
std::string StripExtension(const std::string& path);
std::string ReplaceExtension(const std::string& path, const std::string& extension);
// The name itself when it is free, else the first of "<stem>_2<ext>", "<stem>_3<ext>"... that is.
std::string UniqueName(const std::string& path, const std::function<bool(const std::string&)>& taken);

} // namespace file_names
