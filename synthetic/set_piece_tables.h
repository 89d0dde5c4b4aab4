// The program-ROM tables of the set pieces' zoomed parts: the branch slots
// of the script opcodes and of the script actions, the count words of the
// seven set pieces, and one synthetic set piece (set piece 1 as an object
// type, its template of two parts and their scripts) that the synthetic
// program image starts as the first stage's intro and at the start of a
// later stage's checkpoints: its parts run every opcode but the action (the
// image holds no effect types for it), hand the ships of choices 0-2 over
// (which lets the player code run) and end by clearing the edge flags that
// hold the stage's event streams.
#pragma once

#include <cstdint>

#include "synthetic/image.h"

namespace synthetic {

// Opcode word of script slot k (0x8000 + 2k), in the slot order written.
enum ZoomOp : uint16_t {
    kZoomJump = 0x8000,
    kZoomSpeed = 0x8002,
    kZoomDirection = 0x8004,
    kZoomSize = 0x8006,
    kZoomOffsets = 0x8008,
    kZoomAddA = 0x800A,
    kZoomAddB = 0x800C,
    kZoomSound = 0x800E,
    kZoomLoopCount = 0x8010,
    kZoomLoop = 0x8012,
    kZoomZoomStep = 0x8014,
    kZoomZoom = 0x8016,
    kZoomState = 0x8018,
    kZoomHandover = 0x801A,
    kZoomClearEdgeFlags = 0x801C,
    kZoomRelease = 0x801E,
    kZoomAction = 0x8020,
};

// The object type of the synthetic set piece (set piece 1).
inline constexpr uint8_t kSetPieceIntroType = 0x60;

// Writes the opcode and action slots and the count words into the image (1 MB,
// 68000 byte order).
void write_zoom_script_tables(Image& im);
// write_zoom_script_tables, then the synthetic set piece: its object-type
// entry, template and scripts.
void write_set_piece(Image& im);

}  // namespace synthetic
