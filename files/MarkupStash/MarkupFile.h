#pragma once

#include "files/MarkupStash/MarkupResult.h"

#include <pugixml.hpp>

#include <filesystem>

MarkupResult loadMarkupFile(const std::filesystem::path& path, pugi::xml_document& document);
// Written into a temporary beside the file and renamed over it when complete.
MarkupResult saveMarkupFile(const pugi::xml_document& document, const std::filesystem::path& path);
