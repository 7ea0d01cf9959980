#pragma once
// The host's description of a native ad card: pairs separated by ";", each a key and a value
// separated by "," ("clickBnText,Open;logo,;img,http://.../a.png;").
//
// Parse keeps only answers a card can be drawn from: every non-empty part has a comma, no key is
// given twice, and "clickBnText", "logo" and "img" are all present (the pictures' addresses may be
// empty). A trailing ";" and parts with an empty key are skipped. The value is the text after the
// first comma up to the next one; a value ending in ".short.webp" loses that ending.
#include <map>
#include <string>

struct NativeAdAnswer {
    std::map<std::string, std::string> pairs;

    const std::string& Get(const std::string& key) const;
    // The address of the main picture: "img", or "icon" when "img" is empty.
    std::string MainPicture() const;

    // False with `why` (one line for the log) when the answer cannot make a card.
    static bool Parse(const std::string& answer, NativeAdAnswer& out, std::string& why);
};
