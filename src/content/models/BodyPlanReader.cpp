/*
 * Turns parsed JSON into BodyPlan structs and checks each value as it is copied. ReadFile hands
 * its text to ReadText, which parses it and calls Read; Read walks the names and gives each plan's
 * object to ReadPlan. ReadPlan reads the body first, because other parts inherit its colour, and
 * then the optional blocks. The block readers reject stray fields, set starting values that hold
 * only when the block is present, and let Opt, Range, Count and Color overwrite them. No state
 * survives a call, and the first fault ends the whole read through TableReader::Fail.
 */
#include "content/models/BodyPlanReader.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>

#include "content/tables/ContentJson.h"
#include "content/tables/TableReader.h"

namespace {

// The order must match BodyKind: ReadPlan casts the index found here to the enum and BodyKindName
// indexes the other way, so "fish" at index 4 is BodyKind::Fish. A new kind also needs the loop
// bound of 8 and the error text in ReadPlan extended.
const char* const kKinds[] = {"quadruped", "biped", "bird", "serpent", "fish", "crab", "insect", "egg"};

// Only the fields a block knows: a misspelt "hornz" must not silently give a hornless creature.
void OnlyKnown(const TableReader& r, std::initializer_list<const char*> known) {
    // Runs before a block's values are read and stops at the first stray key. The message joins
    // the legal names, so a misspelt field in a fin ends in "(known: at, count, size, color)".
    for (auto it = r.node().begin(); it != r.node().end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (ok) continue;
        std::string list;
        for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        r.Fail(it.key(), "unknown field (known: " + list + ")");
    }
}

bool Has(const TableReader& r, const char* name) { return r.node().contains(name); }

// Leaves `out` untouched when the field is absent, so whatever the caller stored there beforehand
// is the default.
template <class T>
void Opt(const TableReader& r, const char* name, T& out) {
    if (Has(r, name)) r.Field(name, out);
}

// Both bounds are inclusive and are tested even when the field is absent, so a default has to lie
// inside its own range. substr only trims the digits in the message: 0.005 prints as "0.005" and
// 200 as "200.00".
void Range(const TableReader& r, const char* name, float& out, float lo, float hi) {
    Opt(r, name, out);
    if (out < lo || out > hi)
        r.Fail(name,
               "must lie in " + std::to_string(lo).substr(0, 5) + " .. " + std::to_string(hi).substr(0, 6));
}

// As in Range, the value is tested even when the field is left out. Blocks whose struct default of
// 0 is below the minimum, such as snake and trunk, must store a starting count first.
void Count(const TableReader& r, const char* name, int& out, int lo, int hi) {
    Opt(r, name, out);
    if (out < lo || out > hi) r.Fail(name, "must lie in " + std::to_string(lo) + " .. " + std::to_string(hi));
}

// Returns -1 for anything but a hex digit; ParseColor has to test for that before it combines two
// digits.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each pair of digits becomes one channel, divided by 255 with no gamma conversion. For "#ff8000"
// the loop runs with i = 0, 2 and 4, giving 255/255 = 1, 128/255 = 0.502 and 0; alpha keeps its 1.
// Nine characters add a pass with i = 6, which fills v[3]. The length test also keeps s[i + 2]
// inside the string.
glm::vec4 ParseColor(const TableReader& r, const char* name, const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        r.Fail(name, "expected a colour \"#rrggbb\", got \"" + s + "\"");
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = Hex(s[i + 1]), lo = Hex(s[i + 2]);
        if (hi < 0 || lo < 0) r.Fail(name, "expected a colour \"#rrggbb\", got \"" + s + "\"");
        v[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    return {v[0], v[1], v[2], v[3]};
}

// An absent field keeps the colour already in `out`, which is how inherited colours survive.
void Color(const TableReader& r, const char* name, glm::vec4& out) {
    if (!Has(r, name)) return;
    std::string s;
    r.Field(name, s);
    out = ParseColor(r, name, s);
}

// An absent field leaves the optional empty, so code using the plan can tell "not given" from a
// real colour. The presence test comes first because `c` has no value until the other overload
// fills it.
void Color(const TableReader& r, const char* name, std::optional<glm::vec4>& out) {
    if (!Has(r, name)) return;
    glm::vec4 c;
    Color(r, name, c);
    out = c;
}

// Callers store the inherited colour in p.color before this call, since it is replaced only when
// the block names one. Zero passes as a size because a length of 0 means the part is absent;
// ReadPlan is stricter about the main body.
void Dimensions(const TableReader& r, BodyPart& p) {
    Range(r, "length", p.length, 0, 200);
    Range(r, "width", p.width, 0, 200);
    Range(r, "height", p.height, 0, 200);
    Color(r, "color", p.color);
    Color(r, "belly", p.belly);
}

// Without the block the part keeps length 0 and so does not exist. Naming the block is not enough
// to create it either: it still needs a length above 0.
void Part(const TableReader& parent, const char* name, BodyPart& p, glm::vec4 inherit) {
    if (!Has(parent, name)) return;
    const TableReader r = parent.Object(name);
    OnlyKnown(r, {"length", "width", "height", "color", "belly"});
    p.color = inherit;
    Dimensions(r, p);
}

void ReadHead(const TableReader& r, HeadPlan& h, glm::vec4 bodyColor) {
    OnlyKnown(r, {"length", "width", "height", "color", "belly", "raise", "forward", "neck", "jaw", "eyes",
                  "snout", "ears", "beak", "tusks", "comb", "mandibles", "antennae", "faceless"});
    h.color = bodyColor;
    Dimensions(r, h);
    Range(r, "raise", h.raise, -50, 50);
    Range(r, "forward", h.forward, -50, 50);
    Range(r, "neck", h.neck, 0, 50);
    Range(r, "jaw", h.jaw, 0, 1);
    Opt(r, "faceless", h.faceless);
    if (Has(r, "eyes")) {
        const TableReader e = r.Object("eyes");
        OnlyKnown(e, {"count", "size", "color", "glow", "spread"});
        Count(e, "count", h.eyes.count, 0, 8);
        Range(e, "size", h.eyes.size, 0, 20);
        Color(e, "color", h.eyes.color);
        Opt(e, "glow", h.eyes.glow);
        Range(e, "spread", h.eyes.spread, 0, 1.5f);
    }
    // These follow Dimensions so that h.color is already the head's final colour: a red head on a
    // green body gets a red snout and red ears. Beak, tusks and comb start from fixed colours
    // instead.
    Part(r, "snout", h.snout, h.color);
    Part(r, "ears", h.ears, h.color);
    Part(r, "beak", h.beak, {0.9f, 0.7f, 0.2f, 1});
    Part(r, "tusks", h.tusks, {0.95f, 0.92f, 0.8f, 1});
    Part(r, "comb", h.comb, {0.85f, 0.1f, 0.1f, 1});
    Part(r, "mandibles", h.mandibles, h.color);
    Part(r, "antennae", h.antennae, h.color);
}

void ReadLegs(const TableReader& r, LegPlan& l, glm::vec4 bodyColor) {
    OnlyKnown(r, {"count", "length", "thickness", "color", "foot", "spread", "span", "reach"});
    l.color = bodyColor;
    // The block alone does not imply any legs: without "count" this stays 0, and the check at the
    // end of ReadPlan decides whether the creature can stand.
    Count(r, "count", l.count, 0, 40);
    Range(r, "length", l.length, 0.01f, 100);
    Range(r, "thickness", l.thickness, 0.005f, 20);
    Color(r, "color", l.color);
    Color(r, "foot", l.foot);
    Range(r, "spread", l.spread, 0, 2);
    Range(r, "span", l.span, 0, 2);
    Range(r, "reach", l.reach, 0, 100);
}

void ReadArms(const TableReader& r, ArmPlan& a, glm::vec4 bodyColor) {
    OnlyKnown(r, {"length", "thickness", "color", "hand", "claw"});
    a.color = bodyColor;
    Range(r, "length", a.length, 0, 100);
    Range(r, "thickness", a.thickness, 0.005f, 20);
    Color(r, "color", a.color);
    Color(r, "hand", a.hand);
    Range(r, "claw", a.claw, 0, 50);
}

void ReadTail(const TableReader& r, TailPlan& t, glm::vec4 bodyColor) {
    OnlyKnown(r, {"count", "segments", "length", "thickness", "taper", "lift", "curl", "spread", "color",
                  "tip", "fluffy", "stinger", "fan"});
    // A tail block means one tail unless it says otherwise, although TailPlan itself starts at 0.
    // An explicit count of 0 still removes it.
    t.count = 1;
    t.color = bodyColor;
    Count(r, "count", t.count, 0, 12);
    Count(r, "segments", t.segments, 1, 24);
    Range(r, "length", t.length, 0.01f, 200);
    Range(r, "thickness", t.thickness, 0.005f, 30);
    Range(r, "taper", t.taper, 0, 3);
    Range(r, "lift", t.lift, -90, 90);
    Range(r, "curl", t.curl, -90, 90);
    Range(r, "spread", t.spread, 0, 300);
    Color(r, "color", t.color);
    Color(r, "tip", t.tip);
    Opt(r, "fluffy", t.fluffy);
    Range(r, "stinger", t.stinger, 0, 50);
    Range(r, "fan", t.fan, 0, 100);
}

void ReadHorn(const TableReader& r, HornPlan& h) {
    OnlyKnown(r, {"count", "length", "radius", "color", "glow", "pitch", "spread", "curve", "at"});
    // The minimum is 1, so an entry in the list is never an absent horn; with no count it stays a
    // mirrored pair.
    Count(r, "count", h.count, 1, 2);
    Range(r, "length", h.length, 0.01f, 50);
    Range(r, "radius", h.radius, 0.002f, 20);
    Color(r, "color", h.color);
    Opt(r, "glow", h.glow);
    Range(r, "pitch", h.pitch, -180, 180);
    Range(r, "spread", h.spread, -90, 90);
    Range(r, "curve", h.curve, -90, 90);
    Opt(r, "at", h.at);
}

void ReadWings(const TableReader& r, WingPlan& w, glm::vec4 bodyColor) {
    OnlyKnown(r, {"pairs", "span", "chord", "color", "tip", "feathered", "glow"});
    // Same rule as the tail: the block's presence gives one pair, and a count of 0 takes it away.
    w.pairs = 1;
    w.color = bodyColor;
    Count(r, "pairs", w.pairs, 0, 3);
    Range(r, "span", w.span, 0.01f, 200);
    Range(r, "chord", w.chord, 0.01f, 100);
    Color(r, "color", w.color);
    Color(r, "tip", w.tip);
    Opt(r, "feathered", w.feathered);
    Opt(r, "glow", w.glow);
}

void ReadFin(const TableReader& r, FinPlan& f, glm::vec4 bodyColor) {
    OnlyKnown(r, {"at", "count", "size", "color"});
    f.color = bodyColor;
    Opt(r, "at", f.at);
    // Also tested when "at" is left out, which passes because FinPlan starts with "back".
    if (f.at != "back" && f.at != "side" && f.at != "belly")
        r.Fail("at", "\"" + f.at + "\" is not a fin place (expected back, side, belly)");
    Count(r, "count", f.count, 1, 12);
    Range(r, "size", f.size, 0.01f, 100);
    Color(r, "color", f.color);
}

BodyPlan ReadPlan(const TableReader& r, const std::string& name) {
    OnlyKnown(
        r, {"kind", "size",  "canFly", "hover", "glow",  "body",     "rear", "lift",  "head",  "legs", "arms",
            "tail", "horns", "wings",  "fins",  "shell", "whiskers", "mane", "marks", "snake", "trunk"});
    BodyPlan p;
    p.name = name;
    p.file = r.file();
    std::string kind;
    // Read without a Has test, because a plan must state its kind; there is no fallback to the
    // struct's Quadruped.
    r.Field("kind", kind);
    bool known = false;
    for (int i = 0; i < 8; ++i)
        if (kind == kKinds[i]) {
            p.kind = static_cast<BodyKind>(i);
            known = true;
        }
    if (!known)
        r.Fail("kind", "\"" + kind +
                           "\" is not a body kind (expected quadruped, biped, bird, serpent, fish, crab, "
                           "insect, egg)");
    Range(r, "size", p.size, 0.05f, 50);
    Opt(r, "canFly", p.canFly);
    Range(r, "hover", p.hover, 0, 50);
    Color(r, "glow", p.glow);
    {
        // The body is fetched unconditionally, and before any block that takes p.body.color.
        const TableReader b = r.Object("body");
        OnlyKnown(b, {"length", "width", "height", "color", "belly"});
        Dimensions(b, p.body);
        // Dimensions treats the three sizes as optional, so they are read again through Field to
        // make them mandatory. The value is thrown away; only the failure on a missing field
        // matters.
        for (const char* f : {"length", "width", "height"}) {
            float required = 0;
            b.Field(f, required);
        }
        // Range has accepted 0 for these sizes, but a body of zero extent is refused here.
        if (p.body.length <= 0 || p.body.width <= 0 || p.body.height <= 0)
            b.Fail("length", "the body needs a length, width and height above 0");
    }
    Part(r, "rear", p.rear, p.body.color);
    Range(r, "lift", p.lift, 0, 100);
    // Set even when there is no head block, because the trunk further down takes its colour from
    // the head.
    p.head.color = p.body.color;
    if (Has(r, "head")) ReadHead(r.Object("head"), p.head, p.body.color);
    if (Has(r, "legs")) ReadLegs(r.Object("legs"), p.legs, p.body.color);
    if (Has(r, "arms")) ReadArms(r.Object("arms"), p.arms, p.body.color);
    if (Has(r, "tail")) ReadTail(r.Object("tail"), p.tail, p.body.color);
    if (Has(r, "horns")) {
        // ReadHorn is passed directly since horns inherit no colour. The second function builds
        // the entry's label from its index, such as "horn 1" for index 1.
        r.List(
            "horns", p.horns, ReadHorn,
            [](std::size_t i, const nlohmann::json&) { return "horn " + std::to_string(i); }, 0);
    }
    if (Has(r, "wings")) ReadWings(r.Object("wings"), p.wings, p.body.color);
    // The lambda exists to hand the body colour to ReadFin, which needs more than the reader and
    // the entry.
    if (Has(r, "fins"))
        r.List(
            "fins", p.fins, [&](const TableReader& f, FinPlan& fin) { ReadFin(f, fin, p.body.color); },
            [](std::size_t i, const nlohmann::json&) { return "fin " + std::to_string(i); }, 0);
    if (Has(r, "shell")) {
        const TableReader s = r.Object("shell");
        OnlyKnown(s, {"type", "size", "color", "pattern"});
        // A shell block must name its type, as an empty type means no shell. Its colour is not
        // inherited and stays white if left out.
        s.Field("type", p.shell.type);
        if (p.shell.type != "dome" && p.shell.type != "spiral" && p.shell.type != "elytra")
            s.Fail("type", "\"" + p.shell.type + "\" is not a shell (expected dome, spiral, elytra)");
        Range(s, "size", p.shell.size, 0.05f, 10);
        Color(s, "color", p.shell.color);
        Color(s, "pattern", p.shell.pattern);
    }
    if (Has(r, "whiskers")) {
        const TableReader w = r.Object("whiskers");
        OnlyKnown(w, {"count", "length", "color"});
        p.whiskers.count = 1;
        Count(w, "count", p.whiskers.count, 0, 6);
        Range(w, "length", p.whiskers.length, 0.01f, 50);
        Color(w, "color", p.whiskers.color);
    }
    if (Has(r, "mane")) {
        const TableReader m = r.Object("mane");
        OnlyKnown(m, {"size", "color", "spikes", "spikeLength", "spikeColor"});
        p.mane.color = p.body.color;
        Range(m, "size", p.mane.size, 0, 50);
        Color(m, "color", p.mane.color);
        Count(m, "spikes", p.mane.spikes, 0, 40);
        Range(m, "spikeLength", p.mane.spikeLength, 0.01f, 20);
        Color(m, "spikeColor", p.mane.spikeColor);
    }
    if (Has(r, "marks")) {
        const TableReader m = r.Object("marks");
        OnlyKnown(m, {"type", "count", "color"});
        m.Field("type", p.marks.type);
        static const char* const kMarks[] = {"stripes", "spots", "cracks", "frost", "scales", "flames"};
        // The type is mandatory once the block exists, and it is matched exactly, including case.
        if (std::find(std::begin(kMarks), std::end(kMarks), p.marks.type) == std::end(kMarks))
            m.Fail("type", "\"" + p.marks.type +
                               "\" is not a marking (expected stripes, spots, or on eggs cracks, frost, "
                               "scales, flames)");
        Count(m, "count", p.marks.count, 0, 60);
        Color(m, "color", p.marks.color);
    }
    if (Has(r, "snake")) {
        const TableReader s = r.Object("snake");
        OnlyKnown(s, {"segments", "length", "thickness", "color", "belly"});
        // Needed when "segments" is left out: the struct's 0 would fail the minimum of 2 below.
        p.snake.segments = 8;
        Count(s, "segments", p.snake.segments, 2, 32);
        Range(s, "length", p.snake.length, 0.05f, 100);
        Range(s, "thickness", p.snake.thickness, 0.005f, 20);
        Color(s, "color", p.snake.color);
        Color(s, "belly", p.snake.belly);
    }
    if (Has(r, "trunk")) {
        const TableReader t = r.Object("trunk");
        OnlyKnown(t, {"segments", "length", "thickness", "color"});
        // The struct's 0 would fail the minimum of 1, so a trunk block starts with 4 segments.
        p.trunk.segments = 4;
        p.trunk.color = p.head.color;
        Count(t, "segments", p.trunk.segments, 1, 16);
        Range(t, "length", p.trunk.length, 0.01f, 50);
        Range(t, "thickness", p.trunk.thickness, 0.005f, 20);
        Color(t, "color", p.trunk.color);
    }
    // Checked last because it combines legs, hover and lift. A crab with no legs, hover 0 and lift
    // 0 fails, while the same crab with hover 0.5 passes. Serpents, fish and eggs may have all
    // three at 0.
    const bool legged = p.kind != BodyKind::Serpent && p.kind != BodyKind::Fish && p.kind != BodyKind::Egg;
    if (legged && p.legs.count == 0 && p.hover <= 0 && p.lift <= 0)
        r.Fail("legs", "a " + kind + " needs legs, a hover height or a lift to stand");
    return p;
}

}  // namespace

const char* BodyKindName(BodyKind kind) { return kKinds[static_cast<int>(kind)]; }

// A fault in one plan throws and discards those already read. When `order` is not empty, only the
// plans it names are read.
std::vector<BodyPlan> BodyPlanReader::Read(const nlohmann::json& root, const std::string& file,
                                           const std::vector<std::string>& order) {
    const TableReader top(root, file, "");
    if (!root.is_object())
        top.Fail("", "expected an object of body plans keyed by name, got " + TableReader::KindOf(root));
    std::vector<std::string> names = order;
    // nlohmann::json keeps its keys sorted, so this fallback gives key order rather than file
    // order.
    if (names.empty())
        for (auto it = root.begin(); it != root.end(); ++it) names.push_back(it.key());
    std::vector<BodyPlan> plans;
    for (const std::string& name : names) {
        // Each name in `order` must be a member of root; at() throws nlohmann's own out_of_range
        // otherwise, not a TableError.
        const nlohmann::json& value = root.at(name);
        const TableReader r(value, file, name);
        if (!value.is_object()) r.Fail("", "expected an object, got " + TableReader::KindOf(value));
        plans.push_back(ReadPlan(r, name));
    }
    return plans;
}

std::vector<BodyPlan> BodyPlanReader::ReadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw TableError(path, "", "", "cannot open the file");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadText(text, path);
}

std::vector<BodyPlan> BodyPlanReader::ReadText(const std::string& text, const std::string& path) {
    const nlohmann::json root = ContentJson::Parse(text, path);
    // Plans keep file order, so the gallery and the error messages follow the file.
    std::vector<std::string> order;
    // The text is parsed a second time because nlohmann::json loses the file's key order and
    // ordered_json keeps it. Only the names are taken from this copy.
    const nlohmann::ordered_json ordered = ContentJson::ParseOrdered(text, path);
    // For a root that is no object the list stays empty, and Read reports the wrong type.
    if (ordered.is_object())
        for (auto it = ordered.begin(); it != ordered.end(); ++it) order.push_back(it.key());
    return Read(root, path, order);
}
