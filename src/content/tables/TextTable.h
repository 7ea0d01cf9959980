#pragma once
// The English table of the game's texts: assets/texts/en.json, {"language": "en", "texts": {Chinese
// source text: English translation, ...}}. Read at set-up; a missing file or a value that is not a
// string fails with the file and the entry.
#include <string>

#include "platform/ui/TextTranslation.h"

engine::TextTranslation::Table LoadTextTable(const std::string& path);
