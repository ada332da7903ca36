#include "archive/StrikeArchive.h"

namespace glint {

// Placeholder until the archive reader lands: no strikes.
struct StrikeArchive::Impl {
    std::string dataDirectory;
};

StrikeArchive::StrikeArchive(std::string dataDirectory) : impl(new Impl{std::move(dataDirectory)}) {}
StrikeArchive::~StrikeArchive() { delete impl; }

void StrikeArchive::PlotStrikes(const COleDateTime&, int, int, FrameCanvas&) {}
void StrikeArchive::CollectStrikePixels(const COleDateTime&, int, int, std::vector<uint32_t>& pixels) {
    pixels.clear();
}

void PlotStrikes(const ExportSettings&, const COleDateTime&, FrameCanvas&) {}

}  // namespace glint
