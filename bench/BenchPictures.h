#pragma once
// Pictures the benchmarks work on, made in code.

#include <cstdint>
#include <memory>

class Picture;

// Smooth shading with a little noise, compressing about as well as a photograph.
std::shared_ptr<Picture> PhotoLikePicture(int32_t width, int32_t height);
