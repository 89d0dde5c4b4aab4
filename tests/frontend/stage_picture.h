// Pictures of the desktop window for comparison with a stored picture: an
// RGB picture, PNG reading and writing (8-bit RGB, as the stored pictures
// are written), PPM reading (as screenshots are taken), and a comparison that tolerates what changes from run to
// run (moving sprites, a frame more or less of scrolling) but not a wrong
// layer, palette or orientation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage_picture {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // row-major, three bytes a pixel
    uint32_t at(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    void set(int x, int y, uint32_t c) {
        uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = static_cast<uint8_t>(c >> 16);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c);
    }
};

Picture blank(int width, int height);

// tests/frontend/pictures/<name> of the source tree (or of
// $VANTREL_SOURCE_DIR): a screen as the desktop window shows it.
std::string stored_path(const std::string& name);
// The first stage's: first_stage.png.
std::string first_stage_path();

// False when the file is missing or not an 8-bit RGB (or RGBA) PNG without
// interlacing.
bool read_png(const std::string& path, Picture* picture);
bool write_png(const std::string& path, const Picture& picture);
// Reads a binary PPM (P6, maxval 255 or 65535; 16-bit samples keep their
// high byte), as screenshot tools write it. False when the file is missing,
// of another kind, or shorter than its size says.
bool read_ppm(const std::string& path, Picture* picture);

// The picture is cut into 16x16 blocks and, with Pixels::layers, only the
// layers are compared: pixels in a sprite's colour (the synthetic
// palette's sprite colours that no layer uses) are left out in both
// pictures, so that the ship, the enemies and the shots may be anywhere. A block differs when one of the
// mean red, green and blue values of its other pixels is further than
// kBlockTolerance from the stored one; a block with less than a quarter
// of its pixels left is not counted. A frame more or less of scrolling
// changes a few blocks, a wrong layer, palette or rotation many.
inline constexpr int kBlock = 16;
inline constexpr int kBlockTolerance = 10;
inline constexpr double kMostBlocksThatMayDiffer = 0.08;

// Which pixels count: only the layers' (where sprites may be anywhere), or
// every pixel (on a screen whose sprites stand where the game's frame
// count puts them, its letters, ships and cursor count too).
enum class Pixels { layers, all };

struct Comparison {
    Pixels pixels = Pixels::layers;
    bool same_size = false;
    int blocks = 0;
    int differing = 0;
    bool alike() const { return same_size && blocks > 0 && differing <= kMostBlocksThatMayDiffer * blocks; }
};
Comparison compare(const Picture& got, const Picture& stored, Pixels pixels = Pixels::layers);
// Whether the colour is one that only sprites show.
bool sprite_colour(uint32_t rgb);
// "N of M blocks differ" (or the two sizes), for failure messages.
std::string describe(const Comparison& c, const Picture& got, const Picture& stored);

}  // namespace stage_picture
