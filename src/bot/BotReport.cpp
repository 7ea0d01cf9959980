/*
 * Keeps the samples of a bot run in memory and, while a file is open, also writes each one there
 * as a line of JSON. Open is needed only for that file: Add and WriteChart work without it,
 * because the chart is drawn from the samples in memory. WriteChart paints them onto a Canvas, a
 * plain pixel buffer with its own lines and digits, then copies the pixels into a Picture that is
 * saved as a PNG.
 */
#include "bot/BotReport.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/ui/Picture.h"
#include "platform/ui/PictureFile.h"

namespace {
using Rgb = std::array<std::uint8_t, 3>;

constexpr Rgb kBack{250, 248, 240}, kGrid{222, 218, 205}, kAxis{90, 90, 90}, kLevel{30, 90, 200},
    kRankLine{120, 60, 160}, kDeath{210, 40, 40}, kBoss{215, 160, 0};
// One colour per rank, 幼兽 to 真灵.
constexpr std::array<Rgb, 6> kRanks{Rgb{170, 210, 150}, Rgb{120, 190, 200}, Rgb{230, 190, 110},
                                    Rgb{200, 140, 200}, Rgb{240, 130, 110}, Rgb{250, 220, 90}};

// Digits 0-9 in a 3 x 5 grid, one row of three bits each, top row first.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits{{{7, 5, 5, 5, 7},
                                                               {2, 6, 2, 2, 7},
                                                               {7, 1, 7, 4, 7},
                                                               {7, 1, 7, 1, 7},
                                                               {5, 5, 7, 1, 1},
                                                               {7, 4, 7, 1, 7},
                                                               {7, 4, 7, 5, 7},
                                                               {7, 1, 1, 1, 1},
                                                               {7, 5, 7, 5, 7},
                                                               {7, 5, 7, 1, 7}}};

// An RGB buffer of three bytes a pixel, row after row, with y growing downwards. Lines, blocks and
// digits all end up in Set, which drops pixels outside the picture, so callers may draw past the
// edges.
class Canvas {
  public:
    Canvas(int w, int h) : _w(w), _h(h), _rgb(std::size_t(w) * h * 3) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Set(x, y, kBack);
    }
    void Set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= _w || y >= _h) return;
        std::memcpy(&_rgb[(std::size_t(y) * _w + x) * 3], c.data(), 3);
    }
    // Both corners are coloured and may come in either order: (2, 2) to (4, 4) is 9 pixels.
    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Set(x, y, c);
    }
    void Line(float x0, float y0, float x1, float y1, Rgb c, int thick = 1) {
        // One step per pixel of the longer axis leaves no gaps, and the minimum of one keeps t
        // from dividing by zero when both ends coincide.
        const int steps = std::max(1, int(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))));
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / steps;
            const int x = int(std::lround(x0 + (x1 - x0) * t)), y = int(std::lround(y0 + (y1 - y0) * t));
            // The square is as wide as thick says: 2 covers x - 1 to x, and 3 covers x - 1 to x +
            // 1.
            Fill(x - thick / 2, y - thick / 2, x + (thick - 1) / 2, y + (thick - 1) / 2, c);
        }
    }
    // A number in the digit font, `scale` pixels a dot, its right edge at x (or left when !right).
    void Number(int value, int x, int y, int scale, Rgb c, bool right = true) {
        const std::string s = std::to_string(value);
        // A digit takes three dots and a gap of one, and the last gap is dropped: 10 at scale 2 is
        // 2 * 4 * 2 - 2 = 14 pixels wide.
        const int width = int(s.size()) * 4 * scale - scale;
        int left = right ? x - width : x;
        for (char ch : s) {
            // Only digits have a glyph, so the value must be zero or more.
            const auto& glyph = kDigits[std::size_t(ch - '0')];
            // The mask reads a row's bits from the left: 6 is 110 in binary and lights the first
            // two dots.
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (glyph[std::size_t(row)] & (4 >> col))
                        Fill(left + col * scale, y + row * scale, left + col * scale + scale - 1,
                             y + row * scale + scale - 1, c);
            left += 4 * scale;
        }
    }
    const std::vector<std::uint8_t>& rgb() const { return _rgb; }

  private:
    int _w, _h;
    std::vector<std::uint8_t> _rgb;
};
}  // namespace

BotReport::~BotReport() {
    if (_file) std::fclose(_file);
}

bool BotReport::Open(const std::string& path, std::string& error) {
    // Cleared first, so that a code left by an earlier call is not reported as the reason.
    errno = 0;
    _file = std::fopen(path.c_str(), "w");
    if (!_file) error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
    return _file != nullptr;
}

std::string BotReport::Line(const BotSample& s) {
    // The ordered variant writes the keys in the order they are set here; the plain one would sort
    // them by name.
    nlohmann::ordered_json j;
    j["time"] = std::round(double(s.time) * 10) / 10;
    // Dividing by 6 gives tenths of a minute, which are rounded: 750 s becomes 125, then 12.5.
    j["minutes"] = std::round(double(s.time) / 6) / 10;
    j["wall"] = std::round(s.wall * 10) / 10;
    j["event"] = s.event;
    j["level"] = s.level;
    j["rank"] = s.rank;
    j["beast"] = s.beast;
    j["coins"] = s.coins;
    j["deaths"] = s.deaths;
    j["region"] = s.region;
    j["arena"] = s.arena;
    if (!s.boss.empty()) j["boss"] = s.boss;
    return j.dump();
}

void BotReport::Add(const BotSample& sample) {
    // Stored before the file is checked, so the chart has the sample even when no file is open.
    _samples.push_back(sample);
    if (!_file) return;
    const std::string line = Line(sample) + "\n";
    std::fwrite(line.data(), 1, line.size(), _file);
    std::fflush(_file);
}

// Later drawing covers earlier, so the grid comes first and the event marks last. The samples must
// be in time order: the last one sets the length of the time axis, and each one holds until the
// next.
bool BotReport::WriteChart(const std::string& path, int width, int height, std::string& error) const {
    Canvas c(width, height);
    const int left = 60, right = width - 20, top = 30, bottom = height - 60;
    const float lastTime = _samples.empty() ? 3600.0f : std::max(_samples.back().time, 600.0f);
    // The axis ends on a full hour: a last sample at 4000 s gives 2 hours and a span of 7200 s.
    // With no samples it is one hour.
    const int hours = std::max(1, int(std::ceil(lastTime / 3600.0f)));
    const float span = float(hours) * 3600.0f;
    int maxLevel = 10;
    for (const auto& s : _samples) maxLevel = std::max(maxLevel, s.level);
    // Rounds up to a multiple of ten, so the top grid line is the top of the scale: 23 becomes 30,
    // and 30 stays.
    maxLevel = (maxLevel + 9) / 10 * 10;
    auto X = [&](float t) { return left + (right - left) * (t / span); };
    // Subtracts from bottom because pixel rows count downwards: level 0 lies on bottom and
    // maxLevel on top.
    auto Y = [&](float lv) { return bottom - (bottom - top) * (lv / float(maxLevel)); };

    // Grid: every 10 levels; every hour (and every 10 minutes in the first hour, where the first
    // evolution should fall).
    for (int lv = 0; lv <= maxLevel; lv += 10) {
        c.Line(left, Y(lv), right, Y(lv), kGrid);
        // Digits at scale 2 are 10 pixels high, so starting 5 above the line centres them on it.
        c.Number(lv, left - 8, int(Y(lv)) - 5, 2, kAxis);
    }
    for (int m = 10; m < 60 && hours <= 4; m += 10) c.Line(X(m * 60.0f), top, X(m * 60.0f), bottom, kGrid);
    for (int h = 0; h <= hours; ++h) {
        c.Line(X(h * 3600.0f), top, X(h * 3600.0f), bottom, kGrid);
        c.Number(h, int(X(h * 3600.0f)) + 5, bottom + 30, 3, kAxis, false);
    }
    c.Line(left, bottom, right, bottom, kAxis, 2);
    c.Line(left, top, left, bottom, kAxis, 2);

    // The rank strip under the axis and the rank steps (rank x 10 on the level scale).
    for (std::size_t i = 0; i < _samples.size(); ++i) {
        const BotSample& s = _samples[i];
        // The last sample has no successor and ends at its own time, which still leaves a strip
        // one pixel wide.
        const float t1 = i + 1 < _samples.size() ? _samples[i + 1].time : s.time;
        const Rgb colour = kRanks[std::size_t(std::clamp(s.rank, 0, 5))];
        c.Fill(int(X(s.time)), bottom + 4, int(X(t1)), bottom + 20, colour);
        c.Line(X(s.time), Y(s.rank * 10.0f), X(t1), Y(s.rank * 10.0f), kRankLine, 2);
        if (i + 1 < _samples.size() && _samples[i + 1].rank != s.rank)
            c.Line(X(t1), Y(s.rank * 10.0f), X(t1), Y(_samples[i + 1].rank * 10.0f), kRankLine, 2);
    }
    // Level as steps: it holds until the next sample.
    for (std::size_t i = 0; i + 1 < _samples.size(); ++i) {
        const BotSample &a = _samples[i], &b = _samples[i + 1];
        c.Line(X(a.time), Y(a.level), X(b.time), Y(a.level), kLevel, 3);
        c.Line(X(b.time), Y(a.level), X(b.time), Y(b.level), kLevel, 3);
    }
    for (const auto& s : _samples) {
        if (s.event == "death") c.Line(X(s.time), top - 12, X(s.time), top + 8, kDeath, 3);
        if (s.event == "boss" || s.event == "win") {
            const float x = X(s.time), y = Y(s.level);
            for (float yy = top; yy < bottom; yy += 8) c.Line(x, yy, x, yy + 3, kBoss, 2);
            // The two loops fill a diamond around the level reached, row by row: 19 pixels wide in
            // the middle, one at either tip.
            for (int d = 0; d <= 9; ++d) c.Line(x - (9 - d), y - d, x + (9 - d), y - d, kBoss, 1);
            for (int d = 0; d <= 9; ++d) c.Line(x - (9 - d), y + d, x + (9 - d), y + d, kBoss, 1);
        }
    }
    engine::Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &c.rgb()[(std::size_t(y) * width + x) * 3];
            picture.SetPixel(x, y, glm::vec4(p[0], p[1], p[2], 255.0f) / 255.0f);
        }
    if (!engine::SavePicturePng(picture, path, error)) return false;
    return true;
}
