// The single jumps into the library and the sound driver that lie in the
// code of the placed kinds, the turret vehicle, the drifters, the
// stage-event kinds, the gunship's phase set-ups and the launched piece:
// each entry reaches its target with every register as it was given and
// returns to its caller through the target's own return.
#include <cstdio>
#include <string>

#include "runtime/kit.h"
#include "tests/support/fixture.h"

namespace {

using namespace fixture;

// The targets, by their entry addresses.
constexpr uint32_t kEffectSpawn = 0x019E30, kObjectDelete = 0x0459D6, kPaletteFadeWhite = 0x045B0A,
                   kPaletteFadeRomOffset = 0x045BBA, kAnimStartRelease = 0x04EBF4, kAnimStart = 0x04EBF6,
                   kAnimStartKeep = 0x04ECE8, kObjectAnimStep = 0x04EDAC, kPlaceFromStageTable = 0x051C64,
                   kCopyPartTemplates = 0x051E80, kShadowObject = 0x051FE2, kDirectionFrameMirrored = 0x0523C4,
                   kHitAllFlagged = 0x05269A, kPutObject = 0x052772, kPutObjectZoom = 0x052FAA, kPutRegs = 0x0527D0,
                   kPutRegsZoom = 0x0528DA, kPutObjectD0 = 0x052A9E, kPutRegsD0 = 0x052B04, kPutObjectD4 = 0x052D24,
                   kPutRegsD4 = 0x052D8A, kPutObjectZoomD4 = 0x052DD2, kPutRegsZoomKeepD4 = 0x052EF4,
                   kSoundRequest = 0x065446, kSoundCrossfadeMusic = 0x065814, kSoundLevelOffset = 0x065950,
                   kBurst02929A = 0x02929A;

struct Jump {
    uint32_t entry, target;
};

constexpr Jump kJumps[] = {
    // Placed kinds of 0x02F830-0x03414E: the ends of their inits ...
    {0x02FB6C, kPlaceFromStageTable},
    {0x031576, kPlaceFromStageTable},
    {0x0317E2, kDirectionFrameMirrored},
    {0x0319CE, kPlaceFromStageTable},
    {0x032B44, kPlaceFromStageTable},
    {0x03303A, kPlaceFromStageTable},
    // ... and the exits of their per-frame code.
    {0x02F830, kPutRegsZoom},
    {0x02F848, kEffectSpawn},
    {0x02F85E, kEffectSpawn},
    {0x02FBE8, kObjectAnimStep},
    {0x02FC02, kObjectDelete},
    {0x02FD0C, kAnimStart},
    {0x0301CE, kPutRegs},
    {0x03041A, kObjectAnimStep},
    {0x03043C, kObjectDelete},
    {0x030636, kEffectSpawn},
    {0x030A1E, kPutRegs},
    {0x030B36, kObjectAnimStep},
    {0x030B68, kObjectDelete},
    {0x030C96, kAnimStart},
    {0x030E26, kPutRegs},
    {0x030E2C, kPutRegsD0},
    {0x0315B6, kObjectAnimStep},
    {0x0315D0, kObjectDelete},
    {0x031632, kAnimStart},
    {0x0316E8, kPutObject},
    {0x031814, kObjectAnimStep},
    {0x03182E, kObjectDelete},
    {0x031890, kAnimStart},
    {0x0318DE, kPutObject},
    {0x031A06, kObjectDelete},
    {0x031A58, kPutObjectD0},
    {0x031C54, kObjectAnimStep},
    {0x031C6E, kObjectDelete},
    {0x031D68, kAnimStartRelease},
    {0x031FA4, kPutObject},
    {0x031FAA, kPutObjectD0},
    {0x032102, kObjectDelete},
    {0x0321BA, kObjectDelete},
    {0x032212, kObjectDelete},
    {0x0323AE, kPutObject},
    {0x0323B4, kPutObjectD0},
    {0x03253C, kObjectDelete},
    {0x0325C4, kObjectDelete},
    {0x03266A, kShadowObject},
    {0x032880, kObjectDelete},
    {0x03298C, kObjectDelete},
    {0x032AB0, kShadowObject},
    {0x032B80, kObjectAnimStep},
    {0x032B9A, kObjectDelete},
    {0x032CF8, kObjectDelete},
    {0x033068, kObjectAnimStep},
    {0x033082, kObjectDelete},
    {0x033132, kAnimStartRelease},
    {0x033172, kPutRegsD0},
    {0x03331C, kObjectDelete},
    {0x0333D0, kEffectSpawn},
    {0x03374E, kHitAllFlagged},
    {0x033BA8, kPutRegsD4},
    {0x033C2A, kPutRegsZoomKeepD4},
    {0x033C9E, kPutRegsZoomKeepD4},
    {0x033D6A, kPutObjectZoomD4},
    {0x033D72, kPutObjectD4},
    {0x033F50, kPutObjectD4},
    {0x03414E, kPutObject},
    // Layer-paced drifters: their exits and those of the code before them.
    {0x03DD78, kObjectDelete},
    {0x03DD92, kPutObjectD0},
    {0x03DD98, kPutObject},
    {0x03DE04, kObjectDelete},
    {0x03DE42, kPutObjectD0},
    {0x03DE48, kPutObject},
    {0x03DEC2, kObjectDelete},
    {0x03DEDE, kPutObjectD0},
    {0x03DEE4, kPutObject},
    {0x03DF52, kObjectDelete},
    {0x03DF6E, kPutObjectD0},
    {0x03DF74, kPutObject},
    {0x03DFE2, kObjectDelete},
    {0x03DFFE, kPutObjectD0},
    {0x03E004, kPutObject},
    {0x03E072, kObjectDelete},
    {0x03E07E, kPutObject},
    {0x03CFDC, kSoundRequest},
    {0x03D3CA, kObjectDelete},
    {0x03D466, kObjectDelete},
    {0x03DAAC, kPutRegs},
    {0x03DAE8, kObjectDelete},
    {0x03DB20, kObjectDelete},
    {0x03DB5C, kPutObjectZoom},
    {0x03DD0C, kPutObject},
    // Stage-event kinds: the ends of two inits and the exits of their code.
    {0x03E0F2, kPaletteFadeRomOffset},
    {0x03E8B6, kCopyPartTemplates},
    {0x03E11C, kObjectDelete},
    {0x03E470, kSoundLevelOffset},
    {0x03E4B0, kSoundLevelOffset},
    {0x03E56E, kObjectDelete},
    {0x03E6D4, kObjectDelete},
    {0x03E774, kObjectDelete},
    {0x03E794, kPutObjectD4},
    {0x03E974, kEffectSpawn},
    {0x03E97E, kObjectDelete},
    {0x03F97C, kSoundCrossfadeMusic},
    {0x0403F6, kPutRegsD0},
    // The gunship's last instruction.
    {0x02F2A6, kPutRegsD0},
    // The turret vehicle's exits.
    {0x031118, kObjectAnimStep},
    {0x03114A, kObjectDelete},
    {0x0311C8, kAnimStart},
    {0x0313BC, kPutRegsD0},
    {0x0313C2, kPutRegs},
    // The gunship's phase set-ups end in a burst; the launched piece's two
    // branches in a draw; then the exits of the code after it.
    {0x0409FA, kBurst02929A},
    {0x040ACE, kBurst02929A},
    {0x040B2C, kPutObjectD4},
    {0x040B4E, kPutObjectD4},
    {0x040B78, kObjectAnimStep},
    {0x040B9E, kObjectDelete},
    {0x040C14, kAnimStartKeep},
    {0x040C6C, kPutObjectD4},
    {0x040E54, kObjectDelete},
    {0x041008, kPaletteFadeWhite},
    {0x041156, kEffectSpawn},
};

std::string hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", v);
    return text;
}

class FourthRangeJumps : public MachineTest {};

TEST_F(FourthRangeJumps, EachReachesItsTargetWithTheRegistersItWasGiven) {
    for (const Jump& j : kJumps) {
        SCOPED_TRACE(hex(j.entry) + " -> " + hex(j.target));
        fresh_machine();
        int reached = 0;
        Regs seen{};
        stand_in(j.target, [&] {
            ++reached;
            seen = snapshot();
            k68::rts();
        });
        fill_registers();
        const Regs given = snapshot();
        ASSERT_TRUE(run_at(j.entry)) << "came back to its caller";
        EXPECT_EQ(reached, 1);
        Regs expected = given;
        expected.r[a7] -= 4;  // the caller's return address on the stack
        EXPECT_EQ(seen, expected);
    }
}

}  // namespace
