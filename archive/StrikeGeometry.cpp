#include "archive/StrikeGeometry.h"

namespace glint {
namespace {

struct OffsetScale {
    int numeratorX;
    int numeratorY;
    int denominator;
};

// Zoom 1 has half and zoom 2 a third of the scale of zoom 0; x is 41/40 of y.
constexpr OffsetScale ZoomScales[] = {{738, 720, 7680}, {738, 720, 15360}, {246, 240, 7680}};
constexpr int ZoomCount = 3;

}  // namespace

int32_t StrikeCanvasIndex(int offsetX, int offsetY, int zoom) {
    if (zoom < 0 || zoom >= ZoomCount) {
        return -1;
    }
    const OffsetScale& scale = ZoomScales[zoom];
    // C++ integer division truncates toward zero, so both signs map symmetrically.
    const int x = MapCentreX + scale.numeratorX * offsetX / scale.denominator;
    const int y = MapCentreY + scale.numeratorY * offsetY / scale.denominator;
    if (x < 0 || x > MapRight || y < 0 || y > MapBottom) {
        return -1;
    }
    return x * CanvasHeight + y;
}

}  // namespace glint
