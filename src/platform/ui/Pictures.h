#pragma once
// Pictures by name ("Portrait/玄武", "Icon/Bite"): content registers a painter for each name (or one
// for every name under a prefix, "Portrait/"), and the game asks for a picture by the name its tables
// give. The picture is painted on the first request and kept (every later request gets the same one).
//
// Contract
// - A painter for the exact name wins over a prefix painter; among prefixes the longest matching wins.
//   A prefix painter is given the whole name.
// - Get returns null (and paints nothing) for a name no painter covers, or when the painter returns
//   null. Clear forgets painters and pictures (tests).
// - Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Picture.h"

namespace engine {

class Pictures {
  public:
    using Painter = std::function<PicturePtr(const std::string& name)>;
    static void Register(std::string name, Painter painter);
    static void RegisterPrefix(std::string prefix, Painter painter);
    static bool Has(std::string_view name);
    static PicturePtr Get(std::string_view name);
    static void Clear();
};

}  // namespace engine
