#pragma once
// BotReport: what the autoplay bot saw of a game, as JSON lines (one per milestone and one every game
// minute, flushed at once, so a run cut short keeps its report) and, at the end, a chart of level and
// rank over game time with the deaths and boss defeats marked.
#include <cstdio>
#include <string>
#include <vector>

struct BotSample {
    float time = 0;   // game seconds since launch
    double wall = 0;  // real seconds since launch (game time over it is the simulation's speed)
    int level = 0;
    int rank = 0;  // 0 幼兽 ... 5 真灵
    std::string beast;
    int coins = 0;
    int deaths = 0;
    std::string region;  // the big world's region code, or "" in an arena or the start screen
    int arena = -1;      // 0 to 4 inside an arena
    std::string event;   // "start", "level", "evolve", "death", "arena", "boss", "win", "minute", "end"
    std::string boss;    // the boss defeated ("boss" events)
};

class BotReport {
  public:
    ~BotReport();
    // Opens (truncates) the JSON-lines file; false with the reason in `error`.
    bool Open(const std::string& path, std::string& error);
    void Add(const BotSample& sample);
    const std::vector<BotSample>& samples() const { return _samples; }

    // The chart as a PNG of `width` x `height` pixels: level (line) and rank (coloured strip and steps)
    // against game hours, deaths as red ticks along the top, boss defeats as gold marks.
    bool WriteChart(const std::string& path, int width, int height, std::string& error) const;

    // One JSON object, as written to the file.
    static std::string Line(const BotSample& sample);

  private:
    std::FILE* _file = nullptr;
    std::vector<BotSample> _samples;
};
