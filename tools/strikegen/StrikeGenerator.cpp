// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/strikegen/StrikeGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "archive/DailyFilePath.h"
#include "io/LittleEndian.h"
#include "io/WholeFile.h"

namespace glint {
namespace {

constexpr int MinutesPerDay = 1440;
constexpr int SecondsPerMinute = 60;
constexpr double UnitsPerMile = 25.7;  // 2570 offset units are the 100-mile range
constexpr int CellsPerDay = 6;
constexpr double CellBirthLeadMinutes = 360;  // storms already under way at the start
constexpr double MinLifeMinutes = 90;
constexpr double MaxLifeMinutes = 480;
constexpr double CellCentreRadiusMiles = 160;  // most storms pass within the 100-mi map
constexpr double MeanHeadingDegrees = 20;      // drift toward east-north-east
constexpr double HeadingSpreadDegrees = 35;
constexpr double MinSpeedMph = 15;
constexpr double MaxSpeedMph = 45;
constexpr double MinSpreadMiles = 5;
constexpr double MaxSpreadMiles = 15;
constexpr double PeakRateSpread = 0.7;
constexpr double RiseShape = 0.7;  // below 1: a storm builds faster than it decays
constexpr double BackgroundShare = 0.04;
constexpr double BackgroundExtentUnits = 9000;
constexpr double OutOfOrderShare = 0.02;
constexpr int OutOfOrderReach = 8;
constexpr double EmptySlotShare = 0.01;
constexpr int16_t LargestOffset = 32767;
constexpr uint64_t DaySeedMix = 0xD1B54A32D192ED03ull;
constexpr char HeaderText[] = "Glintreel sample strike archive\r\n";

// SplitMix64 with its own conversions, so that the same seed gives the same archive with any
// standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Uniform(double low, double high) { return low + (high - low) * Uniform(); }
    int Below(int count) { return static_cast<int>(Uniform() * count); }
    double Normal() {
        const double radius = std::sqrt(-2.0 * std::log(1.0 - Uniform()));
        return radius * std::cos(2.0 * std::numbers::pi * Uniform());
    }

private:
    uint64_t state;
};

struct StormCell {
    double birthMinute = 0;  // minutes since the start of the period
    double lifeMinutes = 0;
    double startX = 0;  // offset units at birth
    double startY = 0;
    double velocityX = 0;  // offset units per minute
    double velocityY = 0;
    double spread = 0;  // standard deviation of the strikes about the centre at maturity
    double peakRate = 0;

    // Relative strike rate at `minute`: rises, peaks and decays over the cell's life.
    double RateAt(double minute) const {
        const double age = (minute - birthMinute) / lifeMinutes;
        if (age <= 0 || age >= 1) {
            return 0;
        }
        const double s = std::sin(std::numbers::pi * std::pow(age, RiseShape));
        return peakRate * s * s;
    }
    double AgeAt(double minute) const { return (minute - birthMinute) / lifeMinutes; }
};

StormCell MakeCell(Random& random, double periodMinutes) {
    StormCell cell;
    cell.birthMinute = random.Uniform(-CellBirthLeadMinutes, periodMinutes);
    cell.lifeMinutes = random.Uniform(MinLifeMinutes, MaxLifeMinutes);
    const double heading =
        (MeanHeadingDegrees + HeadingSpreadDegrees * random.Normal()) * std::numbers::pi / 180;
    const double speed = random.Uniform(MinSpeedMph, MaxSpeedMph) * UnitsPerMile / 60;
    cell.velocityX = speed * std::cos(heading);
    cell.velocityY = -speed * std::sin(heading);  // y grows southward on the map
    // The cell passes a random point of the range halfway through its life.
    const double radius = CellCentreRadiusMiles * UnitsPerMile * std::sqrt(random.Uniform());
    const double angle = 2 * std::numbers::pi * random.Uniform();
    cell.startX = radius * std::cos(angle) - cell.velocityX * cell.lifeMinutes / 2;
    cell.startY = radius * std::sin(angle) - cell.velocityY * cell.lifeMinutes / 2;
    cell.spread = random.Uniform(MinSpreadMiles, MaxSpreadMiles) * UnitsPerMile;
    cell.peakRate = std::exp(PeakRateSpread * random.Normal());
    return cell;
}

int16_t ToOffset(double value) {
    return static_cast<int16_t>(std::clamp(std::floor(value), -static_cast<double>(LargestOffset),
                                           static_cast<double>(LargestOffset)));
}

// One day of the period as strikes are drawn from it.
struct StormDay {
    double start = 0;  // minutes since the start of the period
    double backgroundRate = 0;
    std::vector<const StormCell*> active;  // the cells alive at some time of the day
    // Strike weight of each minute of the day plus all minutes before it.
    std::array<double, MinutesPerDay> cumulative{};
};

StormDay MakeStormDay(const std::vector<StormCell>& cells, double backgroundRate, int day) {
    StormDay stormDay;
    stormDay.start = static_cast<double>(day) * MinutesPerDay;
    stormDay.backgroundRate = backgroundRate;
    for (const StormCell& cell : cells) {
        if (cell.birthMinute < stormDay.start + MinutesPerDay &&
            cell.birthMinute + cell.lifeMinutes > stormDay.start) {
            stormDay.active.push_back(&cell);
        }
    }
    double total = 0;
    for (int minute = 0; minute < MinutesPerDay; ++minute) {
        total += backgroundRate;
        for (const StormCell* cell : stormDay.active) {
            total += cell->RateAt(stormDay.start + minute + 0.5);
        }
        stormDay.cumulative[static_cast<std::size_t>(minute)] = total;
    }
    return stormDay;
}

// The cell that a strike in `minute` comes from, drawn by the cells' rates; null for an
// isolated strike of the background.
const StormCell* PickSource(const StormDay& stormDay, int minute, Random& random) {
    const double middle = stormDay.start + minute + 0.5;
    double pick = random.Uniform() *
                  (stormDay.cumulative[static_cast<std::size_t>(minute)] -
                   (minute > 0 ? stormDay.cumulative[static_cast<std::size_t>(minute - 1)] : 0));
    const StormCell* source = nullptr;
    pick -= stormDay.backgroundRate;
    for (const StormCell* cell : stormDay.active) {
        if (pick < 0) {
            break;
        }
        pick -= cell->RateAt(middle);
        source = cell;
    }
    return source;
}

// A strike at a minute drawn by weight: about its cell's centre at that time, or anywhere for
// the background.
StrikeRecord DrawStrike(const StormDay& stormDay, Random& random) {
    const auto found = std::upper_bound(stormDay.cumulative.begin(), stormDay.cumulative.end(),
                                        random.Uniform() * stormDay.cumulative.back());
    const int minute =
        std::min(static_cast<int>(found - stormDay.cumulative.begin()), MinutesPerDay - 1);
    const int second = random.Below(SecondsPerMinute);
    const double when = stormDay.start + minute + static_cast<double>(second) / SecondsPerMinute;

    double x = 0;
    double y = 0;
    if (const StormCell* source = PickSource(stormDay, minute, random); source == nullptr) {
        x = random.Uniform(-BackgroundExtentUnits, BackgroundExtentUnits);
        y = random.Uniform(-BackgroundExtentUnits, BackgroundExtentUnits);
    } else {
        const double age = std::clamp(source->AgeAt(when), 0.0, 1.0);
        const double spread = source->spread * (0.6 + 0.8 * age);  // anvils spread out
        const double elapsed = when - source->birthMinute;
        x = source->startX + source->velocityX * elapsed + spread * random.Normal();
        y = source->startY + source->velocityY * elapsed + spread * random.Normal();
    }
    StrikeRecord record;
    record.timeOfDay = static_cast<uint16_t>((minute * SecondsPerMinute + second) / 2);
    record.offsetX = ToOffset(x);
    record.offsetY = ToOffset(y);
    if (IsEmptySlot(record)) {
        record.offsetX = 1;  // a strike, not an empty slot
    }
    return record;
}

// Late arrivals: a few strikes filed some places after their successors.
void FileSomeLate(std::vector<StrikeRecord>& strikes, Random& random) {
    for (std::size_t i = 0; i < strikes.size(); ++i) {
        if (random.Uniform() < OutOfOrderShare) {
            const std::size_t j = i + 1 + static_cast<std::size_t>(random.Below(OutOfOrderReach));
            if (j < strikes.size()) {
                std::swap(strikes[i], strikes[j]);
            }
        }
    }
}

std::vector<StrikeRecord> WithEmptySlots(const std::vector<StrikeRecord>& strikes, Random& random) {
    std::vector<StrikeRecord> slots;
    slots.reserve(strikes.size() + strikes.size() / 50 + 1);
    for (const StrikeRecord& strike : strikes) {
        if (random.Uniform() < EmptySlotShare) {
            slots.emplace_back();
        }
        slots.push_back(strike);
    }
    return slots;
}

}  // namespace

struct StrikeGenerator::Storms {
    std::vector<StormCell> cells;
    double backgroundRate = 1;  // isolated strikes anywhere, per minute, same scale as cells
};

StrikeGenerator::StrikeGenerator(const SampleArchiveOptions& archiveOptions)
    : options(archiveOptions), storms(new Storms) {
    Random random(options.seed);
    const double periodMinutes = static_cast<double>(std::max(options.days, 0)) * MinutesPerDay;
    const int cellCount = std::max(options.days, 0) * CellsPerDay + 2;
    for (int i = 0; i < cellCount; ++i) {
        storms->cells.push_back(MakeCell(random, periodMinutes));
    }
    double total = 0;
    for (int minute = 0; minute < periodMinutes; ++minute) {
        for (const StormCell& cell : storms->cells) {
            total += cell.RateAt(minute + 0.5);
        }
    }
    if (total > 0) {
        storms->backgroundRate = BackgroundShare * total / periodMinutes;
    }
}

StrikeGenerator::~StrikeGenerator() {
    delete storms;
}

int StrikeGenerator::DayCount() const {
    return std::max(options.days, 0);
}

COleDateTime StrikeGenerator::DayDate(int day) const {
    const COleDateTime& start = options.startDate;
    const COleDateTime midnight(start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0);
    return midnight + COleDateTimeSpan(day, 0, 0, 0);
}

std::vector<StrikeRecord> StrikeGenerator::DaySlots(int day) const {
    Random random(options.seed ^ (DaySeedMix * static_cast<uint64_t>(day + 1)));
    const StormDay stormDay = MakeStormDay(storms->cells, storms->backgroundRate, day);
    std::vector<StrikeRecord> strikes;
    strikes.reserve(static_cast<std::size_t>(std::max(options.strikesPerDay, 0)));
    for (int i = 0; i < options.strikesPerDay; ++i) {
        strikes.push_back(DrawStrike(stormDay, random));
    }
    std::stable_sort(
        strikes.begin(), strikes.end(),
        [](const StrikeRecord& a, const StrikeRecord& b) { return a.timeOfDay < b.timeOfDay; });
    FileSomeLate(strikes, random);
    return WithEmptySlots(strikes, random);
}

std::vector<uint8_t> EncodeDailyFile(const std::vector<StrikeRecord>& slots) {
    const std::size_t blocks = (slots.size() + RecordsPerBlock - 1) / RecordsPerBlock;
    std::vector<uint8_t> bytes(DailyHeaderBytes + blocks * StrikeBlockBytes, 0);
    std::copy(std::begin(HeaderText), std::end(HeaderText) - 1, bytes.begin());
    for (std::size_t block = 0; block < blocks; ++block) {
        uint8_t* out = bytes.data() + DailyHeaderBytes + block * StrikeBlockBytes;
        for (std::size_t i = 0; i < RecordsPerBlock; ++i) {
            const std::size_t slot = block * RecordsPerBlock + i;
            EncodeStrikeRecord(slot < slots.size() ? slots[slot] : StrikeRecord{},
                               out + i * StrikeRecordBytes);
        }
        // Block trailer: the block's number, which readers ignore.
        StoreLittleEndian(out + RecordsPerBlock * StrikeRecordBytes, static_cast<uint32_t>(block),
                          BlockTrailerBytes);
    }
    return bytes;
}

Expected<std::vector<std::string>> WriteSampleArchive(const SampleArchiveOptions& options) {
    const std::string directory =
        options.outputDirectory.empty() ? std::string(".") : options.outputDirectory;
    const std::string folderText = options.yearFolders ? directory + YearFolderMarker : directory;
    const StrikeGenerator generator(options);
    std::vector<std::string> written;
    for (int day = 0; day < generator.DayCount(); ++day) {
        const std::string path = DailyFilePath(folderText, generator.DayDate(day));
        const Status stored = WriteWholeFile(path, EncodeDailyFile(generator.DaySlots(day)));
        if (!stored.Ok()) {
            return stored;
        }
        written.push_back(path);
    }
    return written;
}

}  // namespace glint
